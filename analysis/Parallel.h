#pragma once

#include <cstdint>
#include <functional>

namespace msapprox::analysis {

// The number of threads the analysis uses: the same as a run's (MSAPPROX_THREADS, else one fewer
// than the cores the process may run on, and 1 on two cores or fewer).
int AnalysisThreads();

// Calls body(i) for every i in [0, count), spread over up to `threads` threads (the calling one
// among them), each taking the next index in turn. Every thread runs its calls inside its own
// FpuEnvironment. Results must not depend on which thread made a call: each call writes only its
// own slot. The first exception thrown by a call is rethrown here once all threads have stopped.
void ParallelFor(int threads, std::int64_t count, const std::function<void(std::int64_t)>& body);

}  // namespace msapprox::analysis
