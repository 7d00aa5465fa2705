/*
 * Shares indexed calls or lock-step rounds among the threads of a pool, or runs them on the caller
 * alone when there is no pool. The counters and the first exception live on the caller's stack and
 * reach the workers by reference, so Run must not return before every worker is done with them. On
 * the pool, an exception is caught in its worker and rethrown after Run.
 */
#include "analysis/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include <immintrin.h>

#include "engine/FpuEnvironment.h"
#include "engine/ThreadSync.h"
#include "engine/WorkerPool.h"

namespace msapprox::analysis {

int AnalysisThreads() {
  return DefaultThreadCount();
}

TThreads::TThreads(int count) {
  if (count > 1) pool_ = std::make_unique<TWorkerPool>(count);
  count_ = pool_ ? pool_->Threads() : 1;
  // Keeps Pool() null exactly when Count() is 1, which the loops below test to run serially.
  if (count_ == 1) pool_.reset();
}

TThreads::~TThreads() = default;

void ParallelFor(const TThreads& threads, std::int64_t count,
                 const std::function<void(std::int64_t)>& body) {
  if (count <= 0) return;
  std::atomic<std::int64_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&](int) {
    FpuEnvironment env;
    for (;;) {
      const std::int64_t i = next.fetch_add(1);
      if (i >= count) return;
      try {
        body(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
        // Moves the counter to the end, so that each thread stops at its next fetch; calls already
        // begun still finish.
        next.store(count);
      }
    }
  };
  if (threads.Pool() && count > 1) {
    threads.Pool()->Run(work);
  } else {
    work(0);
  }
  if (failure) std::rethrow_exception(failure);
}

void ParallelRounds(const TThreads& threads, int most, int rounds,
                    const std::function<void(int round, int worker, int workers)>& body) {
  const int workers = std::min(threads.Count(), std::max(most, 1));
  if (!threads.Pool() || workers == 1) {
    for (int round = 0; round < rounds; ++round) body(round, 0, 1);
    return;
  }
  std::atomic<int> arrived{0};
  std::atomic<int> finished{0};  // rounds that every thread has finished
  TLock roundMutex;
  TCondition roundOpened;
  std::exception_ptr failure;
  std::mutex failureMutex;
  threads.Pool()->Run([&](int worker) {
    // The barrier counts to `workers` only, so surplus pool threads must stay out of it.
    if (worker >= workers) return;
    FpuEnvironment env;
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
      if (!failed) {
        try {
          body(round, worker, workers);
        } catch (...) {
          std::lock_guard<std::mutex> lock(failureMutex);
          if (!failure) failure = std::current_exception();
          // A failed thread still arrives at every later barrier; otherwise the others would wait
          // for it forever.
          failed = true;
        }
      }
      // The last to arrive opens the next round; the others spin a little, then sleep until it
      // does (on a condition variable, the round stored under its mutex), so that a thread the
      // system has taken off its core gets it back.
      if (arrived.fetch_add(1, std::memory_order_acq_rel) == workers - 1) {
        // Reset before the round opens: a released thread may arrive for the next round at once,
        // and its count must not be lost.
        arrived.store(0, std::memory_order_relaxed);
        {
          std::lock_guard lock(roundMutex);
          finished.store(round + 1, std::memory_order_release);
        }
        roundOpened.NotifyAll();
      } else {
        auto open = [&] { return finished.load(std::memory_order_acquire) > round; };
        for (int spin = 0; !open() && spin < 2048; ++spin) _mm_pause();
        if (!open()) {
          std::unique_lock lock(roundMutex);
          roundOpened.Wait(lock, open);
        }
      }
    }
  });
  if (failure) std::rethrow_exception(failure);
}

void ZeroBytes(void* start, std::size_t bytes, const TThreads& threads) {
  constexpr std::size_t kStretch = 64 * 1024;
  char* const first = static_cast<char*>(start);
  // Rounds up: 65537 bytes make two stretches, the second of one byte.
  ParallelFor(threads, static_cast<std::int64_t>((bytes + kStretch - 1) / kStretch),
              [&](std::int64_t i) {
                const std::size_t from = static_cast<std::size_t>(i) * kStretch;
                std::fill(first + from, first + std::min(bytes, from + kStretch), char(0));
              });
}

}  // namespace msapprox::analysis
