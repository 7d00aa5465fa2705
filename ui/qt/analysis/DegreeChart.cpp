#include "ui/qt/analysis/DegreeChart.h"

#include <cmath>

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "display/DegreeView.h"

namespace {

QColor Colour(const msapprox::TDegreeColour& colour) {
  return QColor(colour.Red, colour.Green, colour.Blue);
}

QPointF Point(const msapprox::TDegreePoint& point) {
  return QPointF(point.X, point.Y);
}

}  // namespace

TDegreeChart::TDegreeChart(QWidget* parent) : QChartView(new QChart(), parent) {
  QChart* chart = this->chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  // The labels are powers of ten ("1E-5") and whole degrees: nothing for a locale to change.
  chart->setLocalizeNumbers(false);
  chart->legend()->setAlignment(Qt::AlignBottom);
  setRenderHint(QPainter::Antialiasing, true);

  axisX_ = new QValueAxis(chart);
  axisX_->setTickType(QValueAxis::TicksDynamic);
  axisX_->setTickAnchor(0);
  axisX_->setLabelFormat(QStringLiteral("%d"));
  axisX_->setTitleText(QString::fromUtf8(msapprox::kDegreeAxisTitle));
  // The log axis maps the figures; it shows nothing itself, as its labels take only a printf
  // format ("1e-05"), and the decades' labels are written in the main chart's style ("1E-5").
  // They, their grid lines and the title are a category axis' over the decades, which the log
  // axis spreads evenly over the same height.
  axisY_ = new QLogValueAxis(chart);
  axisY_->setBase(10);
  axisY_->setMinorTickCount(0);
  axisY_->setVisible(false);
  decades_ = new QCategoryAxis(chart);
  decades_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  decades_->setTitleText(QString::fromUtf8(msapprox::kErrorAxisTitle));
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  chart->addAxis(decades_, Qt::AlignLeft);
  Show(msapprox::DegreePlot({}, msapprox::DefaultTopDegree(0), 0));
}

// A category ends at each labelled decade; the first begins just below the lowest, so that it
// too has its label.
void TDegreeChart::ShowDecades(const msapprox::TDegreePlot& plot) {
  for (const QString& label : decades_->categoriesLabels()) decades_->remove(label);
  const double low = std::log10(plot.YMin), high = std::log10(plot.YMax);
  decades_->setStartValue(low - 1e-6);
  for (int decade = plot.LowDecade; decade <= plot.HighDecade; decade += plot.DecadeStep) {
    if (decade >= low - 1e-9 && decade <= high + 1e-9)
      decades_->append(QString::fromStdString(msapprox::DecadeLabel(decade)), decade);
  }
  decades_->setRange(low, high);
}

void TDegreeChart::Attach(QAbstractSeries* series) {
  chart()->addSeries(series);
  series->attachAxis(axisX_);
  series->attachAxis(axisY_);
}

QList<QLineSeries*> TDegreeChart::AddPieces(const msapprox::TDegreeCurve& curve) {
  QList<QLineSeries*> pieces;
  const QPen pen(Colour(curve.Colour), curve.Width);
  for (const std::vector<msapprox::TDegreePoint>& piece : curve.Pieces) {
    auto* series = new QLineSeries(chart());
    series->setName(QString::fromStdString(curve.Name));
    series->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(piece.size()));
    for (const msapprox::TDegreePoint& point : piece) points << Point(point);
    series->replace(points);
    Attach(series);
    // One legend entry a curve, whatever its gaps.
    if (!pieces.isEmpty()) {
      for (QLegendMarker* marker : chart()->legend()->markers(series)) marker->setVisible(false);
    }
    pieces << series;
  }
  return pieces;
}

void TDegreeChart::Show(const msapprox::TDegreePlot& plot) {
  chart()->removeAllSeries();
  computed_.clear();
  best_.clear();
  faults_ = nullptr;
  mark_ = nullptr;

  // The log axis labels every power of its base: a base of DecadeStep decades. Both axes are set
  // before any series is attached, so that each is mapped once.
  axisY_->setBase(std::pow(10.0, plot.DecadeStep));
  axisX_->setTickInterval(plot.XStep);
  axisX_->setRange(plot.XMin, plot.XMax);
  axisY_->setRange(plot.YMin, plot.YMax);
  ShowDecades(plot);

  best_ = AddPieces(plot.Best);
  computed_ = AddPieces(plot.Computed);

  if (!plot.Faults.empty()) {
    faults_ = new QScatterSeries(chart());
    faults_->setName(QString::fromStdString(plot.FaultName));
    faults_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    faults_->setMarkerSize(plot.FaultSize);
    faults_->setColor(Colour(plot.FaultColour));
    faults_->setBorderColor(Colour(plot.FaultColour));
    QList<QPointF> points;
    for (const msapprox::TDegreePoint& point : plot.Faults) points << Point(point);
    faults_->replace(points);
    Attach(faults_);
  }

  if (plot.Mark) {
    mark_ = new QLineSeries(chart());
    mark_->setName(QString::fromStdString(plot.Mark->Name));
    mark_->setPen(QPen(Colour(plot.Mark->Colour), plot.Mark->Width, Qt::DashLine));
    mark_->replace({Point(plot.Mark->Bottom), Point(plot.Mark->Top)});
    Attach(mark_);
  }
}
