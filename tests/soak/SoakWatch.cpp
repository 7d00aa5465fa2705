/*
 * A background thread polls the age of the last beat, records the longest gap and the number of
 * stalls, and aborts the process on a hang. Beats and run marks reach it through atomics. The
 * samples have no lock: the watcher never touches them, so adding and reading them belongs on one
 * thread.
 */
#include "tests/soak/SoakWatch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

TSoakWatch::TSoakWatch(double stallLimitSeconds, double hangSeconds)
    : stallLimitNs_(static_cast<std::int64_t>(stallLimitSeconds * 1e9)),
      hangNs_(static_cast<std::int64_t>(hangSeconds * 1e9)) {
  lastBeatNs_ = Now();
  // Started last, once the fields the thread reads are set.
  watcher_ = std::thread([this] { Watch(); });
}

TSoakWatch::~TSoakWatch() {
  stopping_ = true;
  // Returns after the current sleep, about 20 ms; destroying an unjoined thread would terminate
  // the program.
  watcher_.join();
}

std::int64_t TSoakWatch::Now() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now() - start_).count();
}

double TSoakWatch::Seconds() const {
  return Now() / 1e9;
}

void TSoakWatch::Beat() {
  lastBeatNs_ = Now();
}

void TSoakWatch::BeginRun() {
  inRun_ = true;
}

// The beat is renewed before the run's mark is taken away, so that the watcher never sees the
// run's own length as a gap.
void TSoakWatch::EndRun() {
  lastBeatNs_ = Now();
  inRun_ = false;
}

// Each gap longer than the limit counts once, however long it lasts.
void TSoakWatch::Watch() {
  bool counted = false;
  while (!stopping_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (inRun_) {
      counted = false;
      continue;
    }
    const std::int64_t gap = Now() - lastBeatNs_.load();
    if (gap > longestGapNs_) longestGapNs_ = gap;
    if (gap <= stallLimitNs_) {
      counted = false;
    } else if (!counted) {
      // With a 2 s limit, a 5 s gap counts at the first poll past 2 s, then not again until a beat
      // or run clears the flag.
      counted = true;
      ++stalls_;
      std::fprintf(stderr, "soak: the window did not answer for more than %.1f s at %.1f s\n",
                   stallLimitNs_ / 1e9, Seconds());
    }
    if (gap > hangNs_) {
      std::fprintf(stderr, "soak: the window has not answered for %.0f s: ended\n", gap / 1e9);
      std::abort();
    }
  }
}

double TSoakWatch::RssMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  // Counted in pages; an unreadable file gives 0.
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

double TSoakWatch::InUseMegabytes() {
  const struct mallinfo2 figures = mallinfo2();
  // Blocks malloc maps separately are missing from uordblks, so hblkhd is added.
  return static_cast<double>(figures.uordblks + figures.hblkhd) / (1024.0 * 1024.0);
}

void TSoakWatch::AddSample(long actions, long runs) {
  samples_.push_back({Seconds(), RssMegabytes(), InUseMegabytes(), actions, runs});
}
