#pragma once

#include <utility>
#include <vector>

#include "engine/CurveReceiver.h"
#include "report/RunRecord.h"

namespace msapprox {

// A curve receiver that keeps everything a run hands to it, in order.
class TRecordingReceiver : public TCurveReceiver {
 public:
  using TPoint = std::pair<double, double>;

  void ClearCurve(int curve) override;
  void AddCurvePoint(int curve, double x, double y) override;
  void ShowErrorFigure(Extended figure) override;
  void ShowNoErrorFigure() override;

  const std::vector<TPoint>& Curve(int curve) const { return curves_[curve]; }
  // Whether the approximation curve got a point since it was last cleared: the run only samples
  // the polynomial once the normal equations are solved.
  TErrorDisplay ErrorDisplay() const { return errorDisplay_; }
  Extended ErrorFigure() const { return errorFigure_; }

 private:
  std::vector<TPoint> curves_[2];
  TErrorDisplay errorDisplay_ = TErrorDisplay::Unchanged;
  Extended errorFigure_ = 0;
};

}  // namespace msapprox
