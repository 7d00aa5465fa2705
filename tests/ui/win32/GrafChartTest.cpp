// The chart of msapprox.exe, driven from outside: its pixels as shown (both curves of a dense run
// across the plot, the dot of a = b, axes and legend before a run), its axes' labels and their
// places (whole and distinct on extreme intervals too), the zoom by mouse messages and back, and
// the pointer readout (its values, its box away from the pointer and as wide as its texts, its
// rings on the curves). The pictures come back through the chart's query message
// (kGrafShownPicture), as PrintWindow would give them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "display/MainFormLayout.h"

#include "tests/ui/win32/ChartTestSupport.h"
#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/Fonts.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

class GrafChart : public TChartWindowTest {
 protected:
  void Send(UINT message, WPARAM keys, POINT at) const {
    SendMessageW(Graf(), message, keys, MAKELPARAM(at.x, at.y));
  }
  void Drag(POINT from, POINT to) const {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, to);
    Send(WM_LBUTTONUP, 0, to);
  }
  std::vector<std::string> Readout() const { return Lines(driver.ChartData(kGrafReadoutText)); }
};

RECT Inside(const RECT& plot) {
  return {plot.left + 2, plot.top + 2, plot.right - 1, plot.bottom - 1};
}

std::vector<std::string> Texts(const std::vector<TLabel>& labels, char axis) {
  std::vector<std::string> texts;
  for (const TLabel& label : labels)
    if (label.Axis == axis) texts.push_back(label.Text);
  return texts;
}

std::vector<std::string> TenthsFrom(int first) {
  std::vector<std::string> texts;
  for (int i = first; i <= 10; ++i)
    texts.push_back(i == 0 ? "0" : i == 10 ? "1" : WithSeparator("0." + std::to_string(i)));
  return texts;
}

TEST_F(GrafChart, BeforeARunAxesAndLegendButNoCurve) {
  const TPicture picture = driver.ShownChart();
  ASSERT_EQ(picture.Width, 697);
  ASSERT_EQ(picture.Height, 521);
  const RECT plot = driver.PlotPixels();
  EXPECT_EQ(CountColour(picture, kRed, Inside(plot)), 0);
  EXPECT_EQ(CountColour(picture, kBlue, Inside(plot)), 0);
  // The legend's marks below the plot, in both colours; its titles beside them.
  const RECT legend{0, plot.bottom + 1, picture.Width, picture.Height};
  EXPECT_GT(CountColour(picture, kRed, legend), 20);
  EXPECT_GT(CountColour(picture, kBlue, legend), 20);
  // No points: both axes over 0 to 1 (the left one with its headroom), labelled in tenths.
  const std::vector<TLabel> labels = Labels(driver);
  EXPECT_EQ(Texts(labels, 'x'), TenthsFrom(0));
  EXPECT_EQ(Texts(labels, 'y'), TenthsFrom(0));
}

// [0, 1], N = 5, m = 2000, trapezoid rule: 200,001 points on the approximation curve, which leaves
// the function near both ends. Both colours show in every tenth of the plot's width.
TEST_F(GrafChart, DenseRunStrokesBothCurvesAcrossThePlot) {
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "2000", kIdTrapezoidRule));
  ASSERT_EQ(driver.PointCount(1), 200001);
  const TPicture picture = driver.ShownChart();
  const RECT plot = driver.PlotPixels();
  const int width = plot.right - plot.left;
  for (int tenth = 0; tenth < 10; ++tenth) {
    SCOPED_TRACE(tenth);
    const RECT slice{plot.left + tenth * width / 10, plot.top, plot.left + (tenth + 1) * width / 10,
                     plot.bottom};
    EXPECT_GT(CountColour(picture, kRed, slice), 10);
    EXPECT_GT(CountColour(picture, kBlue, slice), 10);
  }

  // The labels PlotView chose: tenths on both axes (y from 0.1, the lowest value being above 0),
  // each drawn (dark pixels in its box), the bottom ones centred under their ticks.
  const std::vector<TLabel> labels = Labels(driver);
  EXPECT_EQ(Texts(labels, 'x'), TenthsFrom(0));
  EXPECT_EQ(Texts(labels, 'y'), TenthsFrom(1));
  const double lo = driver.ViewRange(0), hi = driver.ViewRange(1);
  int tick = 0;
  for (const TLabel& label : labels) {
    SCOPED_TRACE(label.Text);
    EXPECT_GT(CountDark(picture, label.Box), 3);
    if (label.Axis != 'x') continue;
    const double at = plot.left + (tick++ / 10.0 - lo) / (hi - lo) * (plot.right + 1 - plot.left);
    const double centre = (label.Box.left + label.Box.right) / 2.0;
    // The end labels are kept inside the chart.
    if (label.Box.left > 1 && label.Box.right < picture.Width - 1) {
      EXPECT_NEAR(centre, at, 2);
    }
    EXPECT_GE(label.Box.top, plot.bottom);
  }
}

