#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <xmmintrin.h>

#ifndef _WIN32
#include <pthread.h>
#include <csignal>
#endif

#include "engine/CurveSampler.h"
#include "engine/FpuEnvironment.h"
#include "engine/WorkerPool.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ThreadStarts.h"

// The threaded paths against the single-thread path and the reference: the same calls, bits and
// faults, whichever thread computed what, and as many threads as the system gives.

namespace msapprox::test {
namespace {

// Workers compute in the engine's mode even when they were started from a thread in another
// one (on Linux a new thread inherits its creator's mode; on Windows it starts with 53 bits).
TEST(WorkerPool, EveryWorkerRunsInTheEnginesMode) {
  std::fenv_t before;
  std::fegetenv(&before);
  SetX87Control(0x027F | 0x0800);  // 53-bit precision, rounding upwards
  _mm_setcsr(0x1F80 | 0x4000);     // rounding downwards
  std::vector<std::uint16_t> control(4);
  std::vector<unsigned> mxcsr(4);
  {
    TWorkerPool pool(4);
    pool.Run([&](int w) {
      if (w == 0) return;
      control[w] = X87Control();
      mxcsr[w] = _mm_getcsr() & 0xFFC0u;
    });
  }
  std::fesetenv(&before);
  for (int w = 1; w < 4; ++w) {
    EXPECT_EQ(control[w], 0x037F) << "worker " << w;
    EXPECT_EQ(mxcsr[w], 0x1F80u) << "worker " << w;
  }
}

TEST(WorkerPool, RethrowsAWorkersExceptionAfterAllHaveReturned) {
  TWorkerPool pool(3);
  std::mutex m;
  int finished = 0;
  EXPECT_THROW(pool.Run([&](int w) {
    if (w == 2) throw std::runtime_error("worker");
    std::lock_guard lock(m);
    ++finished;
  }),
               std::runtime_error);
  EXPECT_EQ(finished, 2);
  pool.Run([&](int) {});  // still serves
}

// A pool that the system gives fewer workers than asked for serves with those it has: every
// job index once, down to the calling thread alone, run after run.
TEST(WorkerPool, ServesWithTheThreadsTheSystemGives) {
  const struct { int asked, started; } cases[] = {{4, 3}, {4, 1}, {4, 0}, {8, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked << " asked, " << c.started << " started");
    const TLimitedThreadStarts starts(c.started);
    TWorkerPool pool(c.asked);
    EXPECT_EQ(pool.Threads(), c.started + 1);
    for (int run = 0; run < 2; ++run) {
      std::mutex m;
      std::multiset<int> calls;
      pool.Run([&](int w) {
        std::lock_guard lock(m);
        calls.insert(w);
      });
      std::multiset<int> expected;
      for (int w = 0; w <= c.started; ++w) expected.insert(w);
      EXPECT_EQ(calls, expected);
    }
  }
}

#ifndef _WIN32
bool TerminationSignalsBlocked() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGTERM) == 1 &&
         sigismember(&mask, SIGHUP) == 1;
}

// The workers leave SIGINT, SIGTERM and SIGHUP to the threads that do not block them, and the
// thread that started them has its mask back.
TEST(WorkerPool, WorkersKeepTheTerminationSignalsBlocked) {
  ASSERT_FALSE(TerminationSignalsBlocked());
  std::vector<char> blocked(4, 0);
  {
    TWorkerPool pool(4);
    pool.Run([&](int w) { blocked[w] = TerminationSignalsBlocked(); });
  }
  EXPECT_EQ(blocked, (std::vector<char>{0, 1, 1, 1}));
}
#endif

