/*
 * Throws the fault that the inline checked operations detect.
 */
#include "engine/CheckedArithmetic.h"

namespace msapprox::checked {

void Raise(FaultKind kind) {
  throw FloatingPointFault(kind);
}

}  // namespace msapprox::checked
