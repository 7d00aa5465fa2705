#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "engine/Extended.h"
#include "tests/cli/ProcessRunner.h"

namespace msapprox::test {

// What the end-to-end tests of msapprox-cli share: running the program, reading its report, and
// the same Start command made in this process.

// LC_ALL=C, for outputs compared with the C library's English texts; nothing on Windows, whose
// programs take the locale from the user's settings and whose C library's texts are English.
extern const TEnvironment kCLocale;
// Runs msapprox-cli (MSAPPROX_CLI_PATH) with the arguments and this process's environment with the
// given variables set: by default in the test's own locale, which CTest varies.
TProcessResult Cli(const std::vector<std::string>& arguments, const TEnvironment& environment = {});
// The decimal separator of the error text that msapprox-cli writes in the test's own locale: the
// locale's, as the program reads it (LC_NUMERIC of the environment, the user's settings on
// Windows), "." where it gives none. The test's main has taken the environment's locale.
std::string LocaleSeparator();
// The text with its decimal point written as LocaleSeparator().
std::string WithLocaleSeparator(std::string text);
// Standard output as one JSON object; a failure of the test and an empty object when it is not.
nlohmann::json ParseReport(const TProcessResult& run);
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more);
// The example: [0, 1], degree 5, 10 segments, the trapezoid rule, --json.
extern const std::vector<std::string> kExample;

// The same Start command run in this process: what reached the receiver, and the state.
class TRecorder : public TCurveReceiver {
 public:
  void ClearCurve(int curve) override { points[curve].clear(); }
  void AddCurvePoint(int curve, double x, double y) override { points[curve].push_back({x, y}); }
  void ShowErrorFigure(Extended f) override { figure = f; }
  void ShowNoErrorFigure() override { cleared = true; }

  std::vector<std::pair<double, double>> points[2];
  std::optional<Extended> figure;
  bool cleared = false;
};

struct TReference {
  TRecorder recorder;
  std::unique_ptr<TApproximation> state;
  bool faulted = false;
};

// The run on the interval texts a and b, degree n, m segments and the rule; a fault is caught.
std::unique_ptr<TReference> RunInProcess(const char* a, const char* b, int n, int m, int rule);

std::uint64_t Bits(double x);

// A path as the program takes it on its command line and names it in messages: UTF-8 text.
std::string Utf8(const std::filesystem::path& path);

}  // namespace msapprox::test
