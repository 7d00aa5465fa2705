// The careful file writer on real files: what a replaced, a new, a linked and a special target
// end up holding, what is left in their folders, the reasons of failures, and names in UTF-8.
// The reasons are the C library's texts of the errors, in the locale the test runs under.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "report/OutputFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace msapprox {
namespace {

namespace fs = std::filesystem;

// A path as the writer takes it and names it in failures: UTF-8 text.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// The reason a failure names: the C library's text of the error, in the process's locale
// ("No such file or directory" under C, "Нет такого файла или каталога" under ru_RU.UTF-8).
std::string Reason(std::errc code) {
  return std::make_error_code(code).message();
}

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: the suites of other builds on the machine may run at once.
    folder_ = fs::temp_directory_path() / (std::string("msapprox-output-") + info->name() + "-" +
                                           std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  // Opens, writes and commits; the failure's text, or "" on success.
  static std::string Write(const fs::path& path, const std::string& content,
                           bool allowUnnamed = true) {
    std::string error;
    const auto file = TOutputFile::Open(Utf8(path), error, {.AllowUnnamedTemporary = allowUnnamed});
    if (!file) return error;
    file->Stream() << content;
    if (!file->Commit(error)) return error;
    return "";
  }

  fs::path folder_;
};

// A large content, so that it takes many writes.
const std::string kContent = std::string(3 << 20, 'x') + "end\n";

TEST_F(OutputFileTest, WritesNewAndExistingFilesWhole) {
  for (const bool unnamed : {true, false}) {
    // A name of 250 bytes leaves no room for a temporary name built on it.
    for (const std::string& name : {std::string("curves.csv"), std::string(250, 'n')}) {
      const fs::path target = folder_ / name;
      ASSERT_EQ(Write(target, "first\n", unnamed), "") << name.size() << " unnamed " << unnamed;
      EXPECT_EQ(Read(target), "first\n");
      ASSERT_EQ(Write(target, kContent, unnamed), "");
      EXPECT_EQ(Read(target), kContent);
      EXPECT_EQ(Entries(folder_), std::vector<std::string>{name}) << "unnamed " << unnamed;
      fs::remove(target);
    }
  }
}

TEST_F(OutputFileTest, WithoutCommitTheTargetStaysAsItWas) {
  const fs::path target = folder_ / "curves.csv";
  Put(target, "old\n");
  for (const bool unnamed : {true, false}) {
    std::string error;
    {
      const auto file =
          TOutputFile::Open(target.string(), error, {.AllowUnnamedTemporary = unnamed});
      ASSERT_TRUE(file) << error;
      file->Stream() << kContent;
    }
    EXPECT_EQ(Read(target), "old\n");
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"curves.csv"}) << "unnamed " << unnamed;
  }
}

TEST_F(OutputFileTest, FailuresNameTheirReason) {
  fs::create_directories(folder_ / "sub");
  const struct {
    fs::path target;
    std::errc code;
  } cases[] = {
      {folder_ / "missing" / "curves.csv", std::errc::no_such_file_or_directory},
      {folder_ / "sub", std::errc::is_a_directory},
      {folder_ / "sub" / "", std::errc::is_a_directory},
      {folder_ / "sub" / "..", std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    for (const bool unnamed : {true, false}) {
      EXPECT_EQ(Write(c.target, "x", unnamed),
                "cannot write " + c.target.string() + ": " + Reason(c.code));
    }
    // The same failure in its parts, for a window to word.
    TWriteFailure failure;
    EXPECT_EQ(TOutputFile::Open(c.target.string(), failure), nullptr);
    EXPECT_EQ(failure.Path, c.target.string());
    EXPECT_EQ(failure.Code, c.code) << c.target;
  }
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"sub"});
  EXPECT_TRUE(Entries(folder_ / "sub").empty());
}

// Cyrillic names reach the file system as the letters they spell (on Windows as UTF-16, not
// through the ANSI code page, where they failed as "Invalid name"), and failures give them back
// as they were given.
TEST_F(OutputFileTest, TakesNamesInUtf8) {
  const fs::path folder = folder_ / fs::path(u8"папка");
  std::error_code made;
  fs::create_directories(folder, made);
  // Wine names its files in the charset of the Unix locale, which LC_ALL=C gives no letters for.
  if (made) GTEST_SKIP() << "no Cyrillic file names here (" << made.message() << ")";
  const fs::path target = folder / fs::path(u8"точки.csv");
  for (const bool unnamed : {true, false}) {
    ASSERT_EQ(Write(target, "first\n", unnamed), "") << "unnamed " << unnamed;
    ASSERT_EQ(Write(target, "second\n", unnamed), "");
    EXPECT_EQ(Read(target), "second\n");
    // "точки.csv" in UTF-8, byte by byte.
    EXPECT_EQ(Entries(folder),
              std::vector<std::string>{"\xD1\x82\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB8.csv"});
  }
  const fs::path missing = folder_ / fs::path(u8"нет") / fs::path(u8"точки.csv");
  EXPECT_EQ(Write(missing, "x"),
            "cannot write " + Utf8(missing) + ": " + Reason(std::errc::no_such_file_or_directory));
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"});
}

