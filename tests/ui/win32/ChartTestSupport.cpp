/*
 * Counts pixels in pictures and turns the chart's text replies into values that tests can compare.
 * Both counters clip the area to the picture, so one wholly outside it gives 0. Labels takes the
 * chart's reply line by line through Lines.
 */
#include "tests/ui/win32/ChartTestSupport.h"

#include <sstream>

#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/WideText.h"

int CountColour(const TPicture& picture, std::uint32_t colour, const RECT& area) {
  int count = 0;
  for (int y = std::max(0L, area.top); y < std::min<LONG>(picture.Height, area.bottom); ++y)
    for (int x = std::max(0L, area.left); x < std::min<LONG>(picture.Width, area.right); ++x)
      if (picture.At(x, y) == colour) ++count;
  return count;
}

int CountDark(const TPicture& picture, const RECT& area) {
  int count = 0;
  for (int y = std::max(0L, area.top); y < std::min<LONG>(picture.Height, area.bottom); ++y) {
    for (int x = std::max(0L, area.left); x < std::min<LONG>(picture.Width, area.right); ++x) {
      const std::uint32_t p = picture.At(x, y);
      // The channels' mean is below 128: 0x5a5a5a sums to 270, under 384, and counts, as does pure
      // red with 255.
      if (((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) < 3 * 128) ++count;
    }
  }
  return count;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<TLabel> Labels(const TWindowDriver& driver) {
  std::vector<TLabel> labels;
  for (const std::string& line : Lines(driver.ChartData(kGrafLabelsText))) {
    std::istringstream in(line);
    TLabel label;
    std::string axis;
    std::getline(in, axis, '\t');
    label.Axis = axis.empty() ? '?' : axis[0];
    in >> label.Box.left >> label.Box.top >> label.Box.right >> label.Box.bottom;
    // Drops the one character after the last number, which would otherwise begin the text.
    in.get();
    std::getline(in, label.Text);
    labels.push_back(label);
  }
  return labels;
}

std::string LocaleDecimalSeparator() {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  // The length includes the terminating null: 2 means one character, and 0, a failure, gives ".".
  return length > 1 ? Utf8Text(std::wstring_view(separator, length - 1)) : ".";
}

std::string WithSeparator(std::string text) {
  // Only the first point is replaced: with a comma "0.5" becomes "0,5".
  if (const auto point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, LocaleDecimalSeparator());
  return text;
}
