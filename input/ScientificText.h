#pragma once

#include <string>
#include <string_view>

#include "engine/Extended.h"

namespace msapprox {

// An extended value in scientific form with exactly `digits` significant digits (2 to 30),
// correctly rounded from its exact value (ties to even), trailing zeros kept so that a column of
// them lines up: "-1.2345678901234567890E-5", "1.0000000000000000000E0". The exponent is written
// as the error field writes it: "E", "-" only when negative, no leading zeros. Zero is "0" ("-0"
// for negative zero), and "INF", "-INF", "NAN" as in the error field.
std::string ScientificText(Extended x, int digits, std::string_view decimalSeparator);

}  // namespace msapprox
