#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "FpuEnvironment.h"
#include "WorkerPool.h"

namespace msapprox::analysis {

int AnalysisThreads() {
  return DefaultThreadCount();
}

TThreads::TThreads(int count) : count_(std::max(count, 1)) {
  if (count_ > 1) pool_ = std::make_unique<TWorkerPool>(count_);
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

}  // namespace msapprox::analysis
