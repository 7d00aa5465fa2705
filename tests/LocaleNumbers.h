#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace msapprox::test {

// Numbers that the programs write with a decimal point (JSON and CSV numbers, hexadecimal and
// decimal strings of extended values), read back by the C library's strtold and strtod as a
// reader of those files does in whatever locale it runs: the point is first replaced with the
// locale's decimal separator (under ru_RU.UTF-8 and de_DE.UTF-8 a comma, at which strtold would
// otherwise stop). NaN, which equals nothing, when strtold does not read the whole text.
inline std::string InLocaleSeparator(std::string_view text) {
  std::string local(text);
  const char* separator = std::localeconv()->decimal_point;
  const std::size_t point = local.find('.');
  if (point != std::string::npos && separator != nullptr && std::strcmp(separator, ".") != 0)
    local.replace(point, 1, separator);
  return local;
}

inline long double ReadLongDouble(std::string_view text) {
  const std::string local = InLocaleSeparator(text);
  char* end = nullptr;
  const long double value = std::strtold(local.c_str(), &end);
  return end != local.c_str() && *end == '\0' ? value
                                              : std::numeric_limits<long double>::quiet_NaN();
}

inline double ReadDouble(std::string_view text) {
  const std::string local = InLocaleSeparator(text);
  char* end = nullptr;
  const double value = std::strtod(local.c_str(), &end);
  return end != local.c_str() && *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace msapprox::test
