/*
 * Reads the separator through localeconv, which reports the locale in force, so setlocale has to
 * run before it.
 */
#include "cli/DecimalSeparator.h"

#include <clocale>

namespace msapprox {

std::string LocaleDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "");
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      *conventions->decimal_point == '\0')
    return ".";
  return conventions->decimal_point;
}

}  // namespace msapprox
