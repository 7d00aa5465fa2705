// msapprox-cli writing its CSV into a FIFO as command-line programs do: it waits for a reader that
// comes late, which then gets the whole file, and a reader that leaves early ends it by SIGPIPE
// (status 141 in the shell). The window's saves differ on both counts (tests/ui/qt/mainform).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;

#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using namespace test;

class CliFifo : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: the same test may run at once in another locale.
    folder_ =
        std::filesystem::temp_directory_path() / (std::string("msapprox-fifo-") + info->name() +
                                                  "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    fifo_ = folder_ / "curves.csv";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Starts msapprox-cli with its standard streams on /dev/null and SIGPIPE as a shell leaves it,
  // whatever this process does with it.
  static pid_t Start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(MSAPPROX_CLI_PATH)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
  }
  // The exit status as a shell gives it: 128 + the signal that ended the program.
  static int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::filesystem::path folder_, fifo_;
};

const std::vector<std::string> kRun = {"--a=-1", "--b=1", "--degree=6", "--segments=200",
                                       "--rule=simpson"};

TEST_F(CliFifo, WaitsForAReaderThatComesLate) {
  std::vector<std::string> arguments = kRun;
  arguments.insert(arguments.end(), {"--csv", fifo_.string()});
  const pid_t pid = Start(arguments);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "msapprox-cli ended without a reader";

  std::ifstream in(fifo_, std::ios::binary);
  const std::string received{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(Wait(pid), 0);
  // The same run into a regular file.
  const std::filesystem::path file = folder_ / "file.csv";
  arguments.back() = file.string();
  ASSERT_EQ(Cli(arguments).ExitStatus, 0);
  std::ifstream written(file, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(written), {}};
  EXPECT_GT(expected.size(), std::size_t{1} << 16);  // more than the FIFO holds
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected);
}

// The heaviest run's points, megabytes, to a reader that takes 100 bytes.
TEST_F(CliFifo, ReaderThatLeavesEndsItBySigpipe) {
  const pid_t pid = Start({"--a=-1", "--b=1", "--degree=6", "--segments=2000", "--rule=simpson",
                           "--csv", fifo_.string()});
  ASSERT_GT(pid, 0);
  {
    std::ifstream in(fifo_, std::ios::binary);
    char first[100];
    EXPECT_TRUE(in.read(first, sizeof first));
    EXPECT_EQ(std::string(first, 10), "curve,x,y\n");
  }
  EXPECT_EQ(Wait(pid), 128 + SIGPIPE);
}

}  // namespace
}  // namespace msapprox
