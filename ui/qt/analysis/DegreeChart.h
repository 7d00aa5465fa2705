#pragma once

#include <vector>

#include <QList>
#include <QtCharts/QChartView>

#include "analysis/Sweep.h"

class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

// The chart of the error against the degree: l2_error of the computed polynomial and
// best_l2_error on a logarithmic y axis over the degrees 1..top, a vertical mark at the last run's
// degree and a mark on the bottom edge at every degree whose run faults before its coefficients
// are complete. A figure that does not exist (or is not positive) leaves a gap in its curve.
class TDegreeChart : public QChartView {
 public:
  explicit TDegreeChart(QWidget* parent = nullptr);

  // Shows the rows (degrees in increasing order) over 1..top, the mark at markDegree (none when
  // it lies outside 1..top). Rows that are none show an empty chart with its axes.
  void ShowRows(const std::vector<msapprox::TSweepRow>& rows, int top, int markDegree);

  // The pieces of each curve between gaps, in order.
  const QList<QLineSeries*>& ComputedPieces() const { return computed_; }
  const QList<QLineSeries*>& BestPieces() const { return best_; }
  QScatterSeries* FaultMarks() const { return faults_; }
  QLineSeries* DegreeMark() const { return mark_; }
  QValueAxis* AxisX() const { return axisX_; }
  QLogValueAxis* AxisY() const { return axisY_; }

 private:
  QList<QLineSeries*> AddPieces(const std::vector<msapprox::TSweepRow>& rows,
                                std::optional<double> msapprox::TSweepRow::*figure,
                                const QString& name, const QPen& pen);
  void Attach(QAbstractSeries* series);

  QValueAxis* axisX_ = nullptr;
  QLogValueAxis* axisY_ = nullptr;
  QList<QLineSeries*> computed_;
  QList<QLineSeries*> best_;
  QScatterSeries* faults_ = nullptr;
  QLineSeries* mark_ = nullptr;
};