TEST(ThreadCount, ForcedByTheEnvironmentOtherwiseBelowTheCores) {
  SetThreadsVariable(nullptr);
  const int automatic = DefaultThreadCount();
  EXPECT_GE(automatic, 1);
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores > 0) {
    EXPECT_LT(automatic, std::max(static_cast<int>(cores), 2));
  }
  const struct {
    const char* text;
    int threads;
  } cases[] = {{"1", 1},           {"3", 3},          {"256", 256},      {"0", automatic},
               {"257", automatic}, {"-2", automatic}, {"4x", automatic}, {"", automatic}};
  for (const auto& c : cases) {
    SetThreadsVariable(c.text);
    EXPECT_EQ(DefaultThreadCount(), c.threads) << '"' << c.text << '"';
  }
  SetThreadsVariable(nullptr);
}

// Curves long enough to be shared out, with the fault at a stretch's first point, at its last,
// in the middle of one, in the last stretch, and none: the running power x^17 overflows at the
// first x beyond LDBL_MAX^(1/17), about 1.3e290 (x itself still a double), which `step` puts at
// point `at`.
TEST(ThreadedCurve, FaultsAtStretchBoundariesAsTheReference) {
  const std::int32_t n = 17;
  const Extended threshold = std::pow(LDBL_MAX, 1.0L / n);
  const std::int32_t count = 7300;
  std::vector<Extended> coef(n + 1, 0);
  coef[n] = 1e-4800L;
  coef[1] = 1e-280L;
  for (std::int32_t at :
       {5 * kCurveChunk, 5 * kCurveChunk - 1, 2 * kCurveChunk + 979, 7290, count + 1}) {
    SCOPED_TRACE(at);
    const Extended step = threshold / (at - 0.5L);
    TRecordingReceiver want;
    const auto wantFault = RefSampleCurve(coef.data(), n, step, 0, count, want);
    ASSERT_EQ(want.Points(1), static_cast<std::size_t>(std::min(at, count)));
    for (int threads : {1, 2, 5}) {
      SCOPED_TRACE(threads);
      TWorkerPool pool(threads);
      TRecordingReceiver got;
      Extended largest = -1;
      const auto gotFault = FaultOf([&] {
        FpuEnvironment env;
        SampleApproximationCurve(got, coef.data(), n, step, 0, count, &largest, &pool);
      });
      EXPECT_EQ(Describe(gotFault), Describe(wantFault));
      EXPECT_EQ(got.events, want.events);
      EXPECT_EQ(largest == -1, wantFault.has_value());  // only a completed curve sets it
    }
  }
}

// Runs large enough for the threaded curve (ten stretches) or the threaded elimination (four
// panels and a part), against the reference, with 1 and 4 threads.
TEST(ThreadedRun, MatchesTheReference) {
  struct Case {
    Extended a, b;
    std::int32_t n, m;
  };
  for (const Case c : {Case{-1, 1, 14, 100}, Case{-0.4L, 1.3L, 49, 2}, Case{0, 1, 64, 3}}) {
    for (int rule : {kTrapezoidRule, kSimpsonRule}) {
      SCOPED_TRACE(testing::Message() << c.n << " " << c.m << " rule " << rule);
      TReferenceState ref;
      ref.A = c.a, ref.B = c.b, ref.N = c.n, ref.M = c.m, ref.Rule = rule;
      TRecordingReceiver expected;
      const auto wantFault = RefBuildGraphs(ref, expected);
      for (int threads : {1, 4}) {
        TEngineUnderTest e;
        e->SetThreadCount(threads);
        e.Set(c.a, c.b, c.n, c.m, rule);
        EXPECT_EQ(Describe(RunEngine(e)), Describe(wantFault));
        ASSERT_EQ(e.receiver.events, expected.events) << threads << " threads";
        for (int i = 0; i <= c.n; ++i) {
          ASSERT_TRUE(SameBits(e->Coef[i], ref.Coef[i])) << i;
          ASSERT_TRUE(SameBits(e->Pivots()[i], ref.Pivots[i])) << i;
        }
        ASSERT_TRUE(ref.MaxError && e->LastRunMaxError());
        EXPECT_TRUE(SameBits(*e->LastRunMaxError(), *ref.MaxError));
      }
    }
  }
}

