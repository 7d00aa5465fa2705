#pragma once

#include <string>

#include "command/StartCommand.h"
#include "input/CheckInput.h"

namespace msapprox {

// What a program that takes its input on the command line writes to its error stream, after its
// own name, for a Start command that did not complete: the option that made it fail and why, in
// plain English. The outcome's Message stays the window's text (the input-error box's, the
// refusal, the fault's report); this says what the window leaves to the user to find out.
//
// - Input error, by interval end, --a before --b (both named when both fail):
//     --a: missing (the interval needs both ends)
//     --b: "1,5" is not a number (a point is the decimal separator)
//     --b: "1 " is not a number (nothing may follow it, not even a blank)
//     --a: "abc" is not a number
//     --a 1 and --b 0: the interval is reversed (b must not be less than a)
//   An end too large for an 80-bit number reads as infinity, which the reversed interval then
//   says: --a 1e6000 (infinity) and --b 1: the interval is reversed (...).
// - Refusal:
//     --degree: 501 is refused: the degree must lie between 1 and 500
//     --degree: "abc" is not a whole number (it reads as 0): the degree must lie between 1 and 500
//     --segments: ... the segment count must lie between 1 and 2000
// - A fault in the conversion of an interval end, before any run:
//     --a: "1e4933" is too large for an 80-bit number: Floating point overflow.
// - A fault in the run: the run stopped at a floating-point fault: Floating point overflow.
// A text is quoted as given, its control characters and quotes escaped C-style (\x01, \"), and cut
// after 40 bytes ("..."). Empty for a completed run.
std::string OutcomeReason(const TInputTexts& texts, const TStartOutcome& outcome);

}  // namespace msapprox
