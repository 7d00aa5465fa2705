#include "display/SweepQueue.h"

#include <memory>
#include <system_error>
#include <utility>

#include "analysis/Parallel.h"
#include "analysis/Workspace.h"

namespace msapprox {

TSweepQueue::TSweepQueue(TFinished finished, TProgress progress, TSweepFunction sweep)
    : finished_(std::move(finished)), progress_(std::move(progress)), sweep_(std::move(sweep)) {}

TSweepQueue::~TSweepQueue() {
  {
    const std::lock_guard lock(mutex_);
    state_ = TState::Closed;
    stop_ = true;
  }
  wake_.notify_all();
  worker_.Join();
}

TSweepQueue::TSweepFunction TSweepQueue::DefaultSweep() {
  // One workspace for the queue's sweeps, all on its thread: the next sweep takes the blocks of
  // the last instead of leaving them free in that thread's arena.
  auto workspace = std::make_shared<analysis::TWorkspace>();
  return [workspace](const TSweepInputs& inputs, const TSweepProgress& progress) {
    return RunSweep(inputs, progress, analysis::AnalysisThreads(), workspace.get());
  };
}

bool TSweepQueue::Busy() const {
  const TState state = State();
  return state != TState::Idle && state != TState::Closed;
}

TSweepQueue::TState TSweepQueue::State() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

void TSweepQueue::Start(const TSweepInputs& inputs) {
  std::unique_lock lock(mutex_);
  switch (state_) {
    case TState::Idle:
      state_ = TState::Running;
      running_ = inputs;
      stop_ = false;
      if (!worker_.Joinable()) {
        try {
          worker_ = StartThread([this] { Work(); });
        } catch (const std::system_error&) {
          lock.unlock();
          RunHere();
          return;
        }
      }
      launch_ = true;
      wake_.notify_one();
      break;
    case TState::Running:
    case TState::Cancelling:
    case TState::Stopping:
      state_ = TState::Superseded;
      waiting_ = inputs;
      stop_ = true;
      break;
    case TState::Superseded:
      // The one that waited is superseded in its turn, before it started.
      waiting_ = inputs;
      break;
    case TState::Closed:
      break;
  }
}

void TSweepQueue::Cancel() {
  const std::lock_guard lock(mutex_);
  switch (state_) {
    case TState::Running:
      state_ = TState::Cancelling;
      stop_ = true;
      break;
    case TState::Superseded: {
      // The running sweep is the superseded one, whose rows are never reported: the one that
      // waited for it ends here, before its first degree.
      state_ = TState::Stopping;
      TSweepResult none;
      none.Cancelled = true;
      finished_(waiting_, none);
      break;
    }
    case TState::Idle:
    case TState::Cancelling:
    case TState::Stopping:
    case TState::Closed:
      break;
  }
}

// On the worker, with the lock held.
void TSweepQueue::Ended(const TSweepResult& result) {
  switch (state_) {
    case TState::Running:
    case TState::Cancelling:
      state_ = TState::Idle;
      finished_(running_, result);
      break;
    case TState::Superseded:
      state_ = TState::Running;
      running_ = waiting_;
      launch_ = true;
      stop_ = false;
      break;
    case TState::Stopping:
      state_ = TState::Idle;
      break;
    case TState::Idle:
    case TState::Closed:
      break;
  }
}

bool TSweepQueue::Progress(int done, int total) {
  const std::lock_guard lock(mutex_);
  if (state_ == TState::Running || state_ == TState::Cancelling) progress_(running_, done, total);
  return !stop_;
}

// Nothing can start or cancel meanwhile: those come from this thread, which is busy here.
void TSweepQueue::RunHere() {
  TSweepResult result;
  try {
    result = sweep_(
        running_, [this](std::int32_t done, std::int32_t total) { return Progress(done, total); });
  } catch (...) {
    result = {};
    result.Cancelled = true;
  }
  const std::lock_guard lock(mutex_);
  Ended(result);
}

void TSweepQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return launch_ || state_ == TState::Closed; });
    if (state_ == TState::Closed) return;
    launch_ = false;
    const TSweepInputs inputs = running_;
    lock.unlock();
    TSweepResult result;
    try {
      result = sweep_(
          inputs, [this](std::int32_t done, std::int32_t total) { return Progress(done, total); });
    } catch (...) {
      // Inputs the sweep refuses (or memory it cannot have): an empty cancelled result, so that
      // the window that waits for it is not left computing.
      result = {};
      result.Cancelled = true;
    }
    lock.lock();
    Ended(result);
  }
}

}  // namespace msapprox
