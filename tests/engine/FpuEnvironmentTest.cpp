#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

// A caller's mode (rounding upwards, 53-bit x87 precision, some sticky flags raised) changes
// neither the results nor survives the run: afterwards the caller's environment is back,
// whether the run ended normally or by a fault.
TEST(FpuEnvironment, RunsInTheirOwnModeAndRestoreTheCallers) {
  for (auto [a, b] : {std::pair<Extended, Extended>{-1, 1.5L}, {0.5L, 0.5L}}) {
    TEngineUnderTest plain;
    plain.Set(a, b, 9, 4, kSimpsonRule);
    const auto plainFault = RunEngine(plain);

    TEngineUnderTest odd;
    odd.Set(a, b, 9, 4, kSimpsonRule);
    std::fenv_t before;
    std::fegetenv(&before);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    const std::uint16_t cw = static_cast<std::uint16_t>((X87Control() & ~0x0300) | 0x0200);
    SetX87Control(cw);
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    const auto oddFault = RunEngine(odd);
    const int round = std::fegetround();
    const std::uint16_t cwAfter = X87Control();
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetenv(&before);

    EXPECT_EQ(round, FE_UPWARD);
    EXPECT_EQ(cwAfter, cw);
    EXPECT_EQ(flags, FE_INEXACT | FE_UNDERFLOW);
    EXPECT_EQ(Describe(oddFault), Describe(plainFault));
    EXPECT_EQ(odd.receiver.events, plain.receiver.events);
  }
}

}  // namespace
}  // namespace msapprox::test
