// The POSIX half of the worker pool: the cores of the process's affinity mask on Linux (taskset,
// cgroup cpusets), the hardware's thread count on other systems.
#include "engine/WorkerPool.h"

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace msapprox {

int AvailableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace msapprox
