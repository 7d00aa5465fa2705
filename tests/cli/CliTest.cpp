// End-to-end runs of msapprox-cli: exit statuses, its JSON against an in-process run of the
// engine, the argument forms, the CSV file, the locale's separator and hostile texts.
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"
#include "input/ErrorText.h"
#include "input/TextToNumber.h"
#include "tests/cli/ProcessRunner.h"

namespace msapprox {
namespace {

using nlohmann::json;
using test::RunProcess;
using test::TProcessResult;

const test::TEnvironment kCLocale = {{"LC_ALL", "C"}};

TProcessResult Cli(const std::vector<std::string>& arguments,
                   const test::TEnvironment& environment = kCLocale) {
  return RunProcess(MSAPPROX_CLI_PATH, arguments, environment);
}

json ParseReport(const TProcessResult& run) {
  try {
    return json::parse(run.Out);
  } catch (const json::exception& error) {
    ADD_FAILURE() << "stdout is no single JSON object: " << error.what() << "\n" << run.Out;
    return json::object();
  }
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

const std::vector<std::string> kExample = {
    "--a=0", "--b=1", "--degree=5", "--segments=10", "--rule=trapezoid", "--json"};

struct TStatusCase {
  std::vector<std::string> arguments;
  int exitStatus;
  const char* status;
  const char* message;  // a part of the message; nullptr: the message is null
  bool runStarted;
};

TEST(CliStatus, ExitStatusStatusAndMessage) {
  const TStatusCase cases[] = {
      {kExample, 0, "ok", nullptr, true},
      {{"--a=-1", "--b=1", "--degree=4", "--segments=6", "--rule=simpson", "--json"},
       0,
       "ok",
       nullptr,
       true},
      {{"--rule=simpson", "--json"}, 1, "input-error", "Ошибка ввода данных", false},
      {{"--a=1", "--b=0", "--rule=simpson", "--json"},
       1,
       "input-error",
       "Ошибка ввода данных",
       false},
      {{"--a=0,5", "--b=1", "--rule=simpson", "--json"}, 1, "input-error", "Ошибка", false},
      {{"--a=0", "--b=1 ", "--rule=simpson", "--json"}, 1, "input-error", "Ошибка", false},
      {{"--a=0", "--b=1", "--degree=0", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 0",
       false},
      {{"--a=0", "--b=1", "--degree=501", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 501",
       false},
      {{"--a=0", "--b=1", "--degree=abc", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 0",
       false},
      {{"--a=0", "--b=1", "--segments=2001", "--rule=simpson", "--json"},
       1,
       "refused",
       "segment count 2001",
       false},
      {{"--a=0", "--b=1", "--segments=", "--rule=simpson", "--json"},
       1,
       "refused",
       "segment count 0",
       false},
      // A fault in the check's conversion: no run.
      {{"--a=1e4933", "--b=1", "--rule=simpson", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       false},
      {{"--a=0", "--b=1e4933", "--rule=simpson", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       false},
      // Faults during the run.
      {{"--a=0", "--b=1e6000", "--rule=simpson", "--json"},
       3,
       "fault",
       "Invalid floating point operation.",
       true},
      {{"--a=1", "--b=1", "--rule=trapezoid", "--json"},
       3,
       "fault",
       "Invalid floating point operation.",
       true},
      {{"--a=0", "--b=1e2000", "--degree=2", "--rule=trapezoid", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       true},
  };
  for (const TStatusCase& c : cases) {
    std::string where;
    for (const std::string& a : c.arguments) where += a + " ";
    const TProcessResult run = Cli(c.arguments);
    EXPECT_EQ(run.ExitStatus, c.exitStatus) << where << run.Err;
    const json report = ParseReport(run);
    EXPECT_EQ(report.value("status", ""), c.status) << where;
    if (c.message == nullptr) {
      EXPECT_TRUE(report["message"].is_null()) << where;
    } else {
      EXPECT_NE(report.value("message", "").find(c.message), std::string::npos)
          << where << report["message"];
    }
    EXPECT_EQ(report.contains("function_curve"), c.runStarted) << where;
  }
}

TEST(CliStatus, AcceptanceExample) {
  const json report = ParseReport(Cli(kExample));
  EXPECT_EQ(report["error_text"], "0.00289698993033475");
  EXPECT_EQ(report["degree"], 5);
  EXPECT_EQ(report["segments"], 10);
  EXPECT_EQ(report["function_curve"]["count"], 101);
  EXPECT_EQ(report["approximation_curve"]["count"], 1001);
  EXPECT_FALSE(report["function_curve"].contains("points"));
  EXPECT_EQ(report["coefficients"].size(), 6u);
}

TEST(CliStatus, SingleSegmentClearsTheErrorField) {
  const json report =
      ParseReport(Cli({"--a=0", "--b=1", "--segments=1", "--rule=simpson", "--json"}));
  EXPECT_EQ(report["status"], "ok");
  EXPECT_EQ(report["error_text"], "");
  EXPECT_TRUE(report["error_figure"].is_null());
  EXPECT_EQ(report["approximation_curve"]["count"], 101);
}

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

std::unique_ptr<TReference> RunInProcess(const char* a, const char* b, int n, int m, int rule) {
  auto reference = std::make_unique<TReference>();
  reference->state = std::make_unique<TApproximation>([rule] { return rule; }, reference->recorder);
  TApproximation& state = *reference->state;
  state.A = TextToReal(a).Value;
  state.B = TextToReal(b).Value;
  state.N = n;
  state.M = m;
  try {
    state.BuildGraphs();
  } catch (const FloatingPointFault&) {
    reference->faulted = true;
  }
  return reference;
}

std::uint64_t Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

bool SameExtended(Extended x, Extended y) {
  return std::memcmp(&x, &y, 10) == 0;
}

void ExpectSamePoints(const json& curve, const std::vector<std::pair<double, double>>& expected,
                      const std::string& where) {
  ASSERT_EQ(curve["count"], expected.size()) << where;
  ASSERT_EQ(curve["points"].size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const json& point = curve["points"][i];
    ASSERT_EQ(Bits(point[0].get<double>()), Bits(expected[i].first)) << where << " point " << i;
    ASSERT_EQ(Bits(point[1].get<double>()), Bits(expected[i].second)) << where << " point " << i;
  }
}

TEST(CliJson, ReportsExactlyWhatTheRunProduced) {
  struct {
    const char* a;
    const char* b;
    int n, m, rule;
  } cases[] = {
      {"0", "1", 5, 10, 0},       {"-1", "2", 7, 6, 1},
      {"-0.75", "0.5", 12, 3, 0}, {"0", "1e2000", 2, 1, 0},  // overflow after one function point
      {"1", "1", 3, 2, 1},  // 0/0 in the solve, the function curve complete
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.a) + ".." + c.b + " N=" + std::to_string(c.n) +
                              " M=" + std::to_string(c.m) + " rule " + std::to_string(c.rule);
    const json report = ParseReport(
        Cli({std::string("--a=") + c.a, std::string("--b=") + c.b,
             "--degree=" + std::to_string(c.n), "--segments=" + std::to_string(c.m),
             c.rule == 0 ? "--rule=trapezoid" : "--rule=simpson", "--json", "--points"}));
    const auto reference = RunInProcess(c.a, c.b, c.n, c.m, c.rule);
    const TRecorder& recorder = reference->recorder;

    EXPECT_EQ(report["status"], reference->faulted ? "fault" : "ok") << where;
    ExpectSamePoints(report["function_curve"], recorder.points[0], where);
    ExpectSamePoints(report["approximation_curve"], recorder.points[1], where);
    if (recorder.points[1].empty()) {
      EXPECT_TRUE(report["coefficients"].is_null()) << where;
    } else {
      ASSERT_EQ(report["coefficients"].size(), static_cast<std::size_t>(c.n + 1)) << where;
      for (int i = 0; i <= c.n; ++i) {
        const std::string hex = report["coefficients"][i];
        EXPECT_TRUE(SameExtended(std::strtold(hex.c_str(), nullptr), reference->state->Coef[i]))
            << where << " Coef[" << i << "] " << hex;
      }
    }
    if (recorder.figure) {
      const std::string hex = report["error_figure"];
      EXPECT_TRUE(SameExtended(std::strtold(hex.c_str(), nullptr), *recorder.figure)) << where;
      EXPECT_EQ(report["error_text"], ErrorText(*recorder.figure, '.')) << where;
    } else {
      EXPECT_TRUE(report["error_figure"].is_null()) << where;
      EXPECT_TRUE(report["error_text"].is_null()) << where;
    }
  }
}

TEST(CliArguments, SeparateAndJoinedValuesAgree) {
  const std::vector<std::string> tail = {"--degree", "3",       "--segments", "4",
                                         "--rule",   "simpson", "--json"};
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
      {{"--a=-1", "--b=1"}, {"--a", "-1", "--b", "1"}},
      {{"--a=-.5", "--b=-1e-1"}, {"--a", "-.5", "--b", "-1e-1"}},
      {{"--a=-1e3", "--b=1E+3"}, {"--b", "1E+3", "--a", "-1e3"}},
  };
  for (const auto& [joined, separate] : pairs) {
    const TProcessResult first = Cli(With(joined, tail));
    const TProcessResult second = Cli(With(separate, tail));
    EXPECT_EQ(first.ExitStatus, 0) << joined[0] << first.Err;
    EXPECT_EQ(ParseReport(first)["status"], "ok") << joined[0];
    EXPECT_EQ(first.Out, second.Out) << joined[0];
  }
}

TEST(CliArguments, EqualsWithNothingIsAnEmptyText) {
  // "--a=" must not take the next argument as its value.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--a=", "--rule=simpson", "--b=1", "--json"},
        std::vector<std::string>{"--b=1", "--rule=simpson", "--json", "--a="}}) {
    const TProcessResult run = Cli(arguments);
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_EQ(ParseReport(run)["status"], "input-error");
  }
  const TProcessResult emptyDegree =
      Cli({"--a=0", "--b=1", "--degree=", "--rule=trapezoid", "--json"});
  EXPECT_EQ(ParseReport(emptyDegree)["message"],
            "The degree 0 is refused: it must lie between 1 and 500.");
}

TEST(CliArguments, UsageErrorsExitWithTwoAndNoReport) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--a=0", "--b=1", "--json"},  // no rule
      {"--rule=midpoint"},
      {"--rule=simpson", "--bogus"},
      {"--rule=simpson", "stray"},
      {"--rule=simpson", "--a"},
      {"--rule=simpson", "--points"},  // --points needs --json
      {"--rule=simpson", "--a=1", "--a=2"},
      // An option where the CSV file's name should be, and a name that looks like one.
      {"--rule=simpson", "--csv", "--json"},
      {"--rule=simpson", "--json", "--csv", "--points"},
      {"--rule=simpson", "--csv=-x"},
      // Standard output cannot take the CSV and the JSON report.
      {"--rule=simpson", "--json", "--csv", "-"},
  };
  for (const auto& arguments : cases) {
    const TProcessResult run = Cli(arguments);
    EXPECT_EQ(run.ExitStatus, 2) << (arguments.empty() ? "(none)" : arguments.back());
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(run.Err.empty());
  }
  for (const char* name : {"--json", "--points", "-x"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST(CliArguments, HelpAndVersion) {
  const TProcessResult help = Cli({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_NE(help.Out.find("--rule"), std::string::npos);
  EXPECT_NE(help.Out.find("Exit status"), std::string::npos);
  const TProcessResult version = Cli({"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Out.rfind("msapprox-cli ", 0), 0u) << version.Out;
}

TEST(CliSummary, HumanReadable) {
  std::vector<std::string> arguments(kExample.begin(), kExample.end() - 1);  // without --json
  const TProcessResult ok = Cli(arguments);
  EXPECT_EQ(ok.ExitStatus, 0);
  EXPECT_NE(ok.Out.find("status: ok"), std::string::npos) << ok.Out;
  EXPECT_NE(ok.Out.find("error text: 0.00289698993033475"), std::string::npos) << ok.Out;
  EXPECT_NE(ok.Out.find("approximation curve: 1001 points"), std::string::npos) << ok.Out;
  const TProcessResult fault = Cli({"--a=0", "--b=1e2000", "--degree=2", "--rule=trapezoid"});
  EXPECT_EQ(fault.ExitStatus, 3);
  EXPECT_NE(fault.Out.find("message: Floating point overflow."), std::string::npos) << fault.Out;
  EXPECT_NE(fault.Out.find("function curve: 1 points"), std::string::npos) << fault.Out;
  // The input-error text, as UTF-8 bytes on every system (a Windows console is switched to UTF-8
  // to show them).
  const TProcessResult input = Cli({"--a=1", "--b=0", "--rule=simpson"});
  EXPECT_EQ(input.ExitStatus, 1);
  EXPECT_NE(input.Out.find("message: \xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
                           "\xD0\xB2\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0 "
                           "\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD1\x85\n"),
            std::string::npos)
      << input.Out;
}

// A path as the program takes it on its command line and names it in messages: UTF-8 text.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class CliCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("msapprox-csv-") + info->name() + "-" +
               std::to_string(std::hash<std::string>{}(MSAPPROX_CLI_PATH) % 100000));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(Utf8(entry.path().filename()));
    return names;
  }
  std::vector<std::string> FolderEntries() const { return Entries(folder_); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

TEST_F(CliCsv, WritesBothCurvesAsInTheJson) {
  const std::filesystem::path file = folder_ / "curves.csv";
  const TProcessResult run = Cli(With(kExample, {"--points", "--csv", file.string()}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const json report = ParseReport(run);
  std::istringstream csv(Read(file));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "curve,x,y");
  const std::pair<const char*, const json*> curves[] = {
      {"function", &report["function_curve"]["points"]},
      {"approximation", &report["approximation_curve"]["points"]}};
  for (const auto& [name, points] : curves) {
    for (const json& point : *points) {
      ASSERT_TRUE(std::getline(csv, line));
      const std::size_t first = line.find(',');
      const std::size_t second = line.find(',', first + 1);
      ASSERT_EQ(line.substr(0, first), name);
      EXPECT_EQ(Bits(std::strtod(line.substr(first + 1, second - first - 1).c_str(), nullptr)),
                Bits(point[0].get<double>()))
          << line;
      EXPECT_EQ(Bits(std::strtod(line.substr(second + 1).c_str(), nullptr)),
                Bits(point[1].get<double>()))
          << line;
    }
  }
  EXPECT_FALSE(std::getline(csv, line)) << line;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"curves.csv"});  // no temporary file left
}

TEST_F(CliCsv, UnwritableTargetIsAUsageErrorWithItsReason) {
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder_ / "missing" / "curves.csv", "No such file or directory"},
      {folder_ / std::filesystem::path(u8"нет") / std::filesystem::path(u8"точки.csv"),
       "No such file or directory"},
      {folder_, "Is a directory"}};
  for (const auto& [target, reason] : cases) {
    const TProcessResult run = Cli(With(kExample, {"--csv=" + Utf8(target)}));
    EXPECT_EQ(run.ExitStatus, 2) << Utf8(target);
    EXPECT_EQ(run.Out, "");
    // One line, ended as the system's error stream ends it, the name in UTF-8 as it was given.
    const std::string line = run.Err.substr(0, run.Err.find_last_not_of("\r\n") + 1);
    EXPECT_EQ(line, "msapprox-cli: cannot write " + Utf8(target) + ": " + reason);
  }
  EXPECT_TRUE(FolderEntries().empty());
}

// A Cyrillic name in a Cyrillic folder reaches the program intact (on Windows through its UTF-16
// command line, which the ANSI one turned into question marks) and names the file it writes.
TEST_F(CliCsv, CyrillicNameInACyrillicFolder) {
  const std::vector<std::string> summary(kExample.begin(), kExample.end() - 1);
  const std::filesystem::path folder = folder_ / std::filesystem::path(u8"папка");
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // Wine names its files in the charset of the Unix locale, which LC_ALL=C gives no letters for.
  if (made) GTEST_SKIP() << "no Cyrillic file names here (" << made.message() << ")";
  const std::filesystem::path file = folder / std::filesystem::path(u8"точки.csv");
  const TProcessResult run = Cli(With(summary, {"--csv", Utf8(file)}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(Read(file), Cli(With(summary, {"--csv", "-"})).Out);
  // "точки.csv" in UTF-8, byte by byte.
  EXPECT_EQ(Entries(folder),
            std::vector<std::string>{"\xD1\x82\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB8.csv"});
}

// The CSV on standard output: alone with "-" (the summary goes to stderr), before the JSON
// report through /dev/stdout, which is written into rather than replaced.
TEST_F(CliCsv, StandardOutput) {
  const std::filesystem::path file = folder_ / "curves.csv";
  const std::vector<std::string> summary(kExample.begin(), kExample.end() - 1);
  ASSERT_EQ(Cli(With(summary, {"--csv", file.string()})).ExitStatus, 0);
  const std::string csv = Read(file);

  const TProcessResult dash = Cli(With(summary, {"--csv", "-"}));
  EXPECT_EQ(dash.ExitStatus, 0) << dash.Err;
  EXPECT_EQ(dash.Out, csv);
  EXPECT_NE(dash.Err.find("status: ok"), std::string::npos) << dash.Err;
#ifndef _WIN32
  const TProcessResult json = Cli(kExample);
  const TProcessResult both = Cli(With(kExample, {"--csv", "/dev/stdout"}));
  EXPECT_EQ(both.ExitStatus, 0) << both.Err;
  EXPECT_EQ(both.Out, csv + json.Out);
#endif
}

TEST_F(CliCsv, NoRunLeavesAnExistingFileAlone) {
  const std::filesystem::path file = folder_ / "curves.csv";
  std::ofstream(file, std::ios::binary) << "old\n";
  const TProcessResult run = Cli({"--a=1", "--b=0", "--rule=simpson", "--csv", file.string()});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(Read(file), "old\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"curves.csv"});
}

// The points as the command line wrote them when it built one JSON tree of the whole report, and
// the CSV as it wrote it number by number with that tree's formatting: the same bytes.
TEST_F(CliCsv, PointsAreWrittenAsTheJsonTreeWroteThem) {
  const struct {
    const char* a;
    const char* b;
    int n, m, rule;
  } cases[] = {
      {"0", "1", 5, 10, 0},     {"-1", "2", 40, 300, 1},
      {"-1", "1", 5, 2000, 1},   // 200,001 points: formatted in pieces on machines with 4+ cores
      {"0", "1e2000", 2, 1, 0},  // overflow after one function point
      {"1", "1", 3, 2, 1},       // 0/0 in the solve, the function curve complete
  };
  const std::filesystem::path file = folder_ / "curves.csv";
  for (const auto& c : cases) {
    const std::vector<std::string> arguments = {std::string("--a=") + c.a,
                                                std::string("--b=") + c.b,
                                                "--degree=" + std::to_string(c.n),
                                                "--segments=" + std::to_string(c.m),
                                                c.rule == 0 ? "--rule=trapezoid" : "--rule=simpson",
                                                "--json"};
    const std::string where = arguments[0] + " " + arguments[1];
    const auto reference = RunInProcess(c.a, c.b, c.n, c.m, c.rule);

    nlohmann::ordered_json tree = nlohmann::ordered_json::parse(Cli(arguments).Out);
    const char* curves[2] = {"function_curve", "approximation_curve"};
    std::string csv = "curve,x,y\n";
    for (int curve = 0; curve < 2; ++curve) {
      nlohmann::ordered_json points = nlohmann::ordered_json::array();
      for (const auto& [x, y] : reference->recorder.points[curve]) {
        points.push_back({x, y});
        csv += (curve == 0 ? "function," : "approximation,") + json(x).dump() + "," +
               json(y).dump() + "\n";
      }
      tree[curves[curve]]["points"] = std::move(points);
    }
    const TProcessResult run = Cli(With(arguments, {"--points", "--csv", file.string()}));
    EXPECT_EQ(run.Out, tree.dump(-1, ' ', false, json::error_handler_t::replace) + "\n") << where;
    EXPECT_EQ(Read(file), csv) << where;
  }
}

#ifndef _WIN32
// SIGTERM and SIGINT at points of a heavy run: the CSV file is there whole or not at all, and
// nothing else is left in its folder.
TEST_F(CliCsv, SignalsLeaveNoTemporaryFile) {
  const std::filesystem::path file = folder_ / "curves.csv";
  const std::vector<std::string> arguments = {
      MSAPPROX_CLI_PATH, "--a=-1",         "--b=1", "--degree=500",
      "--segments=2000", "--rule=simpson", "--csv", file.string()};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (const int delayMs : {20, 60, 120, 200}) {
    for (const int signal : {SIGTERM, SIGINT}) {
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
      posix_spawn_file_actions_destroy(&actions);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      kill(pid, signal);
      int status = 0;
      waitpid(pid, &status, 0);
      const std::vector<std::string> entries = FolderEntries();
      EXPECT_TRUE(entries.empty() || entries == std::vector<std::string>{"curves.csv"})
          << entries.size() << " entries, the first " << entries[0] << ", after " << delayMs
          << " ms";
      std::filesystem::remove(file);
    }
  }
}

// A report that cannot reach standard output (here a full device) ends the command with status 2
// and the reason, whatever the run's own outcome, instead of 0 with nothing delivered.
TEST(CliStandardOutput, LostReportIsAFailure) {
  const std::vector<std::string> summary(kExample.begin(), kExample.end() - 1);
  const std::vector<std::string> cases[] = {
      kExample,                                              // completed run, JSON
      summary,                                               // completed run, summary
      With(kExample, {"--points"}),                          // the streamed points
      {"--a=x", "--b=1", "--rule=trapezoid"},                // input error (status 1)
      {"--a=0", "--b=0", "--rule=simpson", "--json"},        // fault (status 3)
      {"--a=0", "--b=1", "--sweep=1..3", "--rule=simpson"},  // the sweep's table
      {"--help"}};
  for (const std::vector<std::string>& arguments : cases) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" > /dev/full", MSAPPROX_CLI_PATH};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    const TProcessResult run = RunProcess("/bin/sh", shell);
    EXPECT_EQ(run.ExitStatus, 2) << arguments[0] << " " << run.Err;
    EXPECT_NE(run.Err.find("msapprox-cli: cannot write standard output: No space left on device\n"),
              std::string::npos)
        << arguments[0] << " " << run.Err;
  }
}
#endif

TEST(CliHostileInput, AnyBytesGiveAVerdict) {
  const std::string manyOnes(20000, '1');
  const struct {
    std::vector<std::string> arguments;
    int exitStatus;
    const char* status;
  } cases[] = {
      {{"--a=\x01", "--b=1"}, 1, "input-error"},
      {{"--a=1\n", "--b=2"}, 1, "input-error"},
      {{"--a=\xff\xfe", "--b=\xc3\x28"}, 1, "input-error"},
      {{"--a=0", "--b=1", "--degree=\x7f"}, 1, "refused"},
      {{"--a=0", "--b=1", "--degree=" + std::string(20000, '9')}, 1, "refused"},
      {{"--a=" + manyOnes, "--b=1"}, 3, "fault"},
      {{"--a=0." + std::string(20000, '0') + "1", "--b=1"}, 0, "ok"},
      {{"--a=-" + std::string(4000, '1') + "e-4000", "--b=0"}, 0, "ok"},
  };
  for (const auto& c : cases) {
    const TProcessResult run = Cli(With(c.arguments, {"--rule=trapezoid", "--json"}));
    EXPECT_EQ(run.ExitStatus, c.exitStatus) << c.arguments[0].substr(0, 12) << run.Err;
    EXPECT_EQ(ParseReport(run).value("status", ""), c.status) << c.arguments[0].substr(0, 12);
  }
}

#ifndef _WIN32
// A locale with a decimal comma, compiled into a private folder (no system locale is needed).
TEST(CliLocale, ErrorTextUsesTheLocalesSeparator) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "msapprox-cli-test-locales";
  std::filesystem::create_directories(folder);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8"))
    GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 (Debian package locales)";
  const test::TEnvironment german = {{"LOCPATH", folder.string()}, {"LC_ALL", "de_DE.UTF-8"}};

  EXPECT_EQ(ParseReport(Cli(kExample, german))["error_text"], "0,00289698993033475");
  EXPECT_EQ(ParseReport(Cli(kExample, kCLocale))["error_text"], "0.00289698993033475");
  // The interval texts still take only a point.
  EXPECT_EQ(ParseReport(Cli({"--a=0,5", "--b=1", "--rule=simpson", "--json"}, german))["status"],
            "input-error");
  // The JSON numbers are untouched by the locale.
  const std::vector<std::string> points = With(kExample, {"--points"});
  EXPECT_EQ(ParseReport(Cli(points, german))["function_curve"],
            ParseReport(Cli(points, kCLocale))["function_curve"]);
}
#endif

}  // namespace
}  // namespace msapprox
