#include "report/NumberText.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace msapprox {

// The conversion is the one json::dump() uses for a double, so that the curves' numbers are the
// same bytes whether a JSON tree or these writers produce them.
char* WriteNumber(char* out, double value) {
  if (!std::isfinite(value)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  return nlohmann::detail::to_chars(out, out + kNumberTextSize, value);
}

}  // namespace msapprox
