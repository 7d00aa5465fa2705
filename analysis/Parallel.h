#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "analysis/Workspace.h"

namespace msapprox {
class TWorkerPool;
}

namespace msapprox::analysis {

// The number of threads the analysis uses: the same as a run's (MSAPPROX_THREADS, else one fewer
// than the cores the process may run on, and 1 on two cores or fewer).
int AnalysisThreads();

// The threads of one computation of the analysis: the calling thread and, for more than one, the
// engine's kind of worker pool, started once and kept until the computation ends, so that each
// parallel stretch costs a hand-over rather than thread start-ups.
class TThreads {
 public:
  // Asks for `count` threads, the calling one included; gets as many as the system gives.
  explicit TThreads(int count);
  ~TThreads();
  TThreads(const TThreads&) = delete;
  TThreads& operator=(const TThreads&) = delete;

  // The threads it got, at least 1.
  int Count() const { return count_; }
  // Null on one thread.
  TWorkerPool* Pool() const { return pool_.get(); }

 private:
  int count_ = 1;
  std::unique_ptr<TWorkerPool> pool_;
};

// Calls body(i) for every i in [0, count), spread over the threads (the calling one among them),
// each taking the next index in turn. Every thread runs its calls inside its own FpuEnvironment.
// Results must not depend on which thread made a call: each call writes only its own slot. The
// first exception thrown by a call is rethrown here once all threads have stopped.
void ParallelFor(const TThreads& threads, std::int64_t count,
                 const std::function<void(std::int64_t)>& body);

// Calls body(round, worker, workers) for round = 0..rounds-1 on each of `workers` threads, the
// smaller of the threads' count and `most` (worker 0 the calling thread), each thread finishing
// a round before any starts the next: for work whose rounds depend on each other but share out
// within a round, each thread taking its own part. A round waits for its slowest thread, so that
// short rounds gain little from many threads and lose much when one of them is not running. The
// first exception thrown by a call is rethrown here at the end (the thread that threw takes no
// further rounds).
void ParallelRounds(const TThreads& threads, int most, int rounds,
                    const std::function<void(int round, int worker, int workers)>& body);

// Sets `bytes` bytes from `start` to zero on the threads by stretches of whole pages: memory fresh
// from the system costs a fault on the first touch of each page, which on one thread can outweigh
// the work that fills the array.
void ZeroBytes(void* start, std::size_t bytes, const TThreads& threads);

// An array of `count` zero bytes' worth of T in a block of `workspace` (none: a block of its own),
// zeroed on the threads (ZeroBytes).
template <class T>
TKeptArray<T> ZeroedArray(std::size_t count, const TThreads& threads, TWorkspace* workspace) {
  TKeptArray<T> array(count, workspace);
  ZeroBytes(array.get(), count * sizeof(T), threads);
  return array;
}

}  // namespace msapprox::analysis
