#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// What the soak watches while it drives the window: the resident size of this process, sampled at
// a fixed period, and whether the window's thread answers. A timer on that thread beats every
// 50 ms (Beat()); a thread of its own measures how long the last beat is past. A run of the Start
// command holds the window's thread by design (BeginRun/EndRun), so a gap inside a run is not
// counted.
class TSoakWatch {
 public:
  using TClock = std::chrono::steady_clock;

  struct TSample {
    double Seconds = 0;
    double RssMegabytes = 0;
    // The bytes the program holds in malloc's blocks: a resident size that grows while these stay
    // is the allocator's keeping, one that grows with them is the program's own data.
    double InUseMegabytes = 0;
    long Actions = 0;
    long Runs = 0;
  };

  // A gap longer than `hangSeconds` is taken for a hung window: the program is ended with a
  // message, so that no test waits for its time-out.
  TSoakWatch(double stallLimitSeconds, double hangSeconds);
  ~TSoakWatch();
  TSoakWatch(const TSoakWatch&) = delete;
  TSoakWatch& operator=(const TSoakWatch&) = delete;

  // On the window's thread.
  void Beat();
  void BeginRun();
  void EndRun();

  // The resident size of this process now, from /proc/self/statm.
  static double RssMegabytes();
  // The bytes in use in malloc's blocks now (mallinfo2).
  static double InUseMegabytes();
  double Seconds() const;
  void AddSample(long actions, long runs);
  const std::vector<TSample>& Samples() const { return samples_; }

  // The longest gap between beats outside a run, and how many gaps were longer than the limit.
  double LongestGapSeconds() const { return longestGapNs_.load() / 1e9; }
  int Stalls() const { return stalls_.load(); }

 private:
  void Watch();
  std::int64_t Now() const;

  const TClock::time_point start_ = TClock::now();
  const std::int64_t stallLimitNs_;
  const std::int64_t hangNs_;
  std::atomic<std::int64_t> lastBeatNs_{0};
  std::atomic<bool> inRun_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<std::int64_t> longestGapNs_{0};
  std::atomic<int> stalls_{0};
  std::vector<TSample> samples_;
  std::thread watcher_;
};
