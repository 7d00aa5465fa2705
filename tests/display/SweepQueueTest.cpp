// The sweep queue on its thread, driven step by step by a stand-in sweep: what is reported for
// every order of start, supersede, cancel and finish (only the newest inputs' rows, a cancelled
// sweep's degrees done, one waiting to start reported as cancelled at once), its states, its
// progress, its end while a sweep runs, and the real sweep through it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/SweepQueue.h"
#include "tests/display/SteppedSweep.h"

namespace msapprox {
namespace {

using test::TSteppedSweep;
using test::WaitUntil;
using TState = TSweepQueue::TState;

// Inputs told apart by their segment count; three degrees each.
TSweepInputs Inputs(int tag) {
  TSweepInputs inputs;
  inputs.A = -1;
  inputs.B = 1;
  inputs.M = tag;
  inputs.From = 1;
  inputs.To = 3;
  return inputs;
}

// A queue over a stepped sweep whose reports are written down as "m2: 3 rows" or
// "m1: cancelled after 2".
struct TQueueFixture {
  TQueueFixture()
      : queue(std::make_unique<TSweepQueue>(
            [this](const TSweepInputs& inputs, const TSweepResult& result) {
              const std::lock_guard lock(mutex);
              for (const TSweepRow& row : result.Rows) {
                // A row of other inputs would have come from a sweep that is never reported.
                if (row.L2Error != inputs.M) reports.push_back("rows of other inputs");
              }
              reports.push_back("m" + std::to_string(inputs.M) + ": " +
                                (result.Cancelled ? "cancelled after " : "") +
                                std::to_string(result.Rows.size()) +
                                (result.Cancelled ? "" : " rows"));
            },
            [this](const TSweepInputs& inputs, int done, int total) {
              const std::lock_guard lock(mutex);
              progress.push_back("m" + std::to_string(inputs.M) + ": " + std::to_string(done) +
                                 "/" + std::to_string(total));
            },
            std::ref(sweep))) {
    sweep.Watch(queue.get());
  }
  ~TQueueFixture() { Close(); }

  void Close() {
    sweep.Closing();
    queue.reset();
  }
  std::vector<std::string> Reports() {
    const std::lock_guard lock(mutex);
    return reports;
  }
  std::vector<std::string> Progress() {
    const std::lock_guard lock(mutex);
    return progress;
  }

  TSteppedSweep sweep;
  std::mutex mutex;
  std::vector<std::string> reports;
  std::vector<std::string> progress;
  std::unique_ptr<TSweepQueue> queue;
};

// "S1": Start(Inputs(1)), "C": Cancel, "T": a step of the sweep under way, "F": every sweep runs
// to its end.
void Play(TQueueFixture& f, const std::vector<std::string>& events) {
  for (const std::string& event : events) {
    if (event[0] == 'S') f.queue->Start(Inputs(event[1] - '0'));
    if (event == "C") f.queue->Cancel();
    if (event == "T") f.sweep.Step();
    if (event == "F") f.sweep.RunOut();
    f.sweep.Settle();
  }
}

TEST(SweepQueue, ReportsForEveryOrder) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Events;
    std::vector<std::string> Reports;
    TState End;
  };
  const TCase cases[] = {
      {"finishes", {"S1", "F"}, {"m1: 3 rows"}, TState::Idle},
      {"steps to its end", {"S1", "T", "T", "T", "T"}, {"m1: 3 rows"}, TState::Idle},
      {"under way", {"S1", "T", "T"}, {}, TState::Running},
      {"cancel keeps the degrees done",
       {"S1", "T", "T", "C", "T"},
       {"m1: cancelled after 2"},
       TState::Idle},
      {"cancel before the first degree", {"S1", "C", "T"}, {"m1: cancelled after 0"}, TState::Idle},
      {"cancelling until the next report", {"S1", "T", "C"}, {}, TState::Cancelling},
      {"supersede: the newer alone", {"S1", "T", "S2", "T", "F"}, {"m2: 3 rows"}, TState::Idle},
      {"superseded until the next report", {"S1", "S2"}, {}, TState::Superseded},
      {"superseded twice before it stops",
       {"S1", "S2", "S3", "T", "F"},
       {"m3: 3 rows"},
       TState::Idle},
      {"cancel while superseded: the waiting one at once",
       {"S1", "S2", "C"},
       {"m2: cancelled after 0"},
       TState::Stopping},
      {"the superseded one stops unreported",
       {"S1", "S2", "C", "T"},
       {"m2: cancelled after 0"},
       TState::Idle},
      {"start while stopping",
       {"S1", "S2", "C", "S3", "T", "F"},
       {"m2: cancelled after 0", "m3: 3 rows"},
       TState::Idle},
      {"start while cancelling supersedes the cancelled",
       {"S1", "T", "C", "S2", "T", "F"},
       {"m2: 3 rows"},
       TState::Idle},
      {"cancel when idle, cancel twice",
       {"C", "S1", "C", "C", "T"},
       {"m1: cancelled after 0"},
       TState::Idle},
      {"the same inputs again: one report", {"S1", "S1", "T", "F"}, {"m1: 3 rows"}, TState::Idle},
      {"one after the other",
       {"S1", "F", "S2", "T", "F"},
       {"m1: 3 rows", "m2: 3 rows"},
       TState::Idle},
  };
  for (const TCase& c : cases) {
    TQueueFixture f;
    Play(f, c.Events);
    EXPECT_EQ(f.Reports(), c.Reports) << c.Name;
    EXPECT_EQ(f.queue->State(), c.End) << c.Name;
    EXPECT_EQ(f.queue->Busy(), c.End != TState::Idle) << c.Name;
  }
}

