#pragma once

#include <ostream>
#include <span>

#include "engine/Extended.h"

namespace msapprox {

// The coefficients Coef[0..N] as CSV: the header "index,coefficient,decimal", then one row a
// coefficient: its index, the value as a hexadecimal floating string as the JSON report writes it
// (HexFloat, read back by strtold as the same 80-bit value), and the value with 20 significant
// digits and a decimal point, for programs that read no hexadecimal floating strings.
void WriteCoefficientsCsv(std::ostream& out, std::span<const Extended> coefficients);

}  // namespace msapprox
