// The Windows half of TLock and TCondition: a slim reader/writer lock taken exclusively and a
// condition variable of the system's, which wait in user space as long as they can and need no
// handle (Windows Vista and later).
#include "engine/ThreadSync.h"

#include <windows.h>

namespace msapprox {

struct TLock::TState {
  SRWLOCK Lock = SRWLOCK_INIT;
};

struct TCondition::TState {
  CONDITION_VARIABLE Condition = CONDITION_VARIABLE_INIT;
};

TLock::TLock() : state_(std::make_unique<TState>()) {}
TLock::~TLock() = default;

void TLock::lock() {
  AcquireSRWLockExclusive(&state_->Lock);
}

void TLock::unlock() {
  ReleaseSRWLockExclusive(&state_->Lock);
}

TCondition::TCondition() : state_(std::make_unique<TState>()) {}
TCondition::~TCondition() = default;

void TCondition::Wait(std::unique_lock<TLock>& held) {
  SleepConditionVariableSRW(&state_->Condition, &held.mutex()->state_->Lock, INFINITE, 0);
}

void TCondition::NotifyOne() noexcept {
  WakeConditionVariable(&state_->Condition);
}

void TCondition::NotifyAll() noexcept {
  WakeAllConditionVariable(&state_->Condition);
}

}  // namespace msapprox