TEST(SweepQueue, ProgressOfTheSweepThatWillBeReported) {
  TQueueFixture f;
  Play(f, {"S1", "T", "T", "S2", "T", "T", "C", "T"});
  // Not the superseded one's last report; the cancelled one's until it stops.
  EXPECT_EQ(f.Progress(), (std::vector<std::string>{"m1: 0/3", "m1: 1/3", "m2: 0/3", "m2: 1/3"}));
  EXPECT_EQ(f.Reports(), (std::vector<std::string>{"m2: cancelled after 1"}));
}

// The destructor stops a running sweep: nothing is reported, however far it got. A cancelled
// sweep may still reach its report before the destructor has begun.
TEST(SweepQueue, ClosedWhileASweepRuns) {
  struct TCase {
    std::vector<std::string> Events;
    std::vector<std::string> MayReport;
  };
  const TCase cases[] = {
      {{}, {}},
      {{"S1"}, {}},
      {{"S1", "T"}, {}},
      {{"S1", "S2"}, {}},
      {{"S1", "S2", "C"}, {}},
      {{"S1", "T", "C"}, {"m1: cancelled after 1"}},
      {{"S1", "F"}, {}},
  };
  for (const TCase& c : cases) {
    TQueueFixture f;
    Play(f, c.Events);
    std::vector<std::string> reports = f.Reports();
    f.Close();
    const std::vector<std::string> closed = f.Reports();
    if (closed.size() > reports.size())
      reports.insert(reports.end(), c.MayReport.begin(), c.MayReport.end());
    EXPECT_EQ(closed, reports) << c.Events.size();
  }
}

TEST(SweepQueue, RealSweepThroughTheQueue) {
  TSweepInputs inputs;
  inputs.A = -1;
  inputs.B = 1;
  inputs.M = 10;
  inputs.Rule = kSimpsonRule;
  inputs.From = 1;
  inputs.To = 40;
  std::mutex mutex;
  std::optional<TSweepResult> reported;
  {
    TSweepQueue queue(
        [&](const TSweepInputs&, const TSweepResult& result) {
          const std::lock_guard lock(mutex);
          reported = result;
        },
        [](const TSweepInputs&, int, int) {});
    queue.Start(inputs);
    WaitUntil([&] { return !queue.Busy(); });
  }
  const TSweepResult direct = RunSweep(inputs);
  ASSERT_TRUE(reported);
  ASSERT_EQ(reported->Rows.size(), direct.Rows.size());
  EXPECT_FALSE(reported->Cancelled);
  for (std::size_t i = 0; i < direct.Rows.size(); ++i) {
    const TSweepRow& x = reported->Rows[i];
    const TSweepRow& y = direct.Rows[i];
    EXPECT_EQ(x.Degree, y.Degree);
    EXPECT_EQ(x.Fault, y.Fault);
    EXPECT_EQ(std::memcmp(&*x.L2Error, &*y.L2Error, sizeof(double)), 0) << x.Degree;
    EXPECT_EQ(std::memcmp(&*x.BestL2Error, &*y.BestL2Error, sizeof(double)), 0) << x.Degree;
  }
}

// Inputs the sweep refuses end as a cancelled result without rows rather than on the thread.
TEST(SweepQueue, ASweepThatThrowsIsReportedCancelled) {
  std::mutex mutex;
  std::vector<TSweepResult> reported;
  {
    TSweepQueue queue(
        [&](const TSweepInputs&, const TSweepResult& result) {
          const std::lock_guard lock(mutex);
          reported.push_back(result);
        },
        [](const TSweepInputs&, int, int) {},
        [](const TSweepInputs&, const TSweepProgress&) -> TSweepResult {
          throw std::invalid_argument("refused");
        });
    queue.Start(Inputs(1));
    WaitUntil([&] { return !queue.Busy(); });
  }
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_TRUE(reported[0].Cancelled);
  EXPECT_TRUE(reported[0].Rows.empty());
}

}  // namespace
}  // namespace msapprox
