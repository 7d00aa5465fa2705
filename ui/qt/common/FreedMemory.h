#pragma once

#include <cstddef>

// Memory that the C library keeps after it was freed, given back to the system.
//
// The run, the analysis and the degree sweep make buffers of several megabytes on worker threads,
// each of which allocates from an arena of its own. glibc raises its threshold for blocks of their
// own mapping up to 32 MiB once a large block is freed, so from then on those buffers are carved
// out of the arenas, and an arena gives memory back to the system only from its top. Freed, they
// stay resident: with about twenty arenas the window grew from 39 MB to 540 MB in ten minutes of
// random use while a tenth of that was in use. A fixed, lower threshold maps every buffer afresh
// and made the analysis and the sweep up to 1.5 times slower (a page fault on each new page), so
// the arenas keep serving the computations, and the window gives back what they hold free once a
// piece of work has ended.
class TFreedMemory {
 public:
  // `slack`: how far the resident size may grow past its size after the last trim before the
  // next one.
  explicit TFreedMemory(std::size_t slack = std::size_t{16} << 20) : slack_(slack) {}

  // When the resident size is more than the slack above what it was after the last trim, gives
  // every whole free page of every arena back to the system (malloc_trim) and returns true. The
  // check reads /proc/self/statm (microseconds); a trim took about 2 ms after the heaviest run,
  // and the pages given back cost a fault each when used again. On the window's thread.
  bool GiveBack();

 private:
  std::size_t slack_;
  std::size_t afterTrim_ = 0;
};
