/*
 * Keeps a run's output for reading afterwards; curve indexes the two-element array directly, so it
 * must be 0 or 1.
 */
#include "command/RecordingReceiver.h"

namespace msapprox {

void TRecordingReceiver::ClearCurve(int curve) {
  curves_[curve].clear();
}

void TRecordingReceiver::AddCurvePoint(int curve, double x, double y) {
  curves_[curve].emplace_back(x, y);
}

void TRecordingReceiver::ShowErrorFigure(Extended figure) {
  errorDisplay_ = TErrorDisplay::Figure;
  errorFigure_ = figure;
}

void TRecordingReceiver::ShowNoErrorFigure() {
  // errorFigure_ keeps its earlier value, so read ErrorDisplay() first.
  errorDisplay_ = TErrorDisplay::Cleared;
}

}  // namespace msapprox
