#pragma once

#include <cfenv>

namespace msapprox {

// Scope guard for a stretch of engine arithmetic. On entry it saves the caller's floating-point
// environment and sets the engine's mode: all exceptions masked (faults are detected, not
// trapped), rounding to nearest, x87 precision control at 64 bits; the sticky flags start clear.
// On exit the caller's environment is restored exactly, whether the stretch ended normally or by
// an exception.
class FpuEnvironment {
 public:
  FpuEnvironment();
  ~FpuEnvironment();
  FpuEnvironment(const FpuEnvironment&) = delete;
  FpuEnvironment& operator=(const FpuEnvironment&) = delete;

  // Clears the sticky exception flags. Inline, so that its compiler barrier keeps the stretch's
  // memory accesses on their side of it.
  static void ClearFlags() {
    asm volatile("" ::: "memory");
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("" ::: "memory");
  }
  // Whether an invalid operation, a division by zero or an overflow has set its sticky flag since
  // the last ClearFlags. The values of the stretch must have been stored to memory before.
  static bool FaultFlagged() {
    asm volatile("" ::: "memory");
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
  }

 private:
  alignas(16) unsigned char saved_[64];
};

}  // namespace msapprox