#ifdef _WIN32
// Windows names files in UTF-16, which bytes that are no UTF-8 do not spell: refused, and no
// file made (on POSIX such bytes are a name like any other).
TEST_F(OutputFileTest, RefusesBytesThatAreNoUtf8) {
  const std::string target = Utf8(folder_) + "\\\xff\xfe.csv";
  std::string error;
  EXPECT_EQ(TOutputFile::Open(target, error), nullptr);
  // The C library's words for it ("Illegal byte sequence"; Wine has glibc's).
  EXPECT_EQ(error, "cannot write " + target + ": " +
                       std::make_error_code(std::errc::illegal_byte_sequence).message());
  EXPECT_TRUE(Entries(folder_).empty());
}
#else

TEST_F(OutputFileTest, KeepsPermissionBits) {
  const fs::path target = folder_ / "curves.csv";
  for (const bool unnamed : {true, false}) {
    for (const mode_t mode : {0600, 0640, 0755, 0604}) {
      Put(target, "old\n");
      ASSERT_EQ(chmod(target.c_str(), mode), 0);
      ASSERT_EQ(Write(target, "new\n", unnamed), "");
      struct stat info {};
      ASSERT_EQ(stat(target.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode << " unnamed " << unnamed;
      EXPECT_EQ(Read(target), "new\n");
    }
    // A new file gets what the umask leaves of 0666.
    fs::remove(target);
    const mode_t mask = umask(027);
    ASSERT_EQ(Write(target, "new\n", unnamed), "");
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "unnamed " << unnamed;
    fs::remove(target);
  }
}

TEST_F(OutputFileTest, FollowsSymbolicLinks) {
  const fs::path real = folder_ / "real";
  const fs::path links = folder_ / "links";
  fs::create_directories(real);
  fs::create_directories(links);
  Put(real / "target.csv", "old\n");
  fs::create_symlink("../real/target.csv", links / "first");  // relative to its folder
  fs::create_symlink(links / "first", folder_ / "second");    // a chain
  fs::create_symlink("../real/absent.csv", links / "dangling");
  for (const bool unnamed : {true, false}) {
    ASSERT_EQ(Write(folder_ / "second", "through two links\n", unnamed), "");
    EXPECT_EQ(Read(real / "target.csv"), "through two links\n");
    EXPECT_TRUE(fs::is_symlink(folder_ / "second"));
    EXPECT_TRUE(fs::is_symlink(links / "first"));
    ASSERT_EQ(Write(links / "dangling", "made\n", unnamed), "");
    EXPECT_EQ(Read(real / "absent.csv"), "made\n");
    EXPECT_EQ(Entries(real), (std::vector<std::string>{"absent.csv", "target.csv"}));
    EXPECT_EQ(Entries(links), (std::vector<std::string>{"dangling", "first"}));
    fs::remove(real / "absent.csv");
  }
  fs::create_symlink("loop", folder_ / "loop");
  EXPECT_EQ(Write(folder_ / "loop", "x"), "cannot write " + (folder_ / "loop").string() + ": " +
                                              Reason(std::errc::too_many_symbolic_link_levels));
}

TEST_F(OutputFileTest, WritesIntoFifosDevicesAndOpenDescriptors) {
  // A FIFO: its reader gets the content, and it stays a FIFO.
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = Read(fifo); });
  EXPECT_EQ(Write(fifo, kContent), "");
  reader.join();
  EXPECT_EQ(received, kContent);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // An open descriptor by its name in /dev/fd: written into, at its position.
  const fs::path file = folder_ / "descriptor.txt";
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(write(descriptor, "before,", 7), 7);
  EXPECT_EQ(Write("/dev/fd/" + std::to_string(descriptor), "written,"), "");
  ASSERT_EQ(write(descriptor, "after", 5), 5);
  close(descriptor);
  EXPECT_EQ(Read(file), "before,written,after");

  // Device nodes of our own (mknod needs root): a null device stays one; a full one fails.
  const fs::path null = folder_ / "null";
  const fs::path full = folder_ / "full";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "mknod needs root: the device cases are left out";
  EXPECT_EQ(Write(null, kContent), "");
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_EQ(Write(full, kContent),
            "cannot write " + full.string() + ": " + Reason(std::errc::no_space_on_device));
  EXPECT_TRUE(fs::is_character_file(full));
}

