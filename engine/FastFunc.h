#pragma once

#include "engine/Extended.h"

namespace msapprox::fast {

// f(x) = 1/((((x*16)*x)*x)*x + 1) with faults masked: the same operations as the checked Func,
// for stretches whose sticky flags are tested afterwards.
inline Extended Func(Extended x) {
  Extended t = x * 16;
  t = t * x;
  t = t * x;
  t = t * x;
  t = t + 1;
  return 1 / t;
}

}  // namespace msapprox::fast
