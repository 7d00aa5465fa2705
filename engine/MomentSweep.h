#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Extended.h"

namespace msapprox {

// Hands out the moments Q(n, 0), Q(n, 1), Q(n, 2), ... of one composite rule on one grid, in
// turn, each bit for bit the value the plain rule computes, with the plain rule's fault.
//
// The plain rule costs O(n*k) for moment k, since every abscissa forms its power afresh. Here the
// abscissae and the function values at them are formed once, every abscissa keeps its running
// power (Power(k, x) equals Power(k - 1, x)*x exactly), and each moment's sum is accumulated over
// the abscissae in the plain order, so a moment costs O(n). Moments are computed a few at a time
// with faults masked; a block whose sticky flags are set is replayed moment by moment with the
// plain rule, which throws at the first faulting operation.
//
// Needs an FpuEnvironment in scope.
class TMomentSweep {
 public:
  TMomentSweep(int rule, Extended a, Extended b, std::int32_t n);

  // The next moment, or FloatingPointFault when the rule faults for it.
  Extended Next();

  // Computes moments 0 .. count - 1 ahead, with faults masked, so that Next() later only reads
  // them (and replays a block whose flags were raised). May run on another thread than Next(),
  // before the first Next().
  void Precompute(std::int32_t count);

 private:
  static constexpr int kBlock = 4;

  void Prepare();
  void ComputeBlock();
  void EndValues(Extended (&ea)[kBlock], Extended (&eb)[kBlock]);
  void ComputeTrapezoidBlock();
  void ComputeSimpsonBlock();

  int rule_;
  Extended a_;
  Extended b_;
  std::int32_t n_;
  bool direct_ = false;  // grid too large to keep: every moment by the plain rule

  std::int32_t next_ = 0;        // index of the next moment handed out
  std::int32_t blockStart_ = 0;  // index of block_[0]
  int blockCount_ = 0;
  bool blockFlagged_ = false;
  bool gridFlagged_ = false;
  std::array<Extended, kBlock> block_{};
  // Moments computed ahead, and whether each block of them raised a flag.
  std::vector<Extended> ready_;
  std::vector<bool> readyFlagged_;

  // Grid. Trapezoid: h, the interior abscissae x (by repeated addition) with f = Func(x).
  // Simpson: h (a double), the interior abscissae x (doubles) with f = Func(x)*2, then the
  // midpoints m = x - h/2 and b - h/2 with f = Func(m)*4.
  Extended h_ = 0;
  Extended fa_ = 0, fb_ = 0;
  Extended pa_ = 1, pb_ = 1;  // running powers at a and b
  std::vector<Extended> x_, f_, p_;
};

}  // namespace msapprox
