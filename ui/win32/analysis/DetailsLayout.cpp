// The places of the details window's controls: the run's two lines, the figures' box (title,
// value and meaning in three columns, the meanings broken into lines to fit), the warning's band,
// the coefficients' box with the table, which takes the room left, and the buttons at the bottom
// right. Heights of broken texts are measured as the static controls draw them.
#include <algorithm>
#include <string>
#include <vector>

#include "ui/win32/analysis/AnalysisFonts.h"
#include "ui/win32/analysis/DetailsWindow.h"
#include "ui/win32/common/WideText.h"

namespace {

constexpr int kMargin = 11;
constexpr int kSpacing = 6;
// Inside a group box: below its caption and at its sides and bottom.
constexpr int kBoxPadding = 9;
constexpr int kColumnGap = 12;
constexpr int kRowGap = 4;
// The warning's text inside its band: 6 pixels and the frame's 1.
constexpr int kBandPadding = 7;
constexpr int kButtonGap = 6;
// The table's least height, about three rows below its header.
constexpr int kLeastTable = 80;
// Broken texts are measured this much narrower than their controls, and unbroken ones given this
// much more room: Wine's static control broke (and so cut off) a line that DrawText measured as
// fitting its width exactly.
constexpr int kWrapSlack = 4;
// Rows the table shows at least when the window is first sized (also before any run).
constexpr int kLeastRows = 10;

std::wstring TextOf(HWND control) {
  return WideText(WindowTextUtf8(control));
}

int LineHeightOf(HWND window, HFONT font) {
  return TextExtent(window, font, L"Ag").Height;
}

// The height of `text` broken into lines of a control `width` pixels wide, at least one line.
int WrappedHeight(HWND window, HFONT font, const std::wstring& text, int width) {
  return std::max(TextExtent(window, font, L"Ag").Height,
                  TextExtent(window, font, text.c_str(), std::max(width - kWrapSlack, 1)).Height);
}

void Place(HWND control, int left, int top, int width, int height, bool move) {
  if (move)
    SetWindowPos(control, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The widest of the controls' texts on one line.
int WidestText(HWND window, HFONT font, const std::vector<HWND>& controls) {
  int width = 0;
  for (HWND control : controls)
    width = std::max(width, TextExtent(window, font, TextOf(control).c_str()).Width);
  return width;
}

// The figures' values: as wide as the widest value can be, with the edit box's caret.
int ValueWidth(HWND window, HFONT font) {
  return TextExtent(window, font, WideText(msapprox::kDetailsCaptions.WidestValue).c_str()).Width +
         4;
}

}  // namespace

int TDetailsWindow::Arrange(int width, int height, bool move) {
  const HFONT text = fonts_->Text();
  const int line = LineHeightOf(window_, text);
  const int inner = width - 2 * kMargin;

  // The run's inputs and outcome, their labels in a column of their own.
  const int labelWidth = WidestText(window_, text, {inputsLabel_, statusLabel_}) + kColumnGap;
  int y = kMargin;
  Place(inputsLabel_, kMargin, y, labelWidth, line, move);
  Place(inputs_, kMargin + labelWidth, y, inner - labelWidth, line, move);
  y += line + kSpacing;
  const int statusHeight = WrappedHeight(window_, text, TextOf(status_), inner - labelWidth);
  Place(statusLabel_, kMargin, y, labelWidth, line, move);
  Place(status_, kMargin + labelWidth, y, inner - labelWidth, statusHeight, move);
  y += statusHeight + kSpacing;

  // The figures: titles as wide as the widest, values as wide as the widest value can be.
  const int boxTop = y;
  const int titleWidth = WidestText(window_, fonts_->Bold(), titles_);
  const int valueWidth = ValueWidth(window_, text);
  const int rowLeft = kMargin + kBoxPadding;
  const int meaningLeft = rowLeft + titleWidth + kColumnGap + valueWidth + kColumnGap;
  const int meaningWidth = width - kMargin - kBoxPadding - meaningLeft;
  y += line + kRowGap;
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    const int meaningHeight = WrappedHeight(window_, text, TextOf(meanings_[i]), meaningWidth);
    Place(titles_[i], rowLeft, y, titleWidth, line, move);
    Place(values_[i], rowLeft + titleWidth + kColumnGap, y, valueWidth, line, move);
    Place(meanings_[i], meaningLeft, y, meaningWidth, meaningHeight, move);
    y += std::max(line, meaningHeight) + kRowGap;
  }
  y += kBoxPadding - kRowGap;
  Place(figuresBox_, kMargin, boxTop, inner, y - boxTop, move);
  y += kSpacing;

  // The warning's band, when there is a warning.
  if (move) warningBand_ = {};
  if (!details_.Warning.empty()) {
    const int textWidth = inner - 2 * kBandPadding;
    const int textHeight = WrappedHeight(window_, text, TextOf(warning_), textWidth);
    Place(warning_, kMargin + kBandPadding, y + kBandPadding, textWidth, textHeight, move);
    const RECT band{kMargin, y, kMargin + inner, y + textHeight + 2 * kBandPadding};
    if (move) warningBand_ = band;
    y = band.bottom + kSpacing;
  }

  // The buttons at the bottom right, as wide as the wider caption needs.
  const int buttonHeight = line + 12;
  const int buttonWidth = std::max({75, TextExtent(window_, text, TextOf(save_).c_str()).Width + 24,
                                    TextExtent(window_, text, TextOf(close_).c_str()).Width + 24});
  const int buttonTop = std::max(height - kMargin - buttonHeight, 0);
  Place(close_, width - kMargin - buttonWidth, buttonTop, buttonWidth, buttonHeight, move);
  Place(save_, width - kMargin - 2 * buttonWidth - kButtonGap, buttonTop, buttonWidth, buttonHeight,
        move);

  // The coefficients' box between, the table (or the text that stands for it) filling it.
  const int tableTop = y + line + kRowGap;
  const int tableLeft = kMargin + kBoxPadding;
  const int tableWidth = inner - 2 * kBoxPadding;
  const int needed = tableTop + kLeastTable + kBoxPadding + kSpacing + buttonHeight + kMargin;
  const int tableHeight = std::max(buttonTop - kSpacing - kBoxPadding - tableTop, kLeastTable);
  Place(coefficientsBox_, kMargin, y, inner, tableTop + tableHeight + kBoxPadding - y, move);
  Place(table_, tableLeft, tableTop, tableWidth, tableHeight, move);
  Place(noCoefficients_, tableLeft, tableTop, tableWidth,
        WrappedHeight(window_, text, TextOf(noCoefficients_), tableWidth), move);
  if (move) {
    // The index column as wide as the largest index, Coef[k] taking the rest of the width.
    const int indexWidth = TextExtent(window_, fonts_->Fixed(), L"5000").Width + 12;
    ListView_SetColumnWidth(table_, 0, indexWidth);
    ListView_SetColumnWidth(table_, 1, LVSCW_AUTOSIZE_USEHEADER);
  }
  return needed;
}

SIZE TDetailsWindow::ContentSize() {
  const HFONT text = fonts_->Text();
  // As wide as the longest line of any text that is never broken, and as the figures' rows with
  // their meanings on one line.
  int width = 2 * (kMargin + kBoxPadding) + WidestText(window_, fonts_->Bold(), titles_) +
              ValueWidth(window_, text) + 2 * kColumnGap + WidestText(window_, text, meanings_) +
              2 * kWrapSlack;
  const int labelWidth = WidestText(window_, text, {inputsLabel_, statusLabel_}) + kColumnGap;
  width = std::max(width, 2 * kMargin + labelWidth +
                              TextExtent(window_, text, TextOf(inputs_).c_str()).Width +
                              2 * kWrapSlack);

  // Within the working area of the screen the window is on, frame included.
  HMONITOR monitor = MonitorFromWindow(GetWindow(window_, GW_OWNER), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  width = std::min(width, static_cast<int>(info.rcWork.right - info.rcWork.left) - frameWidth);

  // Every row of the table, or at least kLeastRows, below the rest at that width.
  const int rows = std::max(static_cast<int>(details_.Coefficients.size()), kLeastRows);
  const DWORD view = ListView_ApproximateViewRect(table_, -1, -1, rows);
  const int tableHeight = HIWORD(view) + 4;
  const int height = std::min(Arrange(width, 0, false) - kLeastTable + tableHeight,
                              static_cast<int>(info.rcWork.bottom - info.rcWork.top) - frameHeight);
  return {width, height};
}

void TDetailsWindow::SizeToContent() {
  const SIZE client = ContentSize();
  RECT outer{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;

  // Where the system placed it, moved inside the working area.
  RECT place;
  GetWindowRect(window_, &place);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(GetWindow(window_, GW_OWNER), MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  const int left = std::max(work.left, std::min(place.left, work.right - width));
  const int top = std::max(work.top, std::min(place.top, work.bottom - height));
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
