#pragma once

#include <memory>
#include <mutex>

namespace msapprox {

// A mutex and a condition variable for the worker threads' hand-overs, of the system's own
// kind: std::mutex and std::condition_variable on POSIX, an SRW lock and a CONDITION_VARIABLE on
// Windows. MinGW's std::condition_variable is built on semaphores, each wait and wake a trip
// into the kernel (under Wine, a round trip to its server: some 58 system calls for one wake and
// answer between two threads, against 4 or 5 with the system's own). One half for each system:
// ThreadSync_posix.cpp, ThreadSync_win.cpp.
class TLock {
 public:
  TLock();
  ~TLock();
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;

  // As std::mutex's, for std::lock_guard and std::unique_lock.
  void lock();
  void unlock();

  struct TState;

 private:
  friend class TCondition;
  std::unique_ptr<TState> state_;
};

class TCondition {
 public:
  TCondition();
  ~TCondition();
  TCondition(const TCondition&) = delete;
  TCondition& operator=(const TCondition&) = delete;

  // Releases the held lock while it sleeps; may return without a wake, as any condition
  // variable's wait.
  void Wait(std::unique_lock<TLock>& held);
  template <class TDone>
  void Wait(std::unique_lock<TLock>& held, TDone done) {
    while (!done()) Wait(held);
  }
  void NotifyOne() noexcept;
  void NotifyAll() noexcept;

  struct TState;

 private:
  std::unique_ptr<TState> state_;
};

}  // namespace msapprox
