#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Approximation.h"

namespace msapprox {

// The editing rules of the degree and segment spin edits (GetN, GetM) on their UTF-8 texts. The
// program reads a spin edit only through the text it shows, so these rules work on that text and
// keep no value of their own; written here rather than taken from a toolkit's spin box, whose
// rules (a value kept apart from the text, its own validation) differ from these.
//
// A front end keeps the keys, the two arrow buttons, the focus and the timers: it asks
// SpinTakesTypedText before a typed character goes in, replaces the text with SpinSteppedText on
// Up/Down and on the buttons (a press first moves the focus into the field), and with
// SpinCorrectedText when the focus moves to another control of the window. Entering the field with
// the keyboard selects its whole text; pasted text goes in unfiltered.

// The whole numbers a field offers.
struct TSpinRange {
  std::int32_t Min = 1;
  std::int32_t Max = 1;
  bool operator==(const TSpinRange&) const = default;
};

// GetN, the degree: 1..500. GetM, the number of segments: 1..2000. Both show their minimum, "1",
// at start.
inline constexpr TSpinRange kDegreeRange{1, kMaxDegree};
inline constexpr TSpinRange kSegmentRange{1, kMaxSegments};

// A button held down steps once after 400 ms and then every 100 ms while it stays pressed with
// the pointer on it; a release with the pointer on it steps once more.
inline constexpr int kSpinRepeatDelayMs = 400;
inline constexpr int kSpinRepeatIntervalMs = 100;

// Whether a typed text (the characters one key press types, UTF-8) goes into the field: digits,
// "+", "-", the locale's decimal separator (decimalSeparator, e.g. "." or ",") and control
// characters (Backspace, the clipboard shortcuts' Ctrl characters, U+0000..U+001F and U+007F) are
// taken, carriage return and line feed (Enter) are not, nor is anything else (letters, blanks,
// other punctuation). An empty text types nothing and is taken. A refused key sounds the system's
// default beep.
bool SpinTakesTypedText(std::string_view typed, std::string_view decimalSeparator);

// The text after one step of delta (+1 up, -1 down): the text converted with TextToInt, a text
// that does not convert counting as the range's minimum, plus delta, limited to the range and
// written as plain decimal digits ("" up gives "2", "12a" up gives "2", "600" up in 1..500 gives
// "500").
std::string SpinSteppedText(std::string_view text, int delta, TSpinRange range);

// The correction when the field is left: a text that converts with TextToInt to a value outside
// the range becomes the nearest bound ("0" gives "1", "$1F5" in 1..500 gives "500"). Nothing for
// any other text, which stays as typed: a number within the range in the form it was typed (" +7",
// "$1F4"), and a text that does not convert ("", "-", ".", "12-", a number too large for 32 bits).
std::optional<std::string> SpinCorrectedText(std::string_view text, TSpinRange range);

}  // namespace msapprox
