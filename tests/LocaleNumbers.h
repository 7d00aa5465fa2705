#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace msapprox::test {

// Numbers that the programs write with a decimal point (JSON and CSV numbers, hexadecimal and
// decimal strings of extended values), read back by the C library's strtold and strtod as a
// reader of those files does in whatever locale it runs: the point is first replaced with the
// locale's decimal separator (under ru_RU.UTF-8 and de_DE.UTF-8 a comma, at which strtold would
// otherwise stop). The whole text must be read; a failure of the test otherwise.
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
  EXPECT_TRUE(end != local.c_str() && *end == '\0') << "strtold stops in \"" << local << "\"";
  return value;
}

inline double ReadDouble(std::string_view text) {
  const std::string local = InLocaleSeparator(text);
  char* end = nullptr;
  const double value = std::strtod(local.c_str(), &end);
  EXPECT_TRUE(end != local.c_str() && *end == '\0') << "strtod stops in \"" << local << "\"";
  return value;
}

}  // namespace msapprox::test
