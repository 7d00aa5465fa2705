// CSV text fields quoted as RFC 4180 asks: only a field with a comma, a double quote or a line
// break is enclosed in double quotes, and its quotes are doubled.
#include <gtest/gtest.h>

#include "report/CsvField.h"

namespace msapprox {
namespace {

TEST(CsvField, QuotedOnlyWhereRfc4180AsksForIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"Floating point overflow.", "Floating point overflow."},
      {"Ошибка ввода данных", "Ошибка ввода данных"},
      {"a, b", "\"a, b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"ends\r\n", "\"ends\r\n\""},
      {" blanks kept ", " blanks kept "},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace msapprox
