#pragma once

#include <cstring>
#include <ostream>
#include <vector>

#include "engine/CurveReceiver.h"

namespace msapprox::test {

// One call that reached a curve receiver.
struct TEvent {
  enum Kind { Clear, Point, Figure, NoFigure } kind;
  int curve = -1;
  double x = 0, y = 0;
  Extended figure = 0;

  bool operator==(const TEvent& o) const {
    // Bit patterns, so that -0 and +0 or two NaNs are told apart as the display would get them.
    return kind == o.kind && curve == o.curve && std::memcmp(&x, &o.x, sizeof x) == 0 &&
           std::memcmp(&y, &o.y, sizeof y) == 0 && std::memcmp(&figure, &o.figure, 10) == 0;
  }
};

std::ostream& operator<<(std::ostream& os, const TEvent& e);

// Records every call in order.
class TRecordingReceiver : public TCurveReceiver {
 public:
  void ClearCurve(int curve) override { events.push_back({TEvent::Clear, curve}); }
  void AddCurvePoint(int curve, double x, double y) override {
    events.push_back({TEvent::Point, curve, x, y});
  }
  void ShowErrorFigure(Extended figure) override {
    events.push_back({TEvent::Figure, -1, 0, 0, figure});
  }
  void ShowNoErrorFigure() override { events.push_back({TEvent::NoFigure}); }

  std::size_t Points(int curve) const {
    std::size_t n = 0;
    for (const auto& e : events) n += e.kind == TEvent::Point && e.curve == curve;
    return n;
  }

  std::vector<TEvent> events;
};

}  // namespace msapprox::test
