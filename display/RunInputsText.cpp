/*
 * Joins a run's interval ends, counts and rule name into one line of text, each part after the
 * first preceded by the gap.
 */
#include "display/RunInputsText.h"

#include "input/ErrorText.h"

namespace msapprox {

std::string RuleText(int rule) {
  return rule == kSimpsonRule ? "метод Симпсона" : "метод трапеций";
}

std::string RunInputsText(const TRunRecord& run, std::string_view decimalSeparator, bool withDegree,
                          std::string_view gap) {
  std::string text = "a = " + ErrorText(run.A, decimalSeparator);
  text.append(gap).append("b = " + ErrorText(run.B, decimalSeparator));
  // Skipped together with its gap, so the separator is never doubled.
  if (withDegree) text.append(gap).append("N = " + std::to_string(run.N));
  text.append(gap).append("m = " + std::to_string(run.M));
  text.append(gap).append(RuleText(run.Rule));
  return text;
}

}  // namespace msapprox
