#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "display/SweepQueue.h"

namespace msapprox::test {

// Waits until `done` holds, polling every 50 µs for the first 5 ms and every millisecond after
// (fewer system calls in a long wait); fails the test after two minutes, a guard against a hang,
// not a measure: a real sweep through the queue took over 10 s under Wine with a tracer attached.
inline void WaitUntil(const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::minutes(2);
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline) {
      ADD_FAILURE() << "timed out";
      return;
    }
    using std::chrono::microseconds;
    std::this_thread::sleep_for(now - start < std::chrono::milliseconds(5) ? microseconds(50)
                                                                           : microseconds(1000));
  }
}

// A stand-in for the sweep that computes its degrees only when the test lets it: before each
// progress report it waits for a step, as a real sweep computes between its reports. So a sweep
// told to stop goes on until the test lets it reach its next report. Its rows carry the inputs
// they were computed for: L2Error = m, BestL2Error = the top degree.
class TSteppedSweep {
 public:
  // Runs on the queue's thread.
  TSweepResult operator()(const TSweepInputs& inputs, const TSweepProgress& progress) {
    const int total = inputs.To - inputs.From + 1;
    TSweepResult result;
    for (int done = 0;; ++done) {
      if (!Gate(progress, done, total)) {
        result.Cancelled = true;
        return result;
      }
      if (done == total) return result;
      TSweepRow row;
      row.Degree = inputs.From + done;
      row.L2Error = inputs.M;
      row.BestL2Error = inputs.To;
      result.Rows.push_back(row);
    }
  }

  // The queue whose sweeps these are, for knowing when they have settled.
  void Watch(const TSweepQueue* queue) { queue_ = queue; }

  // Lets the sweep under way reach its next report; returns when it waits again (or the one
  // after it does) or nothing runs any more. Nothing when nothing runs.
  void Step() {
    Settle();
    if (!queue_->Busy()) return;
    {
      const std::lock_guard lock(mutex_);
      permits_ = 1;
    }
    wake_.notify_all();
    WaitUntil([this] {
      const std::lock_guard lock(mutex_);
      return permits_ == 0 && (waiting_ || !queue_->Busy());
    });
  }

  // Lets every sweep run to its end; returns when nothing runs.
  void RunOut() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    wake_.notify_all();
    WaitUntil([this] { return !queue_->Busy(); });
    const std::lock_guard lock(mutex_);
    open_ = false;
  }

  // Until a sweep just started waits for its first step, or nothing runs.
  void Settle() {
    WaitUntil([this] {
      const std::lock_guard lock(mutex_);
      return waiting_ || !queue_->Busy();
    });
  }

  // The queue is about to be destroyed: a waiting sweep asks for its stop at its report meanwhile,
  // as a real one reaches it on its own.
  void Closing() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
  }

 private:
  bool Gate(const TSweepProgress& progress, int done, int total) {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    while (permits_ == 0 && !open_) {
      if (closing_) {
        lock.unlock();
        const bool more = progress(done, total);
        lock.lock();
        if (!more) {
          waiting_ = false;
          return false;
        }
      }
      wake_.wait_for(lock, std::chrono::milliseconds(1));
    }
    if (permits_ > 0) --permits_;
    waiting_ = false;
    lock.unlock();
    return progress(done, total);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  const TSweepQueue* queue_ = nullptr;
  int permits_ = 0;
  bool open_ = false;
  bool closing_ = false;
  bool waiting_ = false;
};

// The interface thread's message queue: the queue's reports are posted here and handled when the
// test pumps, as a window's event loop would.
class TPostBox {
 public:
  void Post(std::function<void()> message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
  }
  void Pump() {
    std::vector<std::function<void()>> messages;
    {
      const std::lock_guard lock(mutex_);
      messages.swap(messages_);
    }
    for (const auto& message : messages) message();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> messages_;
};

}  // namespace msapprox::test
