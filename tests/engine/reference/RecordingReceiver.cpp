/*
 * Prints a recorded event as the receiver call it stands for, so that failed comparisons read as a
 * call trace.
 */
#include "tests/engine/reference/RecordingReceiver.h"

#include <iomanip>

namespace msapprox::test {

std::ostream& operator<<(std::ostream& os, const TEvent& e) {
  switch (e.kind) {
    case TEvent::Clear:
      return os << "ClearCurve(" << e.curve << ")";
    case TEvent::Point:
      // Hexadecimal shows the doubles exactly, and defaultfloat then resets the stream's format.
      return os << "AddCurvePoint(" << e.curve << ", " << std::hexfloat << e.x << ", " << e.y
                << std::defaultfloat << ")";
    case TEvent::Figure:
      return os << "ShowErrorFigure(" << std::hexfloat << e.figure << std::defaultfloat << ")";
    case TEvent::NoFigure:
      return os << "ShowNoErrorFigure()";
  }
  return os;
}

}  // namespace msapprox::test
