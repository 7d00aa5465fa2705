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
  if (Edit1->text() != text) Edit1->setText(text);
}

void TMainForm::ShowNoErrorFigure() {
  runErrorDisplay_ = msapprox::TErrorDisplay::Cleared;
  if (!Edit1->text().isEmpty()) Edit1->clear();
}
