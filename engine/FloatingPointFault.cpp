/*
 * Maps each fault kind to a fixed message, which the exception returns from what().
 */
#include "engine/FloatingPointFault.h"

namespace msapprox {

std::string_view FaultText(FaultKind kind) {
  switch (kind) {
    case FaultKind::InvalidOperation:
      return "Invalid floating point operation";
    case FaultKind::DivisionByZero:
      return "Floating point division by zero";
    case FaultKind::Overflow:
      return "Floating point overflow";
  }
  return "Floating point error";
}

const char* FloatingPointFault::what() const noexcept {
  // Works as a C string because every FaultText result views a whole literal, null-terminated and
  // never freed.
  return FaultText(kind_).data();
}

}  // namespace msapprox