// Runs `body` in a child process, as the user nobody when this process is root; returns its
// exit status, or 128 + the signal that ended it.
template <class TBody>
int InChild(TBody body, bool asNobody = false) {
  const pid_t child = fork();
  if (child == 0) {
    if (asNobody && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(OutputFileTest, RefusesAFileItMayNotWrite) {
  // The folder may be written, the file may not: replacing it would go past its permission.
  fs::permissions(folder_, fs::perms::all);
  const fs::path target = folder_ / "read-only.csv";
  Put(target, "old\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string expected =
      "cannot write " + target.string() + ": " + Reason(std::errc::permission_denied);
  const int status = InChild(
      [&] {
        std::string error;
        return TOutputFile::Open(target.string(), error) == nullptr && error == expected ? 0 : 1;
      },
      true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(target), "old\n");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"read-only.csv"});
}

TEST_F(OutputFileTest, NoTemporaryFileOutlivesASignal) {
  const fs::path target = folder_ / "curves.csv";
  Put(target, "old\n");
  // The named temporary file is removed on these signals; the unnamed one never has a name.
  const struct {
    bool unnamed;
    int signal;
  } cases[] = {{false, SIGINT}, {false, SIGTERM}, {false, SIGHUP}, {true, SIGKILL}};
  for (const auto& c : cases) {
    const int status = InChild([&] {
      std::string error;
      const auto file =
          TOutputFile::Open(target.string(), error, {.AllowUnnamedTemporary = c.unnamed});
      if (!file) return 1;
      file->Stream() << kContent;
      raise(c.signal);
      return 2;
    });
    EXPECT_EQ(status, 128 + c.signal) << "signal " << c.signal;
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"curves.csv"}) << "signal " << c.signal;
    EXPECT_EQ(Read(target), "old\n");
  }
}

// The names the folder shows on the way (inotify): a new file written through an unnamed one has
// its own name from the start, so that nothing else can be left, kill -9 included; an existing
// one is replaced by a rename from a temporary name, which kill -9 between the two calls leaves.
TEST_F(OutputFileTest, NewFileHasNoOtherNameOnTheWay) {
  const int unnamed = open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed < 0) GTEST_SKIP() << "this file system has no unnamed files (O_TMPFILE)";
  close(unnamed);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder_.c_str(), IN_CREATE | IN_MOVED_TO), 0);
  const fs::path target = folder_ / "curves.csv";
  ASSERT_EQ(Write(target, "new\n"), "");
  ASSERT_EQ(Write(target, "replaced\n"), "");
  std::vector<std::string> names;
  alignas(inotify_event) char events[4096];
  for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
    for (char* at = events; at < events + size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      names.emplace_back(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "curves.csv");
  EXPECT_EQ(names[1].substr(0, 10), ".msapprox-");
  EXPECT_EQ(names[2], "curves.csv");
  EXPECT_EQ(Read(target), "replaced\n");
}

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitizer = false;
#endif

// Whether a tracer (strace, gdb) is attached to this process.
bool Traced() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  return false;
}

// SIGTERM while the file gets its name, on a thread that holds the signals (as the threads the
// programs start do), taken by one that holds none (as a toolkit's): the handler waits for the
// change of name, and nothing is left but the file, whole. Without that wait about one kill in
// fourteen (71 in 1000) left a temporary name behind, most often the one an unnamed file takes for
// its rename, which the handler knew nothing of.
TEST_F(OutputFileTest, SignalOnAnotherThreadWaitsForTheRename) {
  if (kThreadSanitizer && Traced())
    GTEST_SKIP() << "ThreadSanitizer delivers a signal at its own points, and with a tracer "
                    "stopping the process on every signal some children kept running after "
                    "SIGTERM (3 of 8 under strace -f); untraced, and without the sanitizer "
                    "under a tracer, it ends every child";
  const fs::path target = folder_ / "curves.csv";
  Put(target, "old\n");
  const std::string content = "new\n";
  std::mt19937 random(21);
  std::uniform_int_distribution<int> delayUs(2000, 12000);
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t child = fork();
    if (child == 0) {
      std::thread toolkit([] {
        for (;;) pause();
      });
      toolkit.detach();
      sigset_t held;
      sigemptyset(&held);
      sigaddset(&held, SIGTERM);
      pthread_sigmask(SIG_BLOCK, &held, nullptr);
      for (int i = 0;; ++i) {
        std::string error;
        // Every other child writes through unnamed files alone, which need no cleanup.
        const auto file = TOutputFile::Open(target.string(), error,
                                            {.AllowUnnamedTemporary = kill % 2 == 0 || i % 2 == 0});
        if (!file) _exit(1);
        file->Stream() << content;
        if (!file->Commit(error)) _exit(2);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "kill " << kill;
    ASSERT_EQ(Entries(folder_), std::vector<std::string>{"curves.csv"}) << "kill " << kill;
    const std::string now = Read(target);
    ASSERT_TRUE(now == "old\n" || now == content) << now;
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace msapprox
