#pragma once

#include <memory>

#include "analysis/Diagnostics.h"
#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"
#include "report/RunRecord.h"

namespace msapprox::test {

// A run made by the engine alone, and the record of it that the main window hands to the
// analysis windows: inputs, fault, coefficients, what the run did to the error field and the
// run's figures.
struct TRecordedRun : TCurveReceiver {
  TRecordedRun(Extended a, Extended b, int n, int m, int rule)
      : State(std::make_unique<TApproximation>([rule] { return rule; }, *this)) {
    State->A = a;
    State->B = b;
    State->N = n;
    State->M = m;
    Record.A = a;
    Record.B = b;
    Record.N = n;
    Record.M = m;
    Record.Rule = rule;
    Record.Fault = FaultOf([this] { State->BuildGraphs(); });
    if (State->LastRunSolved())
      Record.Coefficients.emplace(State->Coef.begin(), State->Coef.begin() + n + 1);
    Record.Diagnostics = ComputeDiagnostics(*State);
  }

  void ClearCurve(int) override {}
  void AddCurvePoint(int, double, double) override {}
  void ShowErrorFigure(Extended figure) override {
    Record.ErrorDisplay = TErrorDisplay::Figure;
    Record.ErrorFigure = figure;
  }
  void ShowNoErrorFigure() override { Record.ErrorDisplay = TErrorDisplay::Cleared; }

  std::unique_ptr<TApproximation> State;
  TRunRecord Record;
};

}  // namespace msapprox::test
