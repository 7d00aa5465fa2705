/*
 * Runs one sweep at a time on a pool thread and keeps at most one more waiting. Launch starts the
 * task, whose progress and end come back through the watcher's signals; Ended then reports the
 * result or launches the waiting sweep. The job's atomic stop flag is the only state the task
 * shares with this object.
 */
#include "ui/qt/analysis/SweepRunner.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

TSweepRunner::TSweepRunner(QObject* parent) : QObject(parent) {
  watcher_ = new QFutureWatcher<msapprox::TSweepResult>(this);
  connect(watcher_, &QFutureWatcherBase::finished, this, &TSweepRunner::Ended);
  connect(watcher_, &QFutureWatcherBase::progressValueChanged, this, [this](int done) {
    if (running_ && !running_->Superseded && !waiting_)
      emit Progress(done, running_->Inputs.To - running_->Inputs.From + 1);
  });
}

TSweepRunner::~TSweepRunner() {
  if (running_) running_->Stop->store(true);
}

void TSweepRunner::Start(const msapprox::TSweepInputs& inputs) {
  if (running_) {
    running_->Stop->store(true);
    running_->Superseded = true;
    // A later request overwrites an earlier waiting one, so only the newest runs.
    waiting_ = inputs;
    return;
  }
  Launch(inputs);
}

void TSweepRunner::Cancel() {
  // Superseded stays set, so cancelling after a replacement emits no Finished.
  waiting_.reset();
  if (running_) running_->Stop->store(true);
}

void TSweepRunner::Launch(const msapprox::TSweepInputs& inputs) {
  running_ = TJob{inputs, std::make_shared<std::atomic<bool>>(false), false};
  // The task owns copies of what it reads: it may outlive this object.
  watcher_->setFuture(
      QtConcurrent::run([inputs, stop = running_->Stop](QPromise<msapprox::TSweepResult>& promise) {
        const std::int32_t total = inputs.To - inputs.From + 1;
        promise.setProgressRange(0, total);
        promise.addResult(msapprox::RunSweep(inputs, [&](std::int32_t done, std::int32_t) {
          promise.setProgressValue(done);
          return !stop->load();
        }));
      }));
}

void TSweepRunner::Ended() {
  const TJob job = *running_;
  // Cleared before emitting, so a Finished handler can call Start and launch immediately.
  running_.reset();
  const msapprox::TSweepResult result =
      watcher_->future().resultCount() > 0 ? watcher_->result() : msapprox::TSweepResult{};
  if (waiting_) {
    const msapprox::TSweepInputs next = *waiting_;
    waiting_.reset();
    Launch(next);
    return;
  }
  if (!job.Superseded) emit Finished(job.Inputs, result);
}
