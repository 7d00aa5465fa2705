// A run's record as the saved details write it: the JSON read back (numbers and hexadecimal
// floating strings through strtold, the C library's reader, in the test's locale) and the
// coefficients' CSV.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/CoefficientsCsv.h"
#include "report/RunJson.h"
#include "tests/LocaleNumbers.h"

namespace msapprox {
namespace {

// The JSON value passed in converts to std::string implicitly, and nlohmann throws if it holds a
// number or null, so each use also checks that the field was written as a string.
Extended ReadHex(const std::string& text) {
  return test::ReadLongDouble(text);
}

// The 80-bit value fills the first 10 bytes; the rest of a long double is padding with unspecified
// content, so comparing sizeof bytes could fail on equal values. Unlike ==, this also tells -0
// from 0.
bool SameBits(Extended a, Extended b) {
  return std::memcmp(&a, &b, 10) == 0;
}

// a = -1, b = 2, N = 7, m = 12, Simpson: the record the window makes of that run.
TRunRecord SolvedRun() {
  TNullCurveReceiver display;
  auto state = std::make_unique<TApproximation>([] { return kSimpsonRule; }, display);
  state->A = -1;
  state->B = 2;
  state->N = 7;
  state->M = 12;
  state->BuildGraphs();
  TRunRecord run;
  run.A = state->A;
  run.B = state->B;
  run.N = state->N;
  run.M = state->M;
  run.Rule = kSimpsonRule;
  // Degree 7 has 8 coefficients, indexes 0 to 7, hence N + 1 entries are copied from the front of
  // Coef.
  run.Coefficients.emplace(state->Coef.begin(), state->Coef.begin() + 8);
  run.ErrorDisplay = TErrorDisplay::Figure;
  // Set by hand, not taken from the solve: 0.0625 is 2^-4, exact in binary, so its bits and its
  // short decimal text can both be checked.
  run.ErrorFigure = 0.0625L;
  run.Diagnostics = ComputeDiagnostics(*state);
  return run;
}

TEST(RunRecordJson, ReadsBackAsTheRun) {
  const TRunRecord run = SolvedRun();
  // Dumping and parsing again checks the text a reader would get. The "," shows up in error_text
  // as "0,0625".
  const auto json = nlohmann::json::parse(RunRecordJson(run, ",").dump());
  EXPECT_EQ(json["status"], "ok");
  EXPECT_TRUE(json["message"].is_null());
  EXPECT_TRUE(SameBits(ReadHex(json["a"]), -1));
  EXPECT_TRUE(SameBits(ReadHex(json["b"]), 2));
  EXPECT_EQ(json["degree"], 7);
  EXPECT_EQ(json["segments"], 12);
  EXPECT_EQ(json["rule"], "simpson");
  ASSERT_EQ(json["coefficients"].size(), 8u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_TRUE(SameBits(ReadHex(json["coefficients"][i]), (*run.Coefficients)[i])) << i;
  EXPECT_TRUE(SameBits(ReadHex(json["error_figure"]), 0.0625L));
  EXPECT_EQ(json["error_text"], "0,0625");
  const auto& d = json["diagnostics"];
  // Stops the test here if an optional is empty, since the lines below dereference them.
  ASSERT_TRUE(run.Diagnostics && run.Diagnostics->L2Error && run.Diagnostics->ConditionEstimate);
  // Exact equality holds because nlohmann writes a double with enough digits to read back
  // unchanged.
  EXPECT_EQ(d["l2_error"].get<double>(), *run.Diagnostics->L2Error);
  EXPECT_EQ(d["condition_estimate"].get<double>(), *run.Diagnostics->ConditionEstimate);
  EXPECT_EQ(d.size(), 8u);
}

// Only the inputs and the fault are set; the optional parts stay empty and must come out as null,
// not be left out.
TEST(RunRecordJson, FaultBeforeTheSolve) {
  TRunRecord run;
  run.A = 0;
  run.B = 1e20L;
  run.N = 200;
  run.M = 5;
  run.Fault = FaultKind::Overflow;
  const auto json = nlohmann::json::parse(RunRecordJson(run, ".").dump());
  EXPECT_EQ(json["status"], "fault");
  EXPECT_EQ(json["message"], "Floating point overflow.");
  EXPECT_EQ(json["rule"], "trapezoid");
  EXPECT_TRUE(json["coefficients"].is_null());
  EXPECT_TRUE(json["error_figure"].is_null());
  EXPECT_TRUE(json["error_text"].is_null());
  EXPECT_TRUE(json["diagnostics"].is_null());
}

TEST(CoefficientsCsv, RowsReadBackExactlyAndInDecimal) {
  const TRunRecord run = SolvedRun();
  std::ostringstream out;
  WriteCoefficientsCsv(out, *run.Coefficients);
  std::istringstream in(out.str());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "index,coefficient,decimal");
  std::size_t i = 0;
  while (std::getline(in, line)) {
    const auto first = line.find(','), second = line.find(',', first + 1);
    // Covers a line with no comma too: first is then npos, first + 1 wraps to 0, and the second
    // search also finds nothing.
    ASSERT_NE(second, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, first), std::to_string(i));
    const Extended c = (*run.Coefficients)[i];
    EXPECT_TRUE(SameBits(ReadHex(line.substr(first + 1, second - first - 1)), c)) << line;
    // 20 significant digits: within half a unit of the 20th digit.
    std::string decimal = line.substr(second + 1);
    for (char& ch : decimal) ch = ch == 'E' ? 'e' : ch;
    // Dividing by c, which must not be zero, makes the error relative: half a unit of the 20th
    // digit is at most 5e-20 of the value, reached near a leading 1.
    EXPECT_NEAR(static_cast<double>((test::ReadLongDouble(decimal) - c) / c), 0, 1e-19);
    ++i;
  }
  // Without this count, a file with only the header would pass, as the loop would never run.
  EXPECT_EQ(i, 8u);
}

}  // namespace
}  // namespace msapprox
