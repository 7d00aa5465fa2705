// A sweep queue that the system gives no thread (a limit of processes): the Start computes the
// sweep itself and reports it as the queue's thread would, the same rows as the sweep made apart.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "display/SweepQueue.h"
#include "tests/engine/ThreadStarts.h"

namespace msapprox {
namespace {

TEST(SweepQueue, ComputesItselfWhenNoThreadCanStart) {
  TSweepInputs inputs;
  inputs.A = -1;
  inputs.B = 1;
  inputs.M = 20;
  inputs.Rule = kSimpsonRule;
  inputs.From = 1;
  inputs.To = 12;
  const TSweepResult apart = RunSweep(inputs, [](std::int32_t, std::int32_t) { return true; });

  std::optional<TSweepResult> reported;
  std::vector<int> progress;
  const test::TLimitedThreadStarts noThreads(0);
  TSweepQueue queue([&](const TSweepInputs&, const TSweepResult& result) { reported = result; },
                    [&](const TSweepInputs&, int done, int) { progress.push_back(done); });
  queue.Start(inputs);

  ASSERT_TRUE(reported.has_value());
  EXPECT_FALSE(reported->Cancelled);
  EXPECT_EQ(queue.State(), TSweepQueue::TState::Idle);
  EXPECT_GE(noThreads.Asked(), 1);
  ASSERT_EQ(reported->Rows.size(), apart.Rows.size());
  for (std::size_t i = 0; i < apart.Rows.size(); ++i) {
    EXPECT_EQ(reported->Rows[i].Degree, apart.Rows[i].Degree);
    EXPECT_EQ(reported->Rows[i].L2Error, apart.Rows[i].L2Error);
    EXPECT_EQ(reported->Rows[i].BestL2Error, apart.Rows[i].BestL2Error);
  }
  EXPECT_FALSE(progress.empty());
}

}  // namespace
}  // namespace msapprox
