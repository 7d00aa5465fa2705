#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "report/OutputFile.h"

namespace msapprox {

// A file that a window saves without waiting for it: the window streams the content into memory
// on its own thread, while a thread of this object opens the file (TOutputFile, without blocking:
// a FIFO that nobody reads fails at once) and writes the pieces as they come, so that the
// writing overlaps the making and a regular file costs what writing it in place did. A slow
// reader or disk then holds up only that thread, which Cancel stops.
class TBackgroundWriter {
 public:
  // Starts the thread for `path` (UTF-8, or the file system's bytes on POSIX). `finished` is
  // called on that thread once the file is complete or has failed, the last thing it does.
  TBackgroundWriter(std::string path, std::function<void()> finished);
  // Cancels what is not yet complete, and waits for the thread.
  ~TBackgroundWriter();
  TBackgroundWriter(const TBackgroundWriter&) = delete;
  TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

  // The content goes here, from the thread that made this object; pieces of 64 KiB go over to
  // the writing thread as they fill.
  std::ostream& Stream() { return stream_; }
  // The content is complete: the thread writes what is left and completes the file.
  void Close();
  // From any thread: the writes stop, and the file fails with ECANCELED (a replaced file stays
  // as it was).
  void Cancel();
  // True once the file is complete or has failed.
  bool Done() const { return done_; }
  // Waits for the end of the thread: true when the file is complete, false with `failure` set.
  bool Wait(TWriteFailure& failure);

 private:
  // The stream's buffer: collects the content in pieces for the writing thread.
  class TPieces : public std::streambuf {
   public:
    explicit TPieces(TBackgroundWriter& owner) : owner_(owner) {}
    void HandOver();

   protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;

   private:
    TBackgroundWriter& owner_;
    std::string piece_;
  };

  void Write(const std::string& path);

  std::function<void()> finished_;
  std::atomic<bool> cancel_{false}, done_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> pieces_;  // under mutex_
  bool closed_ = false;             // under mutex_
  bool written_ = false;
  TWriteFailure failure_;
  TPieces buffer_{*this};
  std::ostream stream_{&buffer_};
  std::thread thread_;
};

}  // namespace msapprox
