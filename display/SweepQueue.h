#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include "analysis/Sweep.h"
#include "engine/ThreadStart.h"

namespace msapprox {

// The error against the degree on a thread of its own, so that the window that asked for it stays
// responsive: one sweep at a time. A new Start tells the running sweep to stop at its next
// progress report and starts when it has stopped; the superseded sweep's rows are never reported.
// Cancel stops the running sweep, which then reports the degrees it has done as a cancelled
// result, and drops one waiting to start, which is reported at once as cancelled before its first
// degree. So the inputs of the last Start always get exactly one report (unless the queue is
// destroyed first), and a window that shows "computing" until it has one never waits forever.
//
// The reports come through the callbacks given to the constructor, on the sweep's thread or (for
// a dropped sweep) on the thread that called Cancel; a front end turns each into a message to its
// interface thread (Qt: a queued call to the window; Win32: PostMessage). They are called with
// the queue's lock held: they must only hand the report on, never call the queue back.
//
// Nothing here waits for a sweep, except the destructor (see there) and a Start the system gives
// no thread for (a limit of processes): that one computes the sweep itself before it returns,
// reporting it as a sweep on the thread would, rather than leave the window without its rows.
// Start, Cancel, Busy and State are for one thread, the interface's.
class TSweepQueue {
 public:
  // The queue's states; every one but Idle and Closed has a sweep running.
  enum class TState {
    Idle,        // nothing runs
    Running,     // its result will be reported
    Cancelling,  // told to stop: it reports the degrees done as a cancelled result
    Superseded,  // told to stop, never reported: a newer sweep waits to start after it
    Stopping,    // told to stop, never reported, nothing waits (its successor was cancelled)
    Closed,      // being destroyed: nothing starts or is reported any more
  };

  // The sweep of `inputs` has ended: all its rows, or after Cancel those done until then.
  using TFinished = std::function<void(const TSweepInputs& inputs, const TSweepResult& result)>;
  // (degrees done, degrees in all) of the sweep of `inputs`, which will be reported.
  using TProgress = std::function<void(const TSweepInputs& inputs, int done, int total)>;
  // What computes a sweep: RunSweep, or a stand-in in tests.
  using TSweepFunction =
      std::function<TSweepResult(const TSweepInputs& inputs, const TSweepProgress& progress)>;

  TSweepQueue(TFinished finished, TProgress progress, TSweepFunction sweep = DefaultSweep());
  // Tells a running sweep to stop and waits for its thread to end: at most until the sweep's next
  // progress report. It must wait, because the callbacks name the front end's window, which is
  // destroyed next, and the sweep's thread must not outlive the program's objects it uses. A
  // degree window is destroyed with the main window, at the program's end.
  ~TSweepQueue();
  TSweepQueue(const TSweepQueue&) = delete;
  TSweepQueue& operator=(const TSweepQueue&) = delete;

  void Start(const TSweepInputs& inputs);
  void Cancel();
  // Whether a sweep is running or waiting to start.
  bool Busy() const;
  TState State() const;

  static TSweepFunction DefaultSweep();

 private:
  void Work();
  // The sweep of running_ on the calling thread, for a Start that got no thread.
  void RunHere();
  bool Progress(int done, int total);
  void Ended(const TSweepResult& result);

  const TFinished finished_;
  const TProgress progress_;
  const TSweepFunction sweep_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  TState state_ = TState::Idle;
  // The running sweep's inputs, and the one waiting after it (Superseded).
  TSweepInputs running_;
  TSweepInputs waiting_;
  // Whether the worker is to start running_.
  bool launch_ = false;
  // Whether the running sweep is told to stop; read at its progress reports.
  bool stop_ = false;
  // Started with the first sweep (through StartThread, so that it holds the termination signals),
  // it waits for the next one in between.
  TThread worker_;
};

}  // namespace msapprox
