#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/win32/WindowDriver.h"

// What the chart tests read off pictures and the chart's texts.

inline constexpr std::uint32_t kRed = 0xff0000;
inline constexpr std::uint32_t kBlue = 0x0000ff;

// Pixels of exactly that colour in the rectangle (right and bottom excluded).
int CountColour(const TPicture& picture, std::uint32_t colour, const RECT& area);

// Pixels darker than mid-grey in the rectangle: text, axes, frames.
int CountDark(const TPicture& picture, const RECT& area);

// A text's lines, the last newline dropped.
std::vector<std::string> Lines(const std::string& text);

// An axis label as the chart reports it (kGrafLabelsText).
struct TLabel {
  char Axis = 'x';
  RECT Box{};
  std::string Text;
};
std::vector<TLabel> Labels(const TWindowDriver& driver);

// The user's decimal separator, and a text with its "." replaced by it.
std::string LocaleDecimalSeparator();
std::string WithSeparator(std::string text);
