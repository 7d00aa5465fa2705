#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/ThreadStart.h"
#include "engine/ThreadSync.h"

namespace msapprox {

// Threads that serve one engine for its whole life, so that a run pays no thread start-up.
// A job is handed to all of them at once and the caller waits for every one to return: the work
// stays synchronous for whoever called the engine.
//
// Each worker runs each job inside an FpuEnvironment of its own: a new thread need not start in
// the engine's x87 mode (on Windows it gets 53-bit precision), and its sticky flags are its own.
// Workers are started through StartThread, with the termination signals blocked.
class TWorkerPool {
 public:
  // `threads` counts the calling thread: up to threads - 1 workers are started, as many as the
  // system gives (a limit of processes or of address space may refuse some), down to none; the
  // pool then serves with what it has, silently, since the work's results do not depend on the
  // number of threads. Threads() tells how many it has.
  explicit TWorkerPool(int threads);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  int Threads() const noexcept { return static_cast<int>(workers_.size()) + 1; }

  // Starts job(w) for w = 1 .. Threads() - 1 on the workers and returns at once. Wait() must
  // follow before the job's data go away; TBatch does that on every path.
  void Start(std::function<void(int)> job);
  // Waits until every worker has returned from the job; rethrows the first exception one threw.
  void Wait();

  // Runs job(0) on the calling thread (in the caller's floating-point environment) and
  // job(1 .. Threads() - 1) on the workers, and returns when all have returned.
  void Run(const std::function<void(int)>& job);

  // Start on construction, Wait on destruction (an exception of the workers is then dropped if
  // the caller is already leaving by one).
  class TBatch {
   public:
    TBatch(TWorkerPool* pool, std::function<void(int)> job);
    ~TBatch() noexcept(false);
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
    // Waits now and rethrows a worker's exception.
    void Wait();

   private:
    TWorkerPool* pool_;
    bool waited_ = false;
  };

 private:
  void Serve(int worker);

  std::vector<TThread> workers_;
  TLock mutex_;
  TCondition wake_;
  TCondition done_;
  std::function<void(int)> job_;
  // A job is handed out by counting up the generation; the workers count `running_` down.
  // Both sides spin a little before they sleep, since a run hands out jobs in quick succession
  // (one for each panel of the elimination) and waking a sleeping thread costs far more.
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> stopping_{false};
  std::exception_ptr error_;
};

// The cores this process may run on (its affinity mask), or the hardware's thread count where the
// system tells no mask. One half for each system: WorkerPool_posix.cpp, WorkerPool_win.cpp.
int AvailableCores();

// Threads for a run: MSAPPROX_THREADS when it holds a whole number from 1 to 256; otherwise one
// fewer than the cores this process may run on, and 1 on two cores or fewer.
int DefaultThreadCount();

}  // namespace msapprox
