#include "input/CheckInput.h"

#include "engine/FpuEnvironment.h"
#include "input/TextToNumber.h"

namespace msapprox {

namespace {

std::string Refusal(const TApproximation& state, int itemIndex) {
  if (state.N < 1 || state.N > kMaxDegree)
    return "The degree " + std::to_string(state.N) + " is refused: it must lie between 1 and " +
           std::to_string(kMaxDegree) + ".";
  if (state.M < 1 || state.M > kMaxSegments)
    return "The segment count " + std::to_string(state.M) +
           " is refused: it must lie between 1 and " + std::to_string(kMaxSegments) + ".";
  if (itemIndex != kTrapezoidRule && itemIndex != kSimpsonRule)
    return "The rule selection " + std::to_string(itemIndex) +
           " is refused: it must be 0 (trapezoid rule) or 1 (Simpson rule).";
  return {};
}

// b >= a in extended precision, in the engine's floating-point mode: a subnormal end raises the
// x87 denormal exception, which must neither trap a caller that unmasked it nor stay in the
// caller's status word. The barriers keep the comparison between the guard's entry and exit.
bool NotReversed(Extended a, Extended b) {
  FpuEnvironment env;
  asm volatile("" : "+m"(a), "+m"(b) : : "memory");
  bool notReversed = b >= a;
  asm volatile("" : "+r"(notReversed) : : "memory");
  return notReversed;
}

}  // namespace

TCheckResult CheckInput(const TInputTexts& texts, TApproximation& state,
                        const std::function<void()>& showInputError) {
  bool intervalValid = false;
  if (!texts.GetA.empty() && !texts.GetB.empty()) {
    const TRealConversion a = TextToReal(texts.GetA);
    state.A = a.Value;
    const TRealConversion b = TextToReal(texts.GetB);
    state.B = b.Value;
    intervalValid = a.Ok && b.Ok && NotReversed(state.A, state.B);
  }
  if (!intervalValid && showInputError) showInputError();

  state.N = TextToInt(texts.GetN).Value;
  state.M = TextToInt(texts.GetM).Value;

  if (!intervalValid) return {TCheckVerdict::InputError, {}};
  std::string refusal = Refusal(state, texts.ItemIndex);
  if (!refusal.empty()) return {TCheckVerdict::Refused, std::move(refusal)};
  return {TCheckVerdict::Run, {}};
}

}  // namespace msapprox
