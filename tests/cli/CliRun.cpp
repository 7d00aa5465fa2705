/*
 * Starts the command-line program for the tests and supplies what its output is checked against. A
 * test passes arguments to Cli, often extended by With, and hands the result to ParseReport.
 * RunInProcess makes the same calculation directly on the engine, and its recorded points and
 * state serve as the expected values.
 */
#include "tests/cli/CliRun.h"

#include <bit>
#include <clocale>

#include <gtest/gtest.h>

#include "engine/FloatingPointFault.h"
#include "input/TextToNumber.h"

namespace msapprox::test {

#ifdef _WIN32
// Wine takes a program's locale from LC_ALL as the program starts and writes it into the user's
// settings, which every Windows program then shares: a test that set it would change the locale
// of the tests running beside it.
const TEnvironment kCLocale = {};
#else
const TEnvironment kCLocale = {{"LC_ALL", "C"}};
#endif

const std::vector<std::string> kExample = {
    "--a=0", "--b=1", "--degree=5", "--segments=10", "--rule=trapezoid", "--json"};

TProcessResult Cli(const std::vector<std::string>& arguments, const TEnvironment& environment) {
  return RunProcess(MSAPPROX_CLI_PATH, arguments, environment);
}

std::string LocaleSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      *conventions->decimal_point == '\0')
    return ".";
  return conventions->decimal_point;
}

std::string WithLocaleSeparator(std::string text) {
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, LocaleSeparator());
  return text;
}

nlohmann::json ParseReport(const TProcessResult& run) {
  try {
    return nlohmann::json::parse(run.Out);
  } catch (const nlohmann::json::exception& error) {
    ADD_FAILURE() << "stdout is no single JSON object: " << error.what() << "\n" << run.Out;
    return nlohmann::json::object();
  }
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::unique_ptr<TReference> RunInProcess(const char* a, const char* b, int n, int m, int rule) {
  auto reference = std::make_unique<TReference>();
  // The state is built on the recorder inside the same heap object, whose address does not change
  // when the pointer is returned.
  reference->state = std::make_unique<TApproximation>([rule] { return rule; }, reference->recorder);
  TApproximation& state = *reference->state;
  // The conversions stand outside the try, so a fault thrown here would leave the function instead
  // of setting faulted.
  state.A = TextToReal(a).Value;
  state.B = TextToReal(b).Value;
  state.N = n;
  state.M = m;
  try {
    state.BuildGraphs();
  } catch (const FloatingPointFault&) {
    // What was recorded before the fault stays: 0 to 1e2000 with one segment keeps its one
    // function point.
    reference->faulted = true;
  }
  return reference;
}

std::uint64_t Bits(double x) {
  // Comparing bits tells -0.0 from 0.0, which == does not.
  return std::bit_cast<std::uint64_t>(x);
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace msapprox::test
