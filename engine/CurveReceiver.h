#pragma once

#include "engine/Extended.h"

namespace msapprox {

// Where a run hands its results. The run only calls these and never reads anything back.
// Curve 0 is the function curve, curve 1 the approximation curve.
class TCurveReceiver {
 public:
  virtual ~TCurveReceiver() = default;
  // The curve holds no points afterwards.
  virtual void ClearCurve(int curve) = 0;
  // The point follows the points added to that curve before it.
  virtual void AddCurvePoint(int curve, double x, double y) = 0;
  // Shows the error figure (never negative).
  virtual void ShowErrorFigure(Extended figure) = 0;
  // The run has no error figure to show (a single segment cannot be halved): the error display
  // is cleared.
  virtual void ShowNoErrorFigure() = 0;
};

// A receiver that discards everything, for an engine whose runs no display watches (the input
// check's state, a run made only for its figures).
class TNullCurveReceiver : public TCurveReceiver {
 public:
  void ClearCurve(int) override {}
  void AddCurvePoint(int, double, double) override {}
  void ShowErrorFigure(Extended) override {}
  void ShowNoErrorFigure() override {}
};

}  // namespace msapprox
