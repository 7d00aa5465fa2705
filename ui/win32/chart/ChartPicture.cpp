/*
 * Draws the parts that both charts share on a canvas measured in the picture's pixels. PaintAxes
 * and PaintLegend leave antialiasing off when they return, so a caller that wants smooth curves
 * turns it on after them. PaintLabel both draws a label and appends it to the picture, so the
 * labels are listed in drawing order.
 */
#include "ui/win32/chart/ChartPicture.h"

#include <windows.h>

#include <algorithm>

#include "display/ChartLegend.h"

namespace {

constexpr msapprox::TRgb kGrid{224, 224, 224};
constexpr double kTickLength = 3;

}  // namespace

void PaintLegend(TChartCanvas& canvas, const TChartFonts& fonts,
                 const std::vector<TLegendItem>& items, const msapprox::TPixelRect& band) {
  const msapprox::TTextMeasure& measure = fonts.Measure(TChartFont::Legend);
  std::vector<std::string> titles;
  for (const TLegendItem& item : items) titles.push_back(item.Title);
  const msapprox::TLegendLayout legend = msapprox::LayOutLegend(titles, band, measure);

  canvas.SetAntialias(false);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const msapprox::TRgb shadow{GetRValue(window), GetGValue(window), GetBValue(window)};
  // The shadow is the frame's rectangle shifted by kLegendShadow on both axes; it is filled first
  // so that the white ground covers the overlap.
  msapprox::TPixelRect shadowRect = legend.Frame;
  shadowRect.Left += msapprox::kLegendShadow;
  shadowRect.Top += msapprox::kLegendShadow;
  canvas.Fill(shadowRect, shadow);
  canvas.Fill(legend.Frame, kPictureWhite);
  // The frame's pixels run along the rectangle's edges inside it.
  msapprox::TPixelRect frame = legend.Frame;
  // Filling from 10 with a width of 50 covers pixels 10 to 59, so the outline's right edge has to
  // run at 59, not at 60.
  frame.Width -= 1;
  frame.Height -= 1;
  canvas.Frame(frame, kPictureBlack, 1, TLineDash::DashDotDot);

  const double line = measure.LineHeight();
  // Places are looked up by the item's index, so the layout has to hold one entry per title, in
  // the order of the titles.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const msapprox::TLegendEntryPlace& entry = legend.Entries[i];
    canvas.Fill(entry.Mark, items[i].Colour);
    canvas.Text(items[i].Title, {entry.TextLeft, legend.TextTop, entry.TextWidth + 1, line},
                TChartFont::Legend, kPictureBlack, TTextAlign::Left);
  }
}

void PaintAxes(TChartCanvas& canvas, const msapprox::TPixelRect& plot,
               const std::vector<double>& xs, const std::vector<double>& ys) {
  canvas.SetAntialias(false);
  // The grid goes first, so that the black axis lines cover it where a tick falls on an axis.
  for (const double x : xs) canvas.Line(x, plot.Top, x, plot.Bottom(), kGrid, 1);
  for (const double y : ys) canvas.Line(plot.Left, y, plot.Right(), y, kGrid, 1);
  canvas.Line(plot.Left, plot.Top, plot.Left, plot.Bottom(), kPictureBlack, 1);
  canvas.Line(plot.Left, plot.Bottom(), plot.Right(), plot.Bottom(), kPictureBlack, 2);
  for (const double x : xs)
    canvas.Line(x, plot.Bottom(), x, plot.Bottom() + kTickLength, kPictureBlack, 1);
  for (const double y : ys) canvas.Line(plot.Left - kTickLength, y, plot.Left, y, kPictureBlack, 1);
}

void PaintLabel(TChartCanvas& canvas, TChartPicture& picture, char axis,
                const msapprox::TPixelRect& box, const std::string& text, TTextAlign align,
                double width) {
  canvas.Text(text, box, TChartFont::Labels, kPictureBlack, align);
  // Where the text itself went in the box.
  msapprox::TPixelRect drawn = box;
  // `width` is the text's measured width, capped at the box because a longer text is cut there.
  // For a 30 pixel text in a box from 100 to 140, right alignment notes 110 to 140 and centring
  // 105 to 135.
  drawn.Width = std::min(width, box.Width);
  if (align == TTextAlign::Right) drawn.Left = box.Right() - drawn.Width;
  if (align == TTextAlign::Centre) drawn.Left = box.Left + (box.Width - drawn.Width) / 2;
  picture.Labels.push_back({axis, drawn, text});
}
