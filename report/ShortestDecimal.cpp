#include "report/ShortestDecimal.h"

#include <charconv>

namespace msapprox {

std::string ShortestDecimal(Extended x) {
  // The longest: a sign, 21 digits, a point and "e-4951".
  char text[48];
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

}  // namespace msapprox
