// The POSIX half of TLock and TCondition: the standard library's, which the C library builds on
// futexes.
#include "engine/ThreadSync.h"

#include <condition_variable>

namespace msapprox {

struct TLock::TState {
  std::mutex Mutex;
};

struct TCondition::TState {
  std::condition_variable Condition;
};

TLock::TLock() : state_(std::make_unique<TState>()) {}
TLock::~TLock() = default;

void TLock::lock() {
  state_->Mutex.lock();
}

void TLock::unlock() {
  state_->Mutex.unlock();
}

TCondition::TCondition() : state_(std::make_unique<TState>()) {}
TCondition::~TCondition() = default;

void TCondition::Wait(std::unique_lock<TLock>& held) {
  // The caller's lock stays the caller's: adopted for the wait and handed back after it.
  std::unique_lock<std::mutex> inner(held.mutex()->state_->Mutex, std::adopt_lock);
  state_->Condition.wait(inner);
  inner.release();
}

void TCondition::NotifyOne() noexcept {
  state_->Condition.notify_one();
}

void TCondition::NotifyAll() noexcept {
  state_->Condition.notify_all();
}

}  // namespace msapprox
