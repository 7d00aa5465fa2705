/*
 * Answers width queries from a cache, so that laying out the same texts again seldom reaches the
 * real font. The constructor measures the line height and the fixed texts once; TextWidth looks
 * there first and otherwise adds up character advances, asking the font only for a character it
 * has not met.
 */
#include "ui/win32/chart/ReadoutMeasure.h"

#include "display/ReadoutText.h"

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

}  // namespace

TReadoutMeasure::TReadoutMeasure(const msapprox::TTextMeasure& font)
    : font_(font), lineHeight_(font.LineHeight()) {
  for (const std::string_view label : msapprox::kReadoutLabels)
    fixed_.emplace_back(label, font.TextWidth(label));
  for (const std::string_view text :
       {msapprox::kReadoutEquals, std::string_view("0"), msapprox::kReadoutMissing})
    fixed_.emplace_back(text, font.TextWidth(text));
}

double TReadoutMeasure::TextWidth(std::string_view text) const {
  for (const auto& [fixed, width] : fixed_)
    if (fixed == text) return width;
  double width = 0;
  for (std::size_t at = 0; at < text.size();) {
    // substr stops at the end of the text, so a sequence cut short still yields at least one byte
    // and the loop moves on.
    const std::string_view character =
        text.substr(at, SequenceLength(static_cast<unsigned char>(text[at])));
    at += character.size();
    auto known = characters_.begin();
    while (known != characters_.end() && known->first != character) ++known;
    // Growth may move the vector's elements, so the iterator is taken anew from emplace before its
    // width is read.
    if (known == characters_.end())
      known = characters_.emplace(characters_.end(), character, font_.TextWidth(character));
    width += known->second;
  }
  return width;
}
