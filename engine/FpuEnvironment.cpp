#include "engine/FpuEnvironment.h"

#include <cfenv>
#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

namespace msapprox {

static_assert(sizeof(std::fenv_t) <= 64, "saved environment buffer too small");

namespace {
// x87 control word: all six exceptions masked, precision control 64 bits, round to nearest.
constexpr std::uint16_t kX87Control = 0x037F;
// MXCSR: all exceptions masked, round to nearest, no flush-to-zero, no denormals-are-zero.
constexpr unsigned kMxcsr = 0x1F80;
}  // namespace

FpuEnvironment::FpuEnvironment() {
  std::fenv_t env;
  std::fegetenv(&env);
  std::memcpy(saved_, &env, sizeof env);
  std::uint16_t cw = kX87Control;
  asm volatile("fldcw %0" : : "m"(cw));
  _mm_setcsr(kMxcsr);
  std::feclearexcept(FE_ALL_EXCEPT);
}

FpuEnvironment::~FpuEnvironment() {
  std::fenv_t env;
  std::memcpy(&env, saved_, sizeof env);
  std::fesetenv(&env);
}

}  // namespace msapprox
