#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTest>
#include <QtCharts/QChart>

#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "engine/FloatingPointFault.h"
#include "ui/qt/chart/GrafChart.h"

// The run's receiver with the chart as its display, as the window forwards it.
class TChartReceiver : public msapprox::TCurveReceiver {
 public:
  explicit TChartReceiver(TGrafChart& chart) : chart_(chart) {}
  void ClearCurve(int curve) override { chart_.ClearCurve(curve); }
  void AddCurvePoint(int curve, double x, double y) override { chart_.AddCurvePoint(curve, x, y); }
  void ShowErrorFigure(msapprox::Extended) override {}
  void ShowNoErrorFigure() override {}

 private:
  TGrafChart& chart_;
};

// Records what a run hands over, to compare the chart's series with.
class TRecordingReceiver : public msapprox::TCurveReceiver {
 public:
  void ClearCurve(int curve) override { Curves[curve].clear(); }
  void AddCurvePoint(int curve, double x, double y) override {
    Curves[curve].append(QPointF(x, y));
  }
  void ShowErrorFigure(msapprox::Extended) override {}
  void ShowNoErrorFigure() override {}

  QList<QPointF> Curves[2];
};

struct TRunInputs {
  msapprox::Extended A, B;
  int N, M, Rule;
};

// One run of the engine into a receiver; returns whether it completed (false: it faulted).
inline bool Run(const TRunInputs& in, msapprox::TCurveReceiver& receiver) {
  auto state =
      std::make_unique<msapprox::TApproximation>([rule = in.Rule] { return rule; }, receiver);
  state->A = in.A;
  state->B = in.B;
  state->N = in.N;
  state->M = in.M;
  try {
    state->BuildGraphs();
    return true;
  } catch (const msapprox::FloatingPointFault&) {
    return false;
  }
}

// The chart's kept points as Qt's points, to compare with a recording or to give to a series.
inline QList<QPointF> AsQList(const std::vector<msapprox::TPlotPoint>& points) {
  QList<QPointF> list;
  list.reserve(qsizetype(points.size()));
  for (const msapprox::TPlotPoint& p : points) list.append(QPointF(p.X, p.Y));
  return list;
}

// The chart's plot area in the widget's own coordinates (the frame included), as grab() shows it.
inline QRect PlotAreaInWidget(const TGrafChart& chart) {
  const QRectF scene = chart.chart()->mapRectToScene(chart.chart()->plotArea());
  return chart.mapFromScene(scene).boundingRect().translated(chart.viewport()->pos());
}

// Pixels of exactly this colour inside the rectangle.
inline int CountColour(const QImage& image, const QRect& rect, QRgb colour) {
  int count = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++count;
  return count;
}

inline constexpr QRgb kRed = 0xff0000;
inline constexpr QRgb kBlue = 0x0000ff;

// A chart of the window's size, shown (offscreen) as a window of its own.
struct TChartWindow {
  TChartWindow() {
    chart.resize(697, 521);
    chart.show();
    if (!QTest::qWaitForWindowExposed(&chart)) qWarning("the chart was not exposed");
  }
  QImage Picture() { return chart.grab().toImage(); }
  // A point of the plot given as fractions of its width and height, in the window's coordinates
  // (the chart's own, its frame included), for events sent through the window system.
  QPoint InPlot(double fx, double fy) const {
    const QRect plot = PlotAreaInWidget(chart);
    return QPoint(plot.left() + qRound(fx * (plot.width() - 1)),
                  plot.top() + qRound(fy * (plot.height() - 1)));
  }
  TGrafChart chart;
};
