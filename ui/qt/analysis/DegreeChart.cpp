#include "ui/qt/analysis/DegreeChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

namespace {

const QColor kComputedColour(0, 0, 255);
const QColor kBestColour(0, 150, 0);
const QColor kMarkColour(90, 90, 90);
const QColor kFaultColour(220, 0, 0);

bool Drawable(std::optional<double> value) {
  return value && std::isfinite(*value) && *value > 0;
}

// A degree step for the bottom axis with at most about ten labels.
double DegreeStep(int top) {
  for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0}) {
    if (top / step <= 10) return step;
  }
  return 100;
}

}  // namespace

TDegreeChart::TDegreeChart(QWidget* parent) : QChartView(new QChart(), parent) {
  QChart* chart = this->chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  // The labels are powers of ten ("1e-05") and whole degrees: nothing for a locale to change.
  chart->setLocalizeNumbers(false);
  chart->legend()->setAlignment(Qt::AlignBottom);
  setRenderHint(QPainter::Antialiasing, true);

  axisX_ = new QValueAxis(chart);
  axisX_->setTickType(QValueAxis::TicksDynamic);
  axisX_->setTickAnchor(0);
  axisX_->setLabelFormat(QStringLiteral("%d"));
  axisX_->setTitleText(QStringLiteral("степень N"));
  axisY_ = new QLogValueAxis(chart);
  axisY_->setBase(10);
  axisY_->setLabelFormat(QStringLiteral("%.0e"));
  axisY_->setMinorTickCount(0);
  axisY_->setTitleText(QStringLiteral("погрешность ‖·‖₂"));
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  ShowRows({}, 40, 0);
}

void TDegreeChart::Attach(QAbstractSeries* series) {
  chart()->addSeries(series);
  series->attachAxis(axisX_);
  series->attachAxis(axisY_);
}

QList<QLineSeries*> TDegreeChart::AddPieces(const std::vector<msapprox::TSweepRow>& rows,
                                            std::optional<double> msapprox::TSweepRow::*figure,
                                            const QString& name, const QPen& pen) {
  QList<QLineSeries*> pieces;
  QList<QPointF> points;
  auto endPiece = [&] {
    if (points.isEmpty()) return;
    auto* series = new QLineSeries(chart());
    series->setName(name);
    series->setPen(pen);
    series->replace(points);
    Attach(series);
    // One legend entry a curve, whatever its gaps.
    if (!pieces.isEmpty()) {
      for (QLegendMarker* marker : chart()->legend()->markers(series)) marker->setVisible(false);
    }
    pieces << series;
    points.clear();
  };
  for (const msapprox::TSweepRow& row : rows) {
    const std::optional<double> value = row.*figure;
    if (Drawable(value)) {
      points << QPointF(row.Degree, *value);
    } else {
      endPiece();
    }
  }
  endPiece();
  return pieces;
}

void TDegreeChart::ShowRows(const std::vector<msapprox::TSweepRow>& rows, int top, int markDegree) {
  chart()->removeAllSeries();
  computed_.clear();
  best_.clear();
  faults_ = nullptr;
  mark_ = nullptr;

  // The y range: whole powers of the axis' base around every figure drawn. The log axis labels
  // every power of its base, so the base grows by decades until there are at most kMaxYLabels:
  // best errors fall over thirty decades and more, and a label each decade would overlap.
  double lo = std::numeric_limits<double>::infinity(), hi = 0;
  for (const msapprox::TSweepRow& row : rows) {
    for (const std::optional<double> value : {row.L2Error, row.BestL2Error}) {
      if (!Drawable(value)) continue;
      lo = std::min(lo, *value);
      hi = std::max(hi, *value);
    }
  }
  int loDecade = -20, hiDecade = 0;
  if (hi > 0) {
    loDecade = static_cast<int>(std::floor(std::log10(lo)));
    hiDecade = std::max(static_cast<int>(std::ceil(std::log10(hi))), loDecade + 1);
  }
  constexpr int kMaxYLabels = 12;
  int decades = 1;
  while ((hiDecade - loDecade) / decades + 1 > kMaxYLabels) ++decades;
  const auto floorTo = [decades](int d) {
    return d >= 0 ? d / decades * decades : -((-d + decades - 1) / decades * decades);
  };
  loDecade = floorTo(loDecade);
  hiDecade = -floorTo(-hiDecade);
  lo = std::max(std::pow(10.0, loDecade), std::numeric_limits<double>::denorm_min());
  hi = std::min(std::pow(10.0, hiDecade), std::numeric_limits<double>::max());
  axisY_->setBase(std::pow(10.0, decades));
  // Both axes are set before any series is attached, so that each is mapped once.
  top = std::max(top, 1);
  axisX_->setTickInterval(DegreeStep(top));
  axisX_->setRange(top > 1 ? 1 : 0.5, top > 1 ? top : 1.5);
  axisY_->setRange(lo, hi);

  QPen best(kBestColour, 2);
  QPen computed(kComputedColour, 2);
  best_ = AddPieces(rows, &msapprox::TSweepRow::BestL2Error, QStringLiteral("наилучшая ‖f − Q‖₂"),
                    best);
  computed_ = AddPieces(rows, &msapprox::TSweepRow::L2Error,
                        QStringLiteral("‖f − P‖₂ вычисленного P"), computed);

  QList<QPointF> faultPoints;
  for (const msapprox::TSweepRow& row : rows) {
    if (row.Fault) faultPoints << QPointF(row.Degree, lo);
  }
  if (!faultPoints.isEmpty()) {
    faults_ = new QScatterSeries(chart());
    faults_->setName(QStringLiteral("сбой до коэффициентов"));
    faults_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    faults_->setMarkerSize(9);
    faults_->setColor(kFaultColour);
    faults_->setBorderColor(kFaultColour);
    faults_->replace(faultPoints);
    Attach(faults_);
  }

  if (markDegree >= 1 && markDegree <= top) {
    mark_ = new QLineSeries(chart());
    mark_->setName(QStringLiteral("N = %1").arg(markDegree));
    mark_->setPen(QPen(kMarkColour, 1.5, Qt::DashLine));
    mark_->replace({QPointF(markDegree, lo), QPointF(markDegree, hi)});
    Attach(mark_);
  }
}
