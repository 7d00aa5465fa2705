#pragma once

#include <QPointF>
#include <QVector>
#include <QtCharts/QChartView>

class QLineSeries;

// The chart `Graf`: the function curve (`Series1`, red) and the approximation curve (`Series2`,
// blue). A run's points are buffered and given to each series once, with Flush(), so the chart
// is drawn once with everything received.
class TGrafChart : public QChartView {
 public:
  explicit TGrafChart(QWidget* parent = nullptr);

  QLineSeries* Series1() const { return series_[0]; }
  QLineSeries* Series2() const { return series_[1]; }

  // Buffered receiver side: curve 0 is Series1, curve 1 Series2.
  void ClearCurve(int curve);
  // Appends when x is not below the last x; otherwise inserts after the last point whose x is not
  // greater, so equal x values keep the order in which they were added.
  void AddCurvePoint(int curve, double x, double y);
  // Hands the buffered points to the series (one replace() each), rescales the axes over all
  // points and schedules one repaint.
  void Flush();

 private:
  QLineSeries* series_[2] = {nullptr, nullptr};
  QVector<QPointF> buffer_[2];
  bool dirty_[2] = {false, false};
};
