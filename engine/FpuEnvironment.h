#pragma once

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

  // Clears the sticky exception flags.
  static void ClearFlags();
  // Whether an invalid operation, a division by zero or an overflow has set its sticky flag since
  // the last ClearFlags. Values computed before the call must have been stored to memory.
  static bool FaultFlagged();

 private:
  alignas(16) unsigned char saved_[64];
};

}  // namespace msapprox
