#pragma once

#include <cstddef>

namespace msapprox {

// Room that WriteNumber needs: sign, 17 digits, point, exponent, with margin.
inline constexpr std::size_t kNumberTextSize = 32;

// Writes a double as a JSON number the way nlohmann/json's dump() writes it: the shortest digits
// that read back as the same double (Grisu2), in fixed form for decimal exponents -4..15 ("0.5",
// "1.0", "-0.0"), otherwise with an exponent of at least two digits ("1e-05", "1.5e+300"); NaN
// and infinities as "null". Returns the end of the text (not terminated).
char* WriteNumber(char* out, double value);

}  // namespace msapprox
