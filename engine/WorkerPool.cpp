/*
 * Hands one job at a time to a fixed set of threads and waits for them to finish. Start stores the
 * job, sets running_ to the number of workers and advances generation_; each Serve loop notices
 * the new generation, runs the job and counts running_ down, and the last one to finish wakes
 * Wait. The job, the count and the first exception are single shared slots, so a Start must be
 * followed by its Wait before the next Start.
 */
#include "engine/WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <new>
#include <system_error>
#include <mutex>
#include <utility>

#include <immintrin.h>

#include "engine/FpuEnvironment.h"

namespace msapprox {

TWorkerPool::TWorkerPool(int threads) {
  const int workers = std::max(threads, 1) - 1;
  workers_.reserve(workers);
  for (int w = 1; w <= workers; ++w) {
    try {
      workers_.push_back(StartThread([this, w] { Serve(w); }));
    } catch (const std::system_error&) {  // refused by the system: serve with those started
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
}

TWorkerPool::~TWorkerPool() {
  {
    // Changing the generation under the mutex keeps a worker from testing the old value, missing
    // the notification and then going to sleep.
    std::lock_guard lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
  }
  wake_.NotifyAll();
  for (TThread& worker : workers_) worker.Join();
}

namespace {

// Spins up to about 50 microseconds for `ready` before the caller blocks.
template <class F>
bool SpinFor(F ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  for (int i = 0;; ++i) {
    if (ready()) return true;
    _mm_pause();
    // The clock is read on one pass in 64, so most passes cost only the test and a pause.
    if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

void TWorkerPool::Start(std::function<void(int)> job) {
  if (workers_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    running_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    // The release increment publishes job_ and running_ to a worker whose acquire load sees the
    // new generation, so both must be written before it.
    generation_.fetch_add(1, std::memory_order_release);
  }
  wake_.NotifyAll();
}

void TWorkerPool::Wait() {
  if (workers_.empty()) return;
  auto done = [this] { return running_.load(std::memory_order_acquire) == 0; };
  std::unique_lock lock(mutex_, std::defer_lock);
  if (!SpinFor(done)) {
    lock.lock();
    done_.Wait(lock, done);
  } else {
    lock.lock();
  }
  job_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TWorkerPool::Run(const std::function<void(int)>& job) {
  // If job(0) throws, the batch's destructor still waits for the workers before `job` goes out of
  // reach.
  TBatch batch(this, job);
  job(0);
  batch.Wait();
}

void TWorkerPool::Serve(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    auto handedOut = [&] { return generation_.load(std::memory_order_acquire) != seen; };
    if (!SpinFor(handedOut)) {
      std::unique_lock lock(mutex_);
      wake_.Wait(lock, handedOut);
    }
    seen = generation_.load(std::memory_order_acquire);
    if (stopping_.load(std::memory_order_relaxed)) return;
    try {
      FpuEnvironment env;
      job_(worker);
    } catch (...) {
      std::lock_guard lock(mutex_);
      // Stored before running_ drops, so Wait finds it once the count is zero.
      if (!error_) error_ = std::current_exception();
    }
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(mutex_);
      done_.NotifyOne();
    }
  }
}

TWorkerPool::TBatch::TBatch(TWorkerPool* pool, std::function<void(int)> job) : pool_(pool) {
  if (pool_) pool_->Start(std::move(job));
}

TWorkerPool::TBatch::~TBatch() noexcept(false) {
  if (!pool_ || waited_) return;
  if (std::uncaught_exceptions() > 0) {
    try {
      pool_->Wait();
    } catch (...) {
    }
  } else {
    pool_->Wait();
  }
}

void TWorkerPool::TBatch::Wait() {
  // Set first, so that when Wait rethrows, the destructor does not wait a second time.
  waited_ = true;
  if (pool_) pool_->Wait();
}

int DefaultThreadCount() {
  if (const char* text = std::getenv("MSAPPROX_THREADS")) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && errno == 0 && value >= 1 && value <= 256)
      return static_cast<int>(value);
  }
  return std::max(AvailableCores() - 1, 1);
}

}  // namespace msapprox
