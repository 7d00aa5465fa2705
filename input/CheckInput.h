#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Approximation.h"

namespace msapprox {

// The input-error box.
inline constexpr std::string_view kInputErrorMessage = "Ошибка ввода данных";
inline constexpr std::string_view kInputErrorCaption = "Ошибка";

// The texts a Start command reads: the two interval fields, the degree and segment spin edits (as
// the text they show), all UTF-8, and the selected rule (-1 none, 0 trapezoid, 1 Simpson).
struct TInputTexts {
  std::string GetA, GetB, GetN, GetM;
  int ItemIndex = -1;
};

enum class TCheckVerdict { Run, InputError, Refused };

struct TCheckResult {
  TCheckVerdict Verdict;
  // For Refused: an English sentence naming the refused value.
  std::string Refusal;
};

// The input check of the Start command, in this order:
// 1. An empty GetA or GetB makes the interval invalid, and A and B keep their values.
// 2. Otherwise GetA is converted and stored in A at once, then GetB into B, each whether or not
//    its conversion succeeded; the interval is valid when both succeeded and B >= A (extended).
// 3. An invalid interval calls showInputError(), which shows the input-error box and returns when
//    it has been dismissed.
// 4. Whatever the interval's outcome, GetN and GetM are converted and their values stored in N and
//    M without looking at the success flags.
// 5. The verdict: InputError for an invalid interval; Refused for a degree outside 1..500, a
//    segment count outside 1..2000 or a rule other than 0 or 1 (silently: nothing is shown);
//    otherwise Run.
// A conversion overflow of GetA or GetB throws FloatingPointFault out of the check at that point:
// that end is not stored, nothing after it is read and nothing is shown.
TCheckResult CheckInput(const TInputTexts& texts, TApproximation& state,
                        const std::function<void()>& showInputError);

}  // namespace msapprox
