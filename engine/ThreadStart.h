#pragma once

#include <functional>
#include <memory>

namespace msapprox {

// A thread that StartThread started, joined by Join or, at the latest, on destruction.
class TThread {
 public:
  // The system's, in ThreadStart_posix.cpp and ThreadStart_win.cpp.
  struct THandle;
  struct TDeleteHandle {
    void operator()(THandle* handle) const;
  };
  using THandlePtr = std::unique_ptr<THandle, TDeleteHandle>;

  TThread();
  explicit TThread(THandlePtr handle);
  ~TThread();
  TThread(TThread&& other) noexcept;
  // Joins the thread this one held, if any, first.
  TThread& operator=(TThread&& other) noexcept;

  bool Joinable() const noexcept { return handle_ != nullptr; }
  // Waits for the thread to return; nothing when it was joined already.
  void Join();

 private:
  THandlePtr handle_;
};

// Every thread the programs start themselves goes through here: the engine's and the analysis's
// worker pools, the threads that format points.
//
// The thread runs `body`, which must not throw, and std::system_error comes out when the system
// refuses a thread (a limit of processes or of address space), as from std::thread. On POSIX:
// - it starts with SIGINT, SIGTERM and SIGHUP blocked, so that those signals reach only the main
//   thread and the threads the programs did not start (a toolkit's); the careful file writer
//   holds them on the thread that renames a file, and its handler then runs once the rename is
//   done;
// - its stack is 1 MiB, not the 8 MiB that the stack limit usually gives: under a limit of
//   address space (ulimit -v) the stacks of many threads would otherwise leave nothing for the
//   work itself. The jobs need less than 128 KiB (the heaviest run, its figures and the degree
//   sweep on eight threads run whole under ulimit -s 128, which sets the threads' stacks too).
TThread StartThread(std::function<void()> body);

// For tests of the fallback when the system refuses threads: while a check is set, StartThread
// asks it before each start, and a start it refuses fails as the system's refusal would. An empty
// function removes the check.
void SetThreadStartCheck(std::function<bool()> mayStart);

namespace detail {
// The system's half of StartThread: ThreadStart_posix.cpp, ThreadStart_win.cpp.
TThread StartSystemThread(std::function<void()> body);
}  // namespace detail

}  // namespace msapprox
