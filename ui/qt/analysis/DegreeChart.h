#pragma once

#include <QList>
#include <QtCharts/QChartView>

#include "display/DegreePlot.h"

class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

// The chart of the error against the degree in Qt Charts: draws display/DegreePlot's pieces (both
// curves split at their gaps, the faults' marks, the run's degree) on a degree axis and a
// logarithmic error axis.
class TDegreeChart : public QChartView {
 public:
  explicit TDegreeChart(QWidget* parent = nullptr);

  void Show(const msapprox::TDegreePlot& plot);

  // The pieces of each curve between gaps, in order.
  const QList<QLineSeries*>& ComputedPieces() const { return computed_; }
  const QList<QLineSeries*>& BestPieces() const { return best_; }
  QScatterSeries* FaultMarks() const { return faults_; }
  QLineSeries* DegreeMark() const { return mark_; }
  QValueAxis* AxisX() const { return axisX_; }
  QLogValueAxis* AxisY() const { return axisY_; }
  // The error axis' labels, "1E-20" … "1E0", lowest first, and grid lines.
  QCategoryAxis* DecadeAxis() const { return decades_; }

 private:
  QList<QLineSeries*> AddPieces(const msapprox::TDegreeCurve& curve);
  void Attach(QAbstractSeries* series);
  void ShowDecades(const msapprox::TDegreePlot& plot);

  QValueAxis* axisX_ = nullptr;
  QLogValueAxis* axisY_ = nullptr;
  QCategoryAxis* decades_ = nullptr;
  QList<QLineSeries*> computed_;
  QList<QLineSeries*> best_;
  QScatterSeries* faults_ = nullptr;
  QLineSeries* mark_ = nullptr;
};
