#pragma once

#include <string>
#include <string_view>

#include "engine/Extended.h"

namespace msapprox {

// The error figure as the error field shows it: the general number format with 15 significant
// digits. The figure's first 18 significant digits are rounded (half up) to 15 and trailing zeros
// dropped; with the figure written as 0.d1d2... * 10^E it is then in fixed form for -3 <= E <= 15
// ("0.000123", "1200") and otherwise in scientific form ("1.23E-5", "1E15"). Zero and values too
// small to be normal give "0". No thousands separators.
std::string ErrorText(Extended figure, char decimalSeparator);
// The same with a separator of more than one byte (a locale's multibyte decimal point).
std::string ErrorText(Extended figure, std::string_view decimalSeparator);

}  // namespace msapprox
