// The careful writer as a window uses it, on real FIFOs and files: without blocking, a FIFO that
// nobody reads fails at once and a slow reader gets every byte; a cancel flag stops a write that
// waits for room, and a replaced file then stays as it was with nothing left beside it.
#include <algorithm>
#include <atomic>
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

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace msapprox {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// More than a pipe holds (64 KiB on Linux), and not one repeated byte, so that a lost or doubled
// piece shows.
std::string Content(std::size_t size) {
  std::string text(size, '\0');
  std::mt19937 random(7);
  std::generate(text.begin(), text.end(), [&] { return static_cast<char>('a' + random() % 26); });
  return text;
}

// A reader in this process, there before any writer: it opens its end without waiting, then
// takes at most `piece` bytes, pauses for `pause`, and so on until the writer has closed its end.
// A piece of 0 reads nothing and holds the FIFO open until the reader is destroyed.
class TReader {
 public:
  TReader(const fs::path& fifo, std::size_t piece, std::chrono::milliseconds pause)
      : descriptor_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    thread_ = std::thread([this, piece, pause] { Read(piece, pause); });
  }
  ~TReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(descriptor_);
  }
  bool IsOpen() const { return descriptor_ >= 0; }
  // What it got, once the writer has closed its end.
  std::string Received() {
    thread_.join();
    return received_;
  }

 private:
  void Read(std::size_t piece, std::chrono::milliseconds pause) {
    std::vector<char> buffer(std::max<std::size_t>(piece, 1));
    pollfd wait{descriptor_, POLLIN, 0};
    while (!stop_) {
      if (piece == 0 || poll(&wait, 1, 20) <= 0) {
        std::this_thread::sleep_for(20ms);
        continue;
      }
      const ssize_t got = read(descriptor_, buffer.data(), piece);
      if (got == 0) return;  // the writer is done
      if (got > 0) received_.append(buffer.data(), static_cast<std::size_t>(got));
      std::this_thread::sleep_for(pause);
    }
  }

  int descriptor_;
  std::atomic<bool> stop_{false};
  std::string received_;
  std::thread thread_;
};

class OutputFileNoWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: the suites of other builds on the machine may run at once.
    folder_ = fs::temp_directory_path() / (std::string("msapprox-nowait-") + info->name() + "-" +
                                           std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path MakeFifo() {
    const fs::path fifo = folder_ / "fifo";
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    return fifo;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

constexpr TOpenOptions kNoWait{.Blocking = false};

// The guard against a wait for the reader is the test's own timeout.
TEST_F(OutputFileNoWaitTest, FifoThatNobodyReadsFailsAtOnce) {
  const fs::path fifo = MakeFifo();
  TWriteFailure failure;
  EXPECT_EQ(TOutputFile::Open(fifo.string(), failure, kNoWait), nullptr);
  EXPECT_EQ(failure.Path, fifo.string());
  EXPECT_EQ(failure.Code, std::errc::no_such_device_or_address);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// 1 MiB through a reader that takes 16 KiB every 2 ms: the writer meets a full pipe again and
// again, and waits for room instead of failing with EAGAIN.
TEST_F(OutputFileNoWaitTest, SlowReaderGetsEveryByte) {
  const fs::path fifo = MakeFifo();
  TReader reader(fifo, 16 << 10, 2ms);
  ASSERT_TRUE(reader.IsOpen());
  const std::string content = Content(1 << 20);
  std::atomic<bool> cancel{false};
  TWriteFailure failure;
  TOpenOptions options = kNoWait;
  options.Cancel = &cancel;
  const auto file = TOutputFile::Open(fifo.string(), failure, options);
  ASSERT_TRUE(file) << failure.Text();
  file->Stream() << content;
  EXPECT_TRUE(file->Commit(failure)) << failure.Text();
  const std::string received = reader.Received();
  EXPECT_EQ(received.size(), content.size());
  EXPECT_TRUE(received == content);
}

// A reader that never reads: the write waits for room until the flag is set from this thread.
TEST_F(OutputFileNoWaitTest, CancelStopsAWriteThatWaitsForRoom) {
  const fs::path fifo = MakeFifo();
  TReader reader(fifo, 0, 0ms);
  ASSERT_TRUE(reader.IsOpen());
  std::atomic<bool> cancel{false};
  TOpenOptions options = kNoWait;
  options.Cancel = &cancel;
  TWriteFailure failure;
  const auto file = TOutputFile::Open(fifo.string(), failure, options);
  ASSERT_TRUE(file) << failure.Text();
  std::atomic<bool> committed{true};
  std::thread writer([&] {
    file->Stream() << Content(1 << 20);
    committed = file->Commit(failure);
  });
  std::this_thread::sleep_for(100ms);
  cancel = true;
  writer.join();
  EXPECT_FALSE(committed);
  EXPECT_EQ(failure.Code, std::errc::operation_canceled);
}

// A cancel before the first write or after the last, before Commit: a replaced file keeps its
// content and a new one does not appear, both with either kind of temporary file.
TEST_F(OutputFileNoWaitTest, CancelledFileStaysAsItWas) {
  const fs::path target = folder_ / "curves.csv";
  const std::string content = Content(3 << 20);
  for (const bool exists : {true, false}) {
    for (const bool unnamed : {true, false}) {
      for (const bool beforeWriting : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "exists " << exists << ", unnamed " << unnamed
                                          << ", before writing " << beforeWriting);
        if (exists) std::ofstream(target, std::ios::binary) << "old\n";
        std::atomic<bool> cancel{beforeWriting};
        TWriteFailure failure;
        const auto file = TOutputFile::Open(
            target.string(), failure,
            {.AllowUnnamedTemporary = unnamed, .Blocking = false, .Cancel = &cancel});
        ASSERT_TRUE(file) << failure.Text();
        file->Stream() << content;
        cancel = true;
        EXPECT_FALSE(file->Commit(failure));
        EXPECT_EQ(failure.Code, std::errc::operation_canceled);
        if (exists) {
          std::ifstream in(target, std::ios::binary);
          EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old\n");
          EXPECT_EQ(Entries(), std::vector<std::string>{"curves.csv"});
        } else {
          EXPECT_EQ(Entries(), std::vector<std::string>{});
        }
        fs::remove(target);
      }
    }
  }
}

}  // namespace
}  // namespace msapprox
