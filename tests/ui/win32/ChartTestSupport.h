#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/mainform/ComponentIds.h"

// What the chart tests share: a window of msapprox.exe with its chart, and what they read off
// pictures and the chart's texts.

class TChartWindowTest : public testing::Test {
 protected:
  TWindowDriver driver{MSAPPROX_EXE};
  void SetUp() override {
    ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE;
    // The real pointer off the window (centred on the screen), where an earlier test may have
    // left it over the chart: the moves the system sends itself would show the readout.
    PointerOffTheWindow();
  }
  // The pointer at the screen's corner, once the system reports it there for 100 ms: a move of
  // an earlier test that the X server reports late would otherwise put it back.
  static void PointerOffTheWindow() {
    int held = 0;
    TWindowDriver::WaitFor([&] {
      SetCursorPos(0, 0);
      POINT at{};
      GetCursorPos(&at);
      held = at.x == 0 && at.y == 0 ? held + 1 : 0;
      return held >= 5;
    });
  }
  HWND Graf() const { return driver.Control(kIdGraf); }
  // A point of the plot at fractions of its width and height.
  POINT InPlot(double fx, double fy) const {
    const RECT plot = driver.PlotPixels();
    return {plot.left + LONG(std::lround(fx * (plot.right - plot.left))),
            plot.top + LONG(std::lround(fy * (plot.bottom - plot.top)))};
  }
};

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
