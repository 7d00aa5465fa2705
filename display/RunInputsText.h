#pragma once

#include <string>
#include <string_view>

#include "report/RunRecord.h"

namespace msapprox {

// The rule's name in the analysis windows' texts: "метод Симпсона" for Simpson's rule, otherwise
// "метод трапеций".
std::string RuleText(int rule);

// A run's inputs as the analysis windows head their texts: "a = …", "b = …", "N = …" (only with
// `withDegree`), "m = …" and the rule's name, joined by `gap` ("a = -1; b = 1; m = 10; метод
// трапеций" with gap "; "). The interval's ends are written as the error field writes its figure,
// with `decimalSeparator`.
std::string RunInputsText(const TRunRecord& run, std::string_view decimalSeparator, bool withDegree,
                          std::string_view gap);

}  // namespace msapprox
