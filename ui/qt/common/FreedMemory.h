#pragma once

#include <cstddef>

// Memory that the C library keeps free after a piece of work, given back to the system.
//
// Large blocks have mappings of their own (ProcessSettings.h) and go back when freed; the
// smaller blocks of a run, of the analysis and of a sweep, and of the window's pictures, leave
// whole free pages between the blocks in use in the arenas. After a run, the details' figures or
// a sweep the window gives them back, so that its resident size returns towards what it uses; a
// page given back costs a fault when it is used again. The largest blocks of the figures and the
// sweep are kept for the next computation instead (analysis/Workspace.h).
class TFreedMemory {
 public:
  // `slack`: how much may have been freed, or how far the resident size may have grown, since the
  // last trim before the next one.
  explicit TFreedMemory(std::size_t slack = std::size_t{16} << 20) : slack_(slack) {}

  // Gives every whole free page back to the system (malloc_trim) and returns true when, since the
  // last trim, the bytes in use have fallen by more than the slack below their highest at a check,
  // or the resident size has grown by more than the slack. The check reads the allocator's
  // figures and /proc/self/statm (about 0.05 ms); a trim took about 2 ms after the heaviest run.
  // On the window's thread.
  bool GiveBack();

 private:
  std::size_t slack_;
  std::size_t highestInUse_ = 0;
  std::size_t residentAfterTrim_ = 0;
};
