#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/TextMeasure.h"

// The readout box's font as its layout measures it on every move of the pointer, with what
// measures the same from move to move measured once: the box's fixed texts (its labels, " = ",
// "0" and "—") as they are, and a value's text as the sum of its characters' advances, each
// character measured once. A value is made of digits, a decimal separator, "-" and "E", which the
// typographic format sets side by side without kerning, so the sum is the text's own advance.
class TReadoutMeasure : public msapprox::TTextMeasure {
 public:
  explicit TReadoutMeasure(const msapprox::TTextMeasure& font);

  double TextWidth(std::string_view text) const override;
  double LineHeight() const override { return lineHeight_; }
  double AverageCharWidth() const override { return font_.AverageCharWidth(); }

 private:
  const msapprox::TTextMeasure& font_;
  double lineHeight_;
  std::vector<std::pair<std::string, double>> fixed_;
  // Each character's UTF-8 bytes and advance, as they were first met.
  mutable std::vector<std::pair<std::string, double>> characters_;
};
