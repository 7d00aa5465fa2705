// The main window as the run's curve receiver: the curves go to the chart, the error figure to
// Edit1 as text with the user's decimal separator.
#include "input/ErrorText.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/MainFormInit.h"

void TMainForm::ClearCurve(int curve) {
  Graf->ClearCurve(curve);
}

void TMainForm::AddCurvePoint(int curve, double x, double y) {
  Graf->AddCurvePoint(curve, x, y);
}

void TMainForm::ShowErrorFigure(msapprox::Extended figure) {
  const std::string text = msapprox::ErrorText(figure, decimalSeparator_);
  // The same text written again changes nothing (no change notification, no caret moved).
  if (WindowTextUtf8(Edit1) != text) SetWindowTextUtf8(Edit1, text);
}

void TMainForm::ShowNoErrorFigure() {
  if (GetWindowTextLengthW(Edit1) != 0) SetWindowTextW(Edit1, L"");
}
