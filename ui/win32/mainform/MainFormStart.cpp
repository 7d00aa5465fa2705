// The Start command of the main window, through the window's session.
#include "display/WindowSession.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/MainFormInit.h"
#include "ui/win32/mainform/SpinEdit.h"

namespace {

msapprox::TFieldTexts FieldTexts(const TMainForm& form) {
  // Filled by position in the order A, B, N, M; all four are texts, so a swapped pair would still
  // compile.
  return {WindowTextUtf8(form.GetA), WindowTextUtf8(form.GetB), WindowTextUtf8(form.GetN->Handle()),
          WindowTextUtf8(form.GetM->Handle())};
}

}  // namespace

void TMainForm::StartClick() {
  session_->StartClick(FieldTexts(*this));
}

bool TMainForm::CheckInput() {
  return session_->CheckInput(FieldTexts(*this));
}

void TMainForm::BuildGraphs() {
  session_->BuildGraphs();
}

msapprox::TApproximation& TMainForm::State() {
  return session_->State();
}

void TMainForm::ShowRunOnChart() {
  Graf->Flush();
  // RunEnded comes here for an unrecorded run too, so the readout is then set again from the
  // session, not left as it was.
  Graf->SetPolynomial(session_->ReadoutPolynomial());
}
