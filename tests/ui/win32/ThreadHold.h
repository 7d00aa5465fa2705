#pragma once

#include <windows.h>

#include <vector>

// The degree window's sweeps take well under a second, too short to be caught under way by
// messages alone. So the tests hold the sweep's thread (started with the window's first sweep, it
// waits for the next one in between), as a debugger would, while the window's thread goes on
// answering; a sweep started meanwhile stays under way until the thread is let go. The sweep's
// thread is the one the program keeps after its first sweep beside those it had before.

// The identifiers of the program's threads now.
std::vector<DWORD> ProgramThreads(HANDLE process);
// The same, once they have not changed for a while: the threads that a computation just ended
// started have ended too.
std::vector<DWORD> SettledProgramThreads(HANDLE process);
// The threads in `after` that are not in `before` (both sorted, as the calls above give them).
std::vector<DWORD> NewThreads(const std::vector<DWORD>& before, const std::vector<DWORD>& after);

class TThreadHold {
 public:
  // Suspends these threads.
  explicit TThreadHold(const std::vector<DWORD>& threads);
  // Lets them go, if Release has not.
  ~TThreadHold();
  TThreadHold(const TThreadHold&) = delete;
  TThreadHold& operator=(const TThreadHold&) = delete;

  // How many threads are held.
  std::size_t Count() const { return held_.size(); }
  void Release();

 private:
  std::vector<HANDLE> held_;
};
