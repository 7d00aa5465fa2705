/*
 * Explains a failed Start command, naming the option at fault where it can be told. The outcome
 * does not say which text failed, so the helpers convert the same texts again with TextToReal and
 * TextToInt and look at the results. OutcomeReason picks the helper by status, and the helpers
 * rely on that choice: called for another status, they could give a wrong reason.
 */
#include "command/OutcomeReason.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/FloatingPointFault.h"
#include "input/TextToNumber.h"

namespace msapprox {

namespace {

// Counted in bytes of the given text, before escaping, so the quoted form can be longer.
constexpr std::size_t kLongestQuote = 40;

// The text between double quotes, as it may safely stand in a message line.
std::string Quoted(std::string_view text) {
  // If a two-byte character fills bytes 39 and 40 of a longer text, the cut at 40 would fall
  // inside it and moves back to 39. An end equal to the size means no cut.
  std::size_t end = std::min(text.size(), kLongestQuote);
  // A cut never splits a UTF-8 sequence: it moves back to the start of the character.
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  std::string quoted = "\"";
  for (const char c : text.substr(0, end)) {
    // Unsigned, so that the bytes of a UTF-8 sequence count as 0x80 and above and pass through
    // unchanged; as negative chars they would look like control characters and index kHex out of
    // range.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  if (end < text.size()) quoted += "...";
  return quoted + "\"";
}

// Whether the text is a number of the input fields' syntax (one too large for 80 bits is one).
bool IsNumber(std::string_view text) {
  try {
    return TextToReal(text).Ok;
  } catch (const FloatingPointFault&) {
    return true;
  }
}

// Each hint undoes one kind of mistake and is given only if the text then converts. A text with
// two mistakes, such as "1,5 ", gets the plain reason: neither the point alone nor the trimming
// alone makes it a number.
std::string NotANumber(std::string_view text) {
  const std::string reason = Quoted(text) + " is not a number";
  if (text.find(',') != std::string_view::npos) {
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (IsNumber(pointed)) return reason + " (a point is the decimal separator)";
  }
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  if (last != std::string_view::npos && last + 1 < text.size() &&
      IsNumber(text.substr(0, last + 1)))
    return reason + " (nothing may follow it, not even a blank)";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first != std::string_view::npos && first > 0 && IsNumber(text.substr(first)))
    return reason + " (only spaces may come before it)";
  return reason;
}

// An end that converted, as the reversed interval names it.
std::string Shown(std::string_view text, Extended value) {
  // For a text of spaces only, find_first_not_of gives npos, at which substr would throw; the cap
  // at the size makes it an empty text.
  std::string shown(text.substr(std::min(text.find_first_not_of(' '), text.size())));
  if (std::isinf(value)) shown += value > 0 ? " (infinity)" : " (minus infinity)";
  return shown;
}

std::string IntervalReason(const TInputTexts& texts) {
  constexpr std::string_view kBothEnds = ": missing (the interval needs both ends)";
  // Missing ends are reported before any conversion, so with one end missing the other is not
  // mentioned, even if it is no number.
  if (texts.GetA.empty() && texts.GetB.empty()) return "--a and --b" + std::string(kBothEnds);
  if (texts.GetA.empty()) return "--a" + std::string(kBothEnds);
  if (texts.GetB.empty()) return "--b" + std::string(kBothEnds);
  // The check converted both ends without a fault, or the outcome would be one.
  const TRealConversion a = TextToReal(texts.GetA);
  const TRealConversion b = TextToReal(texts.GetB);
  if (!a.Ok && !b.Ok) return "--a: " + NotANumber(texts.GetA) + "; --b: " + NotANumber(texts.GetB);
  if (!a.Ok) return "--a: " + NotANumber(texts.GetA);
  if (!b.Ok) return "--b: " + NotANumber(texts.GetB);
  return "--a " + Shown(texts.GetA, a.Value) + " and --b " + Shown(texts.GetB, b.Value) +
         ": the interval is reversed (b must not be less than a)";
}

// A spin edit's text whose value lies outside [1, most].
std::string RangeReason(std::string_view option, std::string_view text, std::string_view noun,
                        std::int32_t most) {
  // Value is used even when Ok is false: it is the number the range check saw, and the message
  // shows it as "read as".
  const TIntConversion n = TextToInt(text);
  std::string reason = std::string(option) + ": ";
  const std::string value = std::to_string(n.Value);
  if (n.Ok) {
    reason += value + " is refused";
  } else if (text.empty()) {
    reason += "empty (read as 0)";
  } else {
    // Tells a number beyond 32 bits from other text: " -99999999999" loses its space and sign and
    // leaves only digits, while a lone "+" leaves nothing and is not a whole number. The text is
    // not empty here, and one of spaces only is kept whole, so number[0] exists.
    const std::size_t first = text.find_first_not_of(' ');
    const std::string_view number = first == std::string_view::npos ? text : text.substr(first);
    const std::string_view digits = number.substr(number[0] == '-' || number[0] == '+' ? 1 : 0);
    const bool onlyDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    reason += Quoted(text) +
              (onlyDigits ? " is too large for a 32-bit whole number" : " is not a whole number") +
              " (read as " + value + ")";
  }
  return reason + ": the " + std::string(noun) + " must lie between 1 and " + std::to_string(most);
}

std::string RefusalReason(const TInputTexts& texts, const TStartOutcome& outcome) {
  // The degree is tested first, so when both values are out of range only the degree is reported.
  // A refusal that neither range explains falls back to the outcome's own message.
  const std::int32_t n = TextToInt(texts.GetN).Value;
  if (n < 1 || n > kMaxDegree) return RangeReason("--degree", texts.GetN, "degree", kMaxDegree);
  const std::int32_t m = TextToInt(texts.GetM).Value;
  if (m < 1 || m > kMaxSegments)
    return RangeReason("--segments", texts.GetM, "segment count", kMaxSegments);
  return outcome.Message;
}

std::string FaultReason(const TInputTexts& texts, const TStartOutcome& outcome) {
  if (outcome.RunStarted) return "the run stopped at a floating-point fault: " + outcome.Message;
  // Before the run only the interval's conversions fault: a first, then b.
  const std::pair<std::string_view, const std::string*> ends[] = {{"--a", &texts.GetA},
                                                                  {"--b", &texts.GetB}};
  for (const auto& [option, text] : ends) {
    try {
      // Converted only to see whether it throws; the first end that does is the one that stopped
      // the command.
      TextToReal(*text);
    } catch (const FloatingPointFault&) {
      return std::string(option) + ": " + Quoted(*text) +
             " is too large for an 80-bit number: " + outcome.Message;
    }
  }
  return outcome.Message;
}

}  // namespace

std::string OutcomeReason(const TInputTexts& texts, const TStartOutcome& outcome) {
  switch (outcome.Status) {
    case TRunStatus::Ok:
      return {};
    case TRunStatus::InputError:
      return IntervalReason(texts);
    case TRunStatus::Refused:
      return RefusalReason(texts, outcome);
    case TRunStatus::Fault:
      return FaultReason(texts, outcome);
  }
  // Reached only by a status outside the enumerators, as each case above returns.
  return outcome.Message;
}

}  // namespace msapprox
