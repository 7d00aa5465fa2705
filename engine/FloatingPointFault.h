#pragma once

#include <exception>
#include <optional>
#include <string_view>

namespace msapprox {

// The three floating-point faults that abandon a command. Underflow, subnormal operands and
// inexact results are no faults.
enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

// The text the default error report shows for a fault (without the full stop the report adds).
std::string_view FaultText(FaultKind kind);

// Thrown at the first operation that raises a fault; carries the kind so that the window and the
// command line can report it.
class FloatingPointFault : public std::exception {
 public:
  explicit FloatingPointFault(FaultKind kind) : kind_(kind) {}
  FaultKind Kind() const noexcept { return kind_; }
  const char* what() const noexcept override;

 private:
  FaultKind kind_;
};

// Runs f and returns the floating-point fault that ended it, if any.
template <class F>
std::optional<FaultKind> FaultOf(F&& f) {
  try {
    f();
  } catch (const FloatingPointFault& fault) {
    return fault.Kind();
  }
  return std::nullopt;
}

}  // namespace msapprox
