#include <QLineEdit>

#include "analysis/PointValues.h"
#include "input/ErrorText.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/MainFormInit.h"

void TMainForm::ClearCurve(int curve) {
  Graf->ClearCurve(curve);
}

void TMainForm::AddCurvePoint(int curve, double x, double y) {
  Graf->AddCurvePoint(curve, x, y);
}

void TMainForm::ShowErrorFigure(msapprox::Extended figure) {
  const QString text = QString::fromStdString(msapprox::ErrorText(figure, decimalSeparator_));
  if (Edit1->text() == text) return;
  Edit1->setText(text);
  // setText() leaves the cursor at the end and scrolls a text wider than the field to it; the
  // field shows the start of its figure, the digits that matter most.
  Edit1->setCursorPosition(0);
}

void TMainForm::ShowNoErrorFigure() {
  if (!Edit1->text().isEmpty()) Edit1->clear();
}

// The readout evaluates the session's copy of the run's coefficients: a later Start whose check
// refuses the run still stores a new degree in the state, while the chart shows the old run.
void TMainForm::ShowRunOnChart() {
  Graf->Flush();
  Graf->SetValuesAt(
      [coef = session_.ReadoutPolynomial()](double x) { return msapprox::PointValues(coef, x); });
}
