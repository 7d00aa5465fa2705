// The Windows half of the worker pool: the cores of the process's affinity mask.
#include "engine/WorkerPool.h"

#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace msapprox {

int AvailableCores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    int count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace msapprox
