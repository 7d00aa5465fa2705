// msapprox-cli under the system's limits: where a limit of processes (prlimit --nproc) or of
// address space (prlimit --as) refuses some of the threads it asks for, it runs on those it gets,
// with the output of one thread, byte for byte, and says nothing of it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using namespace test;

namespace fs = std::filesystem;

const std::vector<std::string> kHeaviest = {"--a=-1",          "--b=1",          "--degree=500",
                                            "--segments=2000", "--rule=simpson", "--json"};
const std::vector<std::string> kSweep = {"--a=-1", "--b=1", "--sweep=1..500", "--segments=2000",
                                         "--rule=simpson"};

class CliLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"/usr/bin/prlimit", "/usr/bin/setpriv"})
      if (access(tool, X_OK) != 0)
        GTEST_SKIP() << tool << " is missing (Debian package util-linux)";
    // A copy of the program that any user may run, whatever the folders above the build allow.
    folder_ = fs::temp_directory_path() / ("msapprox-limits-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    program_ = folder_ / "msapprox-cli";
    fs::copy_file(MSAPPROX_CLI_PATH, program_);
    fs::permissions(folder_, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(program_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // The output of one thread, without any limit.
  TProcessResult OneThread(const std::vector<std::string>& arguments) const {
    return RunProcess(program_.string(), arguments, {{"LC_ALL", "C"}, {"MSAPPROX_THREADS", "1"}});
  }
  // Under `limit` (a prlimit option), as `user` when one is given (setpriv).
  TProcessResult Limited(const std::vector<std::string>& arguments, const std::string& limit,
                         const std::string& threads, const std::string& user = "") const {
    std::vector<std::string> command;
    if (!user.empty())
      command = {"--reuid=" + user, "--regid=" + user, "--clear-groups", "/usr/bin/prlimit"};
    command.insert(command.end(), {limit, program_.string()});
    command.insert(command.end(), arguments.begin(), arguments.end());
    TEnvironment environment = {{"LC_ALL", "C"}, {"MSAPPROX_THREADS", threads}};
    // LeakSanitizer's check at the end starts a thread of its own, which the limit refuses.
    if (const char* options = std::getenv("ASAN_OPTIONS"))
      environment.push_back({"ASAN_OPTIONS", std::string(options) + ":detect_leaks=0"});
    return RunProcess(user.empty() ? "/usr/bin/prlimit" : "/usr/bin/setpriv", command, environment);
  }

  fs::path folder_;
  fs::path program_;
};

// The limit of processes counts the threads of every process of a user: a user of its own, with
// no other process, makes the count the program's alone.
TEST_F(CliLimits, RefusedThreadsGiveTheOutputOfOne) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only root can run the program as a user of its own, whose threads alone "
                    "the limit of processes then counts";
  const std::string user = std::to_string(3000000000u + static_cast<unsigned>(getpid()));
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* nproc;
    const char* threads;
  } cases[] = {
      {"3 workers of the 7 asked for", With(kHeaviest, {"--points"}), "--nproc=4", "8"},
      {"no worker at all", With(kHeaviest, {"--points", "--diagnostics"}), "--nproc=1", "16"},
      {"the sweep on 2 threads of 8", kSweep, "--nproc=2", "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TProcessResult want = OneThread(c.arguments);
    ASSERT_EQ(want.ExitStatus, 0) << want.Err;
    const TProcessResult got = Limited(c.arguments, c.nproc, c.threads, user);
    EXPECT_EQ(got.ExitStatus, 0);
    EXPECT_EQ(got.Err, "");
    EXPECT_TRUE(got.Out == want.Out) << got.Out.size() << " bytes against " << want.Out.size();
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kShadowMemory = true;
#elif defined(__has_feature)
constexpr bool kShadowMemory = __has_feature(address_sanitizer);
#else
constexpr bool kShadowMemory = false;
#endif

// 64 threads of the usual 8 MiB stacks would take 512 MB of a 400 MB address space.
TEST_F(CliLimits, AddressSpaceLimitGivesTheOutputOfOne) {
  if (kShadowMemory)
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes terabytes of address space, which no "
                    "limit of 400 MB leaves the program";
  const std::string limit = "--as=400000000";
  const TProcessResult small =
      Limited({"--a=0", "--b=1", "--degree=1", "--segments=1", "--rule=simpson"}, limit, "1");
  if (small.ExitStatus != 0)
    GTEST_SKIP() << "even a run on one thread fails in 400 MB of address space here: " << small.Err;
  for (const std::vector<std::string>& arguments : {With(kHeaviest, {"--points"}), kSweep}) {
    const TProcessResult want = OneThread(arguments);
    ASSERT_EQ(want.ExitStatus, 0) << want.Err;
    const TProcessResult got = Limited(arguments, limit, "64");
    EXPECT_EQ(got.ExitStatus, 0) << arguments[2] << " " << got.Err;
    EXPECT_TRUE(got.Out == want.Out) << arguments[2];
  }
}

}  // namespace
}  // namespace msapprox
