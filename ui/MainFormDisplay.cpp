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
  const QString text = QString::fromStdString(msapprox::ErrorText(figure, decimalSeparator_));
  if (Edit1->text() != text) Edit1->setText(text);
}

void TMainForm::ShowNoErrorFigure() {
  if (!Edit1->text().isEmpty()) Edit1->clear();
}
