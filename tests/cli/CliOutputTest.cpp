// Where msapprox-cli's output goes: the CSV file written the careful way (new, replaced,
// unwritable, Cyrillic names, no temporary file left by a signal), the CSV on standard output,
// the coefficients' CSV, and a report lost on standard output.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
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

#include "tests/LocaleNumbers.h"
#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using nlohmann::json;
using namespace test;

class CliCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: the same test may run at once in another locale, and so may
    // the suites of other builds on the machine.
    folder_ =
        std::filesystem::temp_directory_path() / (std::string("msapprox-csv-") + info->name() +
                                                  "-" + std::to_string(std::random_device{}()));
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
      EXPECT_EQ(Bits(ReadDouble(line.substr(first + 1, second - first - 1))),
                Bits(point[0].get<double>()))
          << line;
      EXPECT_EQ(Bits(ReadDouble(line.substr(second + 1))), Bits(point[1].get<double>())) << line;
    }
  }
  EXPECT_FALSE(std::getline(csv, line)) << line;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"curves.csv"});  // no temporary file left
}

// The coefficients as the details window saves them: their hexadecimal strings those of the JSON
// report, their 20 digits within half a unit of the last; header only for a run that solved
// nothing; no file without a run.
TEST_F(CliCsv, CoefficientsAsTheDetailsWindowSavesThem) {
  const std::filesystem::path file = folder_ / "coefficients.csv";
  const TProcessResult run = Cli(With(kExample, {"--coefficients-csv", file.string()}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const json report = ParseReport(run);
  std::istringstream csv(Read(file));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "index,coefficient,decimal");
  for (std::size_t i = 0; i < report["coefficients"].size(); ++i) {
    ASSERT_TRUE(std::getline(csv, line));
    const std::string hex = report["coefficients"][i];
    const std::string start = std::to_string(i) + "," + hex + ",";
    ASSERT_EQ(line.rfind(start, 0), 0u) << line;
    std::string decimal = line.substr(start.size());
    for (char& c : decimal) c = c == 'E' ? 'e' : c;
    const long double exact = ReadLongDouble(hex);
    EXPECT_LE(std::fabs(ReadLongDouble(decimal) - exact), 5e-20L * std::fabs(exact)) << line;
  }
  EXPECT_FALSE(std::getline(csv, line)) << line;
  // "-": the same bytes on standard output, the summary on stderr.
  const std::vector<std::string> summary(kExample.begin(), kExample.end() - 1);
  const TProcessResult dash = Cli(With(summary, {"--coefficients-csv", "-"}));
  EXPECT_EQ(dash.Out, Read(file));
  EXPECT_NE(dash.Err.find("status: ok"), std::string::npos) << dash.Err;

  const TProcessResult unsolved =
      Cli({"--a=1", "--b=1", "--degree=3", "--rule=simpson", "--coefficients-csv", "-"});
  EXPECT_EQ(unsolved.ExitStatus, 3);
  EXPECT_EQ(unsolved.Out, "index,coefficient,decimal\n");
  std::filesystem::remove(file);
  EXPECT_EQ(
      Cli({"--a=2", "--b=1", "--rule=simpson", "--coefficients-csv", file.string()}).ExitStatus, 1);
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(CliCsv, UnwritableTargetIsAUsageErrorWithItsReason) {
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder_ / "missing" / "curves.csv", "No such file or directory"},
      {folder_ / std::filesystem::path(u8"нет") / std::filesystem::path(u8"точки.csv"),
       "No such file or directory"},
      {folder_, "Is a directory"}};
  for (const auto& [target, reason] : cases) {
    const TProcessResult run = Cli(With(kExample, {"--csv=" + Utf8(target)}), kCLocale);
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
    // The reason is the C library's text, in the test's locale as in the program's.
    const std::string reason = std::make_error_code(std::errc::no_space_on_device).message();
    EXPECT_NE(run.Err.find("msapprox-cli: cannot write standard output: " + reason + "\n"),
              std::string::npos)
        << arguments[0] << " " << run.Err;
  }
}
#endif

}  // namespace
}  // namespace msapprox
