#pragma once

#include <string>
#include <string_view>

namespace msapprox {

// A text field of a CSV row by RFC 4180: as it stands, or, when it holds a comma, a double
// quote, a carriage return or a line feed, enclosed in double quotes with every double quote
// inside doubled ("a,b" gives "\"a,b\"", "say \"hi\"" gives "\"say \"\"hi\"\"\"").
std::string CsvField(std::string_view text);

}  // namespace msapprox
