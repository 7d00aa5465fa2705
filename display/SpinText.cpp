#include "display/SpinText.h"

#include <algorithm>

#include "input/TextToNumber.h"

namespace msapprox {

namespace {

bool TakesCharacter(char c) {
  if (c == '\r' || c == '\n') return false;
  const auto byte = static_cast<unsigned char>(c);
  const bool control = byte < 0x20 || byte == 0x7F;
  return control || (c >= '0' && c <= '9') || c == '+' || c == '-';
}

}  // namespace

bool SpinTakesTypedText(std::string_view typed, std::string_view decimalSeparator) {
  // The separator may take several bytes in UTF-8 (a locale's Arabic decimal separator); every
  // other character taken is a single byte, and a byte of a longer sequence is never one of them.
  while (!typed.empty()) {
    if (!decimalSeparator.empty() && typed.starts_with(decimalSeparator)) {
      typed.remove_prefix(decimalSeparator.size());
    } else if (TakesCharacter(typed.front())) {
      typed.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

std::string SpinSteppedText(std::string_view text, int delta, TSpinRange range) {
  const TIntConversion conversion = TextToInt(text);
  const std::int64_t current = conversion.Ok ? conversion.Value : range.Min;
  return std::to_string(std::clamp<std::int64_t>(current + delta, range.Min, range.Max));
}

std::optional<std::string> SpinCorrectedText(std::string_view text, TSpinRange range) {
  const TIntConversion conversion = TextToInt(text);
  if (!conversion.Ok) return std::nullopt;
  if (conversion.Value < range.Min) return std::to_string(range.Min);
  if (conversion.Value > range.Max) return std::to_string(range.Max);
  return std::nullopt;
}

}  // namespace msapprox
