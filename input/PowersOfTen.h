#pragma once

#include <array>

#include "engine/Extended.h"

namespace msapprox {

// Powers of ten as extended values, each the exact power rounded to nearest (ties to even) to a
// 64-bit significand. TextToReal scales by 10^p as 10^(p mod 32) * 10^(32 * ((p div 32) mod 16))
// * 10^(512 * (p div 512)), so these three tables cover every |p| below 5120.
extern const std::array<Extended, 32> kPowersOfTen1;    // [j] = 10^j
extern const std::array<Extended, 16> kPowersOfTen32;   // [j] = 10^(32 j)
extern const std::array<Extended, 10> kPowersOfTen512;  // [j] = 10^(512 j)

}  // namespace msapprox
