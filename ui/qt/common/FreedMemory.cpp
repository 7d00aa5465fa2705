#include "ui/qt/common/FreedMemory.h"

#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace {

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

bool TFreedMemory::GiveBack() {
  if (ResidentBytes() <= afterTrim_ + slack_) return false;
  malloc_trim(0);
  afterTrim_ = ResidentBytes();
  return true;
}
