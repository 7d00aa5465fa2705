#include "GrafChart.h"

#include <algorithm>

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

// Minimal first version: the chart's full settings are filled in with the chart's issue.
TGrafChart::TGrafChart(QWidget* parent) : QChartView(parent) {
  auto* chart = new QChart();
  for (int i = 0; i < 2; ++i) {
    series_[i] = new QLineSeries(chart);
    chart->addSeries(series_[i]);
  }
  series_[0]->setName(QStringLiteral("Функция"));
  series_[1]->setName(QStringLiteral("Среднеквадратичное приближение"));
  chart->createDefaultAxes();
  setChart(chart);
}

void TGrafChart::ClearCurve(int curve) {
  buffer_[curve].clear();
  dirty_[curve] = true;
}

void TGrafChart::AddCurvePoint(int curve, double x, double y) {
  auto& points = buffer_[curve];
  if (points.isEmpty() || !(x < points.back().x())) {
    points.append(QPointF(x, y));
  } else {
    auto it = std::upper_bound(points.begin(), points.end(), x,
                               [](double v, const QPointF& p) { return v < p.x(); });
    points.insert(it, QPointF(x, y));
  }
  dirty_[curve] = true;
}

void TGrafChart::Flush() {
  for (int i = 0; i < 2; ++i) {
    if (!dirty_[i]) continue;
    series_[i]->replace(buffer_[i]);
    dirty_[i] = false;
  }
}
