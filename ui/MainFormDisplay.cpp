#include <QLineEdit>

#include "ErrorText.h"
#include "GrafChart.h"
#include "MainFormInit.h"

void TMainForm::ClearCurve(int curve) {
  Graf->ClearCurve(curve);
}

void TMainForm::AddCurvePoint(int curve, double x, double y) {
  Graf->AddCurvePoint(curve, x, y);
}

void TMainForm::ShowErrorFigure(msapprox::Extended figure) {
  runErrorDisplay_ = msapprox::TErrorDisplay::Figure;
  runErrorFigure_ = figure;
  const QString text = QString::fromStdString(msapprox::ErrorText(figure, decimalSeparator_));
  if (Edit1->text() == text) return;
  Edit1->setText(text);
  // setText() leaves the cursor at the end and scrolls a text wider than the field to it; the
  // field shows the start of its figure, the digits that matter most.
  Edit1->setCursorPosition(0);
}

void TMainForm::ShowNoErrorFigure() {
  runErrorDisplay_ = msapprox::TErrorDisplay::Cleared;
  if (!Edit1->text().isEmpty()) Edit1->clear();
}
