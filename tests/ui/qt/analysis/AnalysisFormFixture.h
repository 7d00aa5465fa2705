#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QLineEdit>
#include <QRadioButton>

#include "analysis/Diagnostics.h"
#include "engine/FloatingPointFault.h"
#include "ui/qt/common/ErrorBoxes.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

// The main window with its message boxes recorded instead of shown.
class TAnalysisForm : public TMainForm {
 public:
  TAnalysisForm() : TMainForm(Qt::LeftToRight) {
    ShowBox = [this](const TMessageBox& box) { Boxes.push_back(box); };
  }
  // Types the inputs and presses Start.
  void Start(const QString& a, const QString& b, int n, int m, int rule) {
    GetA->setText(a);
    GetB->setText(b);
    GetN->setText(QString::number(n));
    GetM->setText(QString::number(m));
    ChooseMethod->Item(rule)->setChecked(true);
    StartClick();
  }
  std::vector<TMessageBox> Boxes;
};

// The same run made apart from any window, and its figures from the analysis.
struct TIndependentRun {
  TIndependentRun(msapprox::Extended a, msapprox::Extended b, int n, int m, int rule)
      : state(std::make_unique<msapprox::TApproximation>([rule] { return rule; }, display)) {
    state->A = a;
    state->B = b;
    state->N = n;
    state->M = m;
    try {
      state->BuildGraphs();
    } catch (const msapprox::FloatingPointFault&) {
      faulted = true;
    }
    diagnostics = msapprox::ComputeDiagnostics(*state);
  }
  msapprox::TNullCurveReceiver display;
  std::unique_ptr<msapprox::TApproximation> state;
  bool faulted = false;
  std::optional<msapprox::TDiagnostics> diagnostics;
};
