/*
 * Builds the whole table in one string, a row per coefficient in index order, and passes it to the
 * stream in a single write; an empty span gives the header alone.
 */
#include "report/CoefficientsCsv.h"

#include <string>

#include "input/HexFloat.h"
#include "input/ScientificText.h"

namespace msapprox {

void WriteCoefficientsCsv(std::ostream& out, std::span<const Extended> coefficients) {
  std::string csv = "index,coefficient,decimal\n";
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    csv += std::to_string(i) + ',' + HexFloat(coefficients[i]) + ',' +
           ScientificText(coefficients[i], 20, ".") + '\n';
  }
  out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
}

}  // namespace msapprox