// a = b: the elimination faults; the function's 101 equal points show as a dot of both pen widths
// while the fault's box is up and after it.
TEST_F(GrafChart, EqualEndsDrawTheFunctionAsADot) {
  const auto box = driver.StartRun("1", "1", "3", "4", kIdSimpsonRule);
  ASSERT_TRUE(box);
  EXPECT_EQ(driver.PointCount(0), 101);
  const TPicture picture = driver.ShownChart();
  EXPECT_GE(CountColour(picture, kRed, Inside(driver.PlotPixels())), 4);
  EXPECT_EQ(CountColour(picture, kBlue, Inside(driver.PlotPixels())), 0);
}

TEST_F(GrafChart, ZoomsIntoADraggedRectangleAndBack) {
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "2000", kIdTrapezoidRule));
  double full[4];
  for (int i = 0; i < 4; ++i) full[i] = driver.ViewRange(i);
  const RECT plot = driver.PlotPixels();
  // One pixel of the plot in values: the tolerance of a drag's ends.
  const double pixelX = (full[1] - full[0]) / (plot.right - plot.left);
  const double pixelY = (full[3] - full[2]) / (plot.bottom - plot.top);

  // Not a zoom: a click, a drag of 2 pixels, one that starts beside the plot.
  Drag(InPlot(0.5, 0.5), InPlot(0.5, 0.5));
  const POINT middle = InPlot(0.5, 0.5);
  Drag(middle, {middle.x + 2, middle.y + 2});
  Drag({plot.left - 5, plot.top + 5}, InPlot(0.5, 0.5));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(driver.ViewRange(i), full[i]) << i;
  // The chart takes no focus from its clicks.
  EXPECT_NE(driver.Focus(), Graf());

  // While the button is down the rubber band shows and nothing else changes.
  const TPicture before = driver.ShownChart();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, InPlot(0.25, 0.25));
  Send(WM_MOUSEMOVE, MK_LBUTTON, InPlot(0.5, 0.5));
  const TPicture during = driver.ShownChart();
  int changed = 0;
  for (std::size_t i = 0; i < before.Pixels.size(); ++i)
    changed += before.Pixels[i] != during.Pixels[i];
  EXPECT_GT(changed, 100);
  EXPECT_EQ(driver.ViewRange(0), full[0]);
  // Released: the rectangle's values are the view.
  Send(WM_LBUTTONUP, 0, InPlot(0.5, 0.5));
  const double spanX = full[1] - full[0], spanY = full[3] - full[2];
  EXPECT_NEAR(driver.ViewRange(0), full[0] + spanX / 4, 2 * pixelX);
  EXPECT_NEAR(driver.ViewRange(1), full[0] + spanX / 2, 2 * pixelX);
  EXPECT_NEAR(driver.ViewRange(2), full[3] - spanY / 2, 2 * pixelY);
  EXPECT_NEAR(driver.ViewRange(3), full[3] - spanY / 4, 2 * pixelY);
  // The zoomed curves still cross the plot.
  EXPECT_GT(CountColour(driver.ShownChart(), kBlue, Inside(plot)), 200);

  // A drag towards the upper left shows everything again, exactly.
  Drag(InPlot(0.6, 0.6), InPlot(0.3, 0.3));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(driver.ViewRange(i), full[i]) << i;
}

// The readout box as drawn: its grey frame's top row kReadoutInset (4) pixels below the plot's
// top, left and right the frame's outer columns, bottom the row below it (right and bottom
// excluded, as CountColour takes them). Empty when there is no frame.
constexpr std::uint32_t kFrameGrey = 0x808080;
RECT ReadoutBox(const TPicture& picture, const RECT& plot) {
  RECT box{};
  const int top = plot.top + 4;
  for (int x = plot.left; x <= plot.right; ++x) {
    if (picture.At(x, top) != kFrameGrey) continue;
    if (box.right == 0) box.left = x;
    box.right = x + 1;
  }
  if (box.right == 0) return box;
  box.top = top;
  box.bottom = top + 1;
  while (box.bottom < picture.Height && picture.At(box.left, box.bottom) == kFrameGrey)
    ++box.bottom;
  return box;
}

