#pragma once

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

namespace msapprox {

// A file written the careful way, for every file the programs write:
// - a regular file (new or existing) is written to a temporary file in its folder, flushed to
//   disk and then renamed over it, so that readers see the old or the new content, never a part;
//   an existing file keeps its permission bits where the file system has them (FAT has none),
//   and one that may not be written is refused;
// - a symbolic link is followed, and the file it names is replaced in that file's folder;
// - a FIFO, a device, or an open descriptor named as /dev/stdout, /dev/fd/N or /proc/self/fd/N is
//   written straight into;
// - a folder is refused.
// The temporary file is unnamed on Linux (O_TMPFILE): a new file has its own name from the start,
// and one that replaces a file has a temporary name only between its link and its rename, where
// SIGKILL alone could leave it. Where the file system (or Windows) has no unnamed files, it gets
// an unpredictable short name, created exclusively without following a symlink, and is removed
// on SIGINT, SIGTERM and SIGHUP (Windows: SIGINT and SIGTERM), which SIGKILL leaves.
// Paths are UTF-8 text on every system; on Windows they reach the system as UTF-16, never through
// the ANSI code page. Failures read "cannot write PATH: REASON", PATH as given.

// A write that failed, as its parts: the path as given and the system's error, for a window that
// words the failure in its own language.
struct TWriteFailure {
  std::string Path;
  std::error_code Code;
  // "cannot write PATH: REASON", REASON the error's message.
  std::string Text() const;
};

// How a file is opened and written. The defaults are the command line's: a FIFO waits for its
// reader, and a write waits while the reader is slow, as other command-line programs do.
struct TOpenOptions {
  // False gives the named temporary file that file systems without O_TMPFILE get.
  bool AllowUnnamedTemporary = true;
  // False, for a window that must not hang in a write: a FIFO is opened without waiting for a
  // reader (one that nobody reads fails at once with ENXIO), and a stream target that has no room
  // is waited for in steps of 50 ms, each of which looks at Cancel. On Windows, whose pipes have
  // no such mode, this changes nothing: a named pipe without its server fails at once there.
  bool Blocking = true;
  // Set from another thread, it stops the writes at the next piece (pieces are at most 1 MiB
  // where a flag is given) or the next step of a wait: the failure is then ECANCELED, a replaced
  // file stays as it was, and a stream target keeps what it has got.
  const std::atomic<bool>* Cancel = nullptr;
};

class TOutputFile {
 public:
  // Opens the target; nullptr with `error` set when it cannot be written (on Windows also when
  // `path` is no UTF-8: the reason of EILSEQ). A target that is replaced is untouched until
  // Commit.
  static std::unique_ptr<TOutputFile> Open(const std::string& path, std::string& error,
                                           const TOpenOptions& options = {});
  // The same, with the failure in its parts.
  static std::unique_ptr<TOutputFile> Open(const std::string& path, TWriteFailure& failure,
                                           const TOpenOptions& options = {});
  // Standard output, written straight into; named "standard output" in failures.
  static std::unique_ptr<TOutputFile> StandardOutput();

  // Without a successful Commit, a replaced file stays as it was and no temporary file remains;
  // a stream target keeps what was written into it.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The content goes here. The stream has no buffer of its own: write in large pieces
  // (TTextBuffer does).
  std::ostream& Stream();

  // Completes the file: a replaced file is flushed to disk and moved into place. False with
  // `error` set when any write or this step failed, or the writes were cancelled; the target then
  // stays as it was.
  bool Commit(std::string& error);
  bool Commit(TWriteFailure& failure);

  struct TState;

 private:
  explicit TOutputFile(std::unique_ptr<TState> state);
  std::unique_ptr<TState> state_;
};

// Standard output for std::cout, through a buffer of its own that keeps the first write failure
// and its reason, so that a program whose report was lost (a full disk, a closed pipe,
// /dev/full) does not end as if it had been delivered. Made at the start of main, it takes over
// std::cout until it is destroyed; nothing may write to the C library's stdout meanwhile.
class TStandardOutput {
 public:
  TStandardOutput();
  ~TStandardOutput();
  TStandardOutput(const TStandardOutput&) = delete;
  TStandardOutput& operator=(const TStandardOutput&) = delete;

  // Writes out what is buffered; false with `error` set to "cannot write standard output: REASON"
  // when this or any earlier write failed.
  bool Flush(std::string& error);

  class TBuffer;

 private:
  std::unique_ptr<TBuffer> buffer_;
  std::streambuf* previous_;
};

}  // namespace msapprox
