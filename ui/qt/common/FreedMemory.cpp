#include "ui/qt/common/FreedMemory.h"

#include <algorithm>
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

// A trim at a moment of high use sets a high resident size; what is freed later is still given
// back, since it lowers the bytes in use.
bool TFreedMemory::GiveBack() {
  const struct mallinfo2 figures = mallinfo2();
  const std::size_t inUse = figures.uordblks + figures.hblkhd;
  highestInUse_ = std::max(highestInUse_, inUse);
  const bool freed = highestInUse_ > inUse + slack_;
  if (!freed && ResidentBytes() <= residentAfterTrim_ + slack_) return false;
  malloc_trim(0);
  highestInUse_ = inUse;
  residentAfterTrim_ = ResidentBytes();
  return true;
}