// Upper triangular systems, so that every pivot keeps its value: a zero pivot met while the
// calling thread factors a later panel, and before it an overflow that a worker meets in a row
// far below the first panel (multiplier and pivot row entry 1e4000 at pivot 3).
TEST(ThreadedGauss, FirstFaultInThePlainOrder) {
  const std::int32_t n = 90;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> huge;
    std::optional<FaultKind> fault;
  };
  const Case cases[] = {
      {"zero pivot in the fourth panel", {}, FaultKind::DivisionByZero},
      {"overflow below the first panel", {{80, 3}, {3, 81}}, FaultKind::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEngineUnderTest single, threaded;
    single->SetThreadCount(1);
    threaded->SetThreadCount(4);
    for (auto* e : {&single, &threaded}) {
      (*e)->N = n;
      for (int r = 0; r <= n; ++r)
        for (int j = 0; j <= n + 1; ++j)
          (*e)->Matrix[r][j] = j < r ? 0.0L : j == r ? 2.0L : 1.0L / (r + 2 * j + 3);
      (*e)->Matrix[53][53] = 0;
      for (auto [r, j] : c.huge) (*e)->Matrix[r][j] = 1e4000L;
    }
    EXPECT_EQ(Describe(FaultOf([&] { single->Gauss(single->Matrix); })), Describe(c.fault));
    EXPECT_EQ(Describe(FaultOf([&] { threaded->Gauss(threaded->Matrix); })), Describe(c.fault));
  }
}

// A run whose pool the system gave fewer workers, down to none: the single-thread run, and a
// second run asks the system for no more threads.
TEST(ThreadedRun, FewerThreadsThanAskedAsOnOneThread) {
  TEngineUnderTest single;
  single->SetThreadCount(1);
  single.Set(-1, 1, 80, 1000, kSimpsonRule);
  ASSERT_EQ(RunEngine(single), std::nullopt);
  for (const int started : {2, 0}) {
    SCOPED_TRACE(testing::Message() << started << " workers started");
    const TLimitedThreadStarts starts(started);
    TEngineUnderTest e;
    e->SetThreadCount(8);
    e.Set(-1, 1, 80, 1000, kSimpsonRule);
    for (int run = 0; run < 2; ++run) {
      e.receiver.events.clear();
      ASSERT_EQ(RunEngine(e), std::nullopt);
      ASSERT_TRUE(e.receiver.events == single.receiver.events);
      for (int i = 0; i <= 80; ++i) ASSERT_TRUE(SameBits(e->Coef[i], single->Coef[i])) << i;
      EXPECT_TRUE(SameBits(*e->LastRunMaxError(), *single->LastRunMaxError()));
    }
    EXPECT_EQ(starts.Asked(), started + 1);
  }
}

// The heaviest run, too large for the reference: every thread count gives the single-thread
// path's calls, coefficients, pivots and largest deviation.
TEST(ThreadedRun, HeaviestRunAsOnOneThread) {
  for (int rule : {kTrapezoidRule, kSimpsonRule}) {
    SCOPED_TRACE(rule);
    TEngineUnderTest single;
    single->SetThreadCount(1);
    single.Set(-1, 1, 500, 2000, rule);
    ASSERT_EQ(RunEngine(single), std::nullopt);
    for (int threads : {3, 8}) {
      TEngineUnderTest e;
      e->SetThreadCount(threads);
      e.Set(-1, 1, 500, 2000, rule);
      ASSERT_EQ(RunEngine(e), std::nullopt);
      ASSERT_TRUE(e.receiver.events == single.receiver.events) << threads << " threads";
      for (int i = 0; i <= 500; ++i) {
        ASSERT_TRUE(SameBits(e->Coef[i], single->Coef[i])) << i;
        ASSERT_TRUE(SameBits(e->Pivots()[i], single->Pivots()[i])) << i;
      }
      EXPECT_TRUE(SameBits(*e->LastRunMaxError(), *single->LastRunMaxError()));
    }
  }
}

}  // namespace
}  // namespace msapprox::test