// The rightmost column of the box with text in it (dark pixels inside the frame).
int RightmostInk(const TPicture& picture, const RECT& box) {
  for (int x = box.right - 2; x > box.left; --x)
    if (CountDark(picture, {x, box.top + 1, x + 1, box.bottom - 1}) > 0) return x;
  return box.left;
}

// What the box may have right of its widest text: the frame and 4 pixels of padding, and at most
// three digits' widths (8 pixels in the window's 15-pixel Arial) that it keeps from a wider text
// so as not to jitter.
constexpr int kMostSpareRight = 1 + 4 + 3 * 8 + 1;

double Number(const std::string& line) {
  std::string value = line.substr(line.rfind(' ') + 1);
  if (const auto comma = value.find(','); comma != std::string::npos) value[comma] = '.';
  return std::stod(value);
}

// The readout's lines at the pointer after a run: x, f, P and f − P, f as 1/(1 + 16x^4) of the x
// shown, P near the approximation curve's point below the pointer; hidden before a run, when the
// pointer leaves, while a rectangle is dragged and after the next run until the pointer moves.
TEST_F(GrafChart, ReadoutShowsTheRunsValuesAtThePointer) {
  // Two places in client pixels, kept while the plot's edges shift with its labels from run to
  // run. The real pointer stays at the first, so that the moves the system sends itself there
  // (when a message box comes and goes) are where the moves sent here go.
  const POINT at = InPlot(0.3, 0.6), beside{at.x + 5, at.y};
  POINT pointer = at;
  ClientToScreen(Graf(), &pointer);
  SetCursorPos(pointer.x, pointer.y);
  Send(WM_MOUSEMOVE, 0, at);
  EXPECT_TRUE(Readout().empty());

  ASSERT_FALSE(driver.StartRun("0", "1", "5", "10", kIdTrapezoidRule));
  Send(WM_MOUSEMOVE, 0, beside);
  const std::vector<std::string> lines = Readout();
  ASSERT_EQ(lines.size(), 4u);
  const char* labels[] = {"x = ", "f(x) = ", "P(x) = ", "f(x) − P(x) = "};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << lines[i];
  const double x = Number(lines[0]), f = Number(lines[1]), p = Number(lines[2]);
  EXPECT_NEAR(x, 0.3, 0.02);
  EXPECT_NEAR(f, 1 / (1 + 16 * std::pow(x, 4)), 1e-12);
  EXPECT_NEAR(Number(lines[3]), f - p, 1e-12);
  // The approximation curve's points are 0.001 apart.
  const int index = int(std::lround(x * 1000));
  EXPECT_NEAR(p, driver.PointY(1, index), 1e-3);

  SendMessageW(Graf(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(Readout().empty());
  Send(WM_MOUSEMOVE, 0, at);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_TRUE(Readout().empty());
  Send(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(Readout().size(), 4u);

  // A run that faults before its coefficients: the box waits for the pointer to move, and then P
  // and the difference are not there.
  ASSERT_TRUE(driver.StartRun("1", "1", "3", "4", kIdSimpsonRule));
  EXPECT_TRUE(Readout().empty());
  Send(WM_MOUSEMOVE, 0, at);
  EXPECT_TRUE(Readout().empty());
  Send(WM_MOUSEMOVE, 0, beside);
  const std::vector<std::string> faulted = Readout();
  ASSERT_EQ(faulted.size(), 4u);
  EXPECT_EQ(faulted[2], "P(x) = —");
  EXPECT_EQ(faulted[3], "f(x) − P(x) = —");
  // The box narrows to its shorter texts (four digits' widths less than the widest value the
  // format writes, "-8,88888888888888E-4951").
  const TPicture picture = driver.ShownChart();
  const RECT box = ReadoutBox(picture, driver.PlotPixels());
  ASSERT_LT(box.left, box.right);
  EXPECT_LE(box.right - RightmostInk(picture, box), kMostSpareRight);
}

// A run with f and P apart (N = 2 on [0, 1]): with the pointer in either half of the plot, the box
// in the upper corner of the other half, as wide as its texts, and a ring in each curve's colour
// on each curve at the pointer's x, gone with the readout.
TEST_F(GrafChart, ReadoutAwayFromThePointerWithRingsOnTheCurves) {
  // The real pointer over the plot, before the run so that the system's moves there are done:
  // away from the chart, the system would end the readout at once with WM_MOUSELEAVE.
  POINT pointer = InPlot(0.5, 0.5);
  ClientToScreen(Graf(), &pointer);
  SetCursorPos(pointer.x, pointer.y);
  ASSERT_FALSE(driver.StartRun("0", "1", "2", "10", kIdTrapezoidRule));
  const RECT plot = driver.PlotPixels();
  const double lo = driver.ViewRange(2), hi = driver.ViewRange(3);
  struct TCase {
    double Fraction;
    bool BoxAtLeft;
  };
  for (const TCase& c : {TCase{0.3, false}, TCase{0.7, true}}) {
    SCOPED_TRACE(c.Fraction);
    const POINT at = InPlot(c.Fraction, 0.6);
    Send(WM_MOUSEMOVE, 0, at);
    const std::vector<std::string> lines = Readout();
    ASSERT_EQ(lines.size(), 4u);
    const TPicture shown = driver.ShownChart();

    const RECT box = ReadoutBox(shown, plot);
    ASSERT_LT(box.left, box.right);
    if (c.BoxAtLeft) {
      EXPECT_EQ(box.left, plot.left + 4);
    } else {
      EXPECT_EQ(box.right - 1, plot.right - 4);
    }
    EXPECT_GT(box.bottom - box.top, 4 * 15);
    EXPECT_LE(box.right - RightmostInk(shown, box), kMostSpareRight);

    // Around each curve's value at the pointer's x, more pixels of its colour than the curve has
    // there alone.
    SendMessageW(Graf(), WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(Readout().empty());
    const TPicture bare = driver.ShownChart();
    const double values[2] = {Number(lines[1]), Number(lines[2])};
    const std::uint32_t colours[2] = {kRed, kBlue};
    const auto row = [&](double value) {
      return LONG(std::lround(plot.top + (hi - value) / (hi - lo) * (plot.bottom + 1 - plot.top)));
    };
    ASSERT_GT(std::abs(row(values[0]) - row(values[1])), 14) << "the rings would overlap";
    for (int curve = 0; curve < 2; ++curve) {
      SCOPED_TRACE(curve);
      const LONG y = row(values[curve]);
      const RECT around{at.x - 7, y - 7, at.x + 8, y + 8};
      EXPECT_GE(CountColour(shown, colours[curve], around),
                CountColour(bare, colours[curve], around) + 10);
    }
  }
}

// The offset form's labels on [1e15, 1e15 + 1] (its base in all its digits) and the tiny values'
// on [0, 1e-310] (N = 6, m = 10, trapezoid rule): several on each axis, all different, each drawn
// whole (as wide as its text in the window's font) inside the chart, the bottom ones apart.
TEST_F(GrafChart, ExtremeIntervalsGetWholeDistinctLabels) {
  HDC screen = GetDC(nullptr);
  HFONT font = CreatePixelFont(msapprox::kWindowFontFamily);
  HGDIOBJ old = SelectObject(screen, font);
  const auto textWidth = [screen](const std::string& text) {
    const std::wstring wide = WideText(text);
    SIZE size{};
    GetTextExtentPoint32W(screen, wide.c_str(), int(wide.size()), &size);
    return size.cx;
  };
  struct TCase {
    const char *A, *B;
  };
  for (const TCase& c : {TCase{"1e15", "1000000000000001"}, TCase{"0", "1e-310"}}) {
    SCOPED_TRACE(c.B);
    ASSERT_FALSE(driver.StartRun(c.A, c.B, "6", "10", kIdTrapezoidRule));
    const TPicture picture = driver.ShownChart();
    const std::vector<TLabel> labels = Labels(driver);
    for (const char axis : {'x', 'y'}) {
      const std::vector<std::string> texts = Texts(labels, axis);
      EXPECT_GE(texts.size(), 2u) << axis;
      EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << axis;
    }
    const TLabel* previous = nullptr;
    for (const TLabel& label : labels) {
      SCOPED_TRACE(label.Text);
      // GDI's hinted advances may be a little narrower or wider than GDI+'s.
      EXPECT_GE(label.Box.right - label.Box.left, 0.9 * textWidth(label.Text));
      EXPECT_GE(label.Box.left, 0);
      EXPECT_LE(label.Box.right, picture.Width);
      EXPECT_GT(CountDark(picture, label.Box), 3);
      if (label.Axis != 'x') continue;
      if (previous) {
        EXPECT_GT(label.Box.left, previous->Box.right);
      }
      previous = &label;
    }
  }
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
}

}  // namespace
