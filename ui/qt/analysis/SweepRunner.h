#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include <QFutureWatcher>
#include <QObject>

#include "analysis/Sweep.h"

// The error against the degree on a worker thread (QtConcurrent), so that the window that asked
// for it stays responsive. At most one sweep runs: a new one tells the running one to stop, at its
// next progress report, and starts when it has stopped; the superseded one's rows are never
// reported. Nothing here ever waits for a sweep.
class TSweepRunner : public QObject {
  Q_OBJECT

 public:
  explicit TSweepRunner(QObject* parent = nullptr);
  // Tells a running sweep to stop; it ends on its own, unreported.
  ~TSweepRunner() override;

  void Start(const msapprox::TSweepInputs& inputs);
  // Stops the running sweep, which reports the degrees it has done as a cancelled result, and
  // drops one waiting to start.
  void Cancel();
  // Whether a sweep is running or waiting to start.
  bool Busy() const { return running_.has_value(); }

 signals:
  // (degrees done, degrees in all) of the sweep that will be reported.
  void Progress(int done, int total);
  // The sweep of `inputs` has ended: all its rows, or after Cancel() those done until then.
  void Finished(const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result);

 private:
  struct TJob {
    msapprox::TSweepInputs Inputs;
    std::shared_ptr<std::atomic<bool>> Stop;
    bool Superseded = false;
  };

  void Launch(const msapprox::TSweepInputs& inputs);
  void Ended();

  QFutureWatcher<msapprox::TSweepResult>* watcher_ = nullptr;
  std::optional<TJob> running_;
  std::optional<msapprox::TSweepInputs> waiting_;
};
