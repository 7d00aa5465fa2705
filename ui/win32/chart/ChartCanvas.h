#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "display/ChartStyle.h"
#include "display/PixelRect.h"
#include "display/PlotPoint.h"
#include "display/TextMeasure.h"

// The charts' drawing surface over GDI+: every GDI+ object of the program lives in
// ChartCanvas.cpp, and what the charts draw reaches it as plain values (pixels, colours, UTF-8
// texts). A canvas draws on a device context (an off-screen bitmap's) or records a metafile; it
// also turns an off-screen bitmap into a PNG file's bytes.

// The charts' fonts: the labels' (the window's font, Arial) and the legend's (Comic Sans MS), 15
// pixels, Cyrillic charset, asked for by name (the font mapper substitutes what the system lacks);
// each in another face when its own lacks a character of `sample` (FontWithCharacters in
// common/Fonts.h), which then holds the characters of every text the chart draws.
enum class TChartFont { Labels, Legend };

class TChartFonts {
 public:
  explicit TChartFonts(std::wstring_view sample = {});
  ~TChartFonts();
  TChartFonts(const TChartFonts&) = delete;
  TChartFonts& operator=(const TChartFonts&) = delete;

  // Measurements in the font as the canvas draws it: advances of one line of text, the line's
  // height (ascent and descent), the average character width; in fractional pixels.
  const msapprox::TTextMeasure& Measure(TChartFont font) const;

  // The GDI+ fonts, for the canvas.
  struct TImpl;
  const TImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<TImpl> impl_;
};

enum class TLineDash { Solid, Dash, DashDotDot };
enum class TTextAlign { Left, Centre, Right };

class TChartCanvas {
 public:
  // Draws on the device context until destroyed.
  TChartCanvas(HDC dc, const TChartFonts& fonts);
  ~TChartCanvas();
  TChartCanvas(const TChartCanvas&) = delete;
  TChartCanvas& operator=(const TChartCanvas&) = delete;

  // Antialiased lines (the curves) or crisp ones (axes, grid, frames). Text is always smoothed.
  void SetAntialias(bool on);
  // Everything after this is drawn moved by dx, dy.
  void Offset(double dx, double dy);
  // Drawing stays inside the rectangle until Unclip.
  void Clip(const msapprox::TPixelRect& rect);
  void Unclip();

  void Fill(const msapprox::TPixelRect& rect, msapprox::TRgb colour);
  // The outline of a rectangle: its edges run through Left, Top, Right() and Bottom().
  void Frame(const msapprox::TPixelRect& rect, msapprox::TRgb colour, double width, TLineDash dash);
  void Line(double x0, double y0, double x1, double y1, msapprox::TRgb colour, double width,
            TLineDash dash = TLineDash::Solid);
  // Solid segments joining the points in order, `width` pixels wide with square ends; points that
  // all coincide draw a square of the pen's width.
  void Polyline(std::span<const msapprox::TPlotPoint> points, msapprox::TRgb colour, double width);
  // A triangle pointing up, `size` pixels wide and high, centred on the point.
  void Triangle(msapprox::TPlotPoint centre, double size, msapprox::TRgb colour);
  // A circle of `radius` pixels around the centre drawn with a pen `width` pixels wide, not
  // filled.
  void Ring(msapprox::TPlotPoint centre, double radius, msapprox::TRgb colour, double width);
  // One line of text in the box, aligned in it, its top at the box's top; cut with an ellipsis
  // where the box is too narrow.
  void Text(std::string_view text, const msapprox::TPixelRect& box, TChartFont font,
            msapprox::TRgb colour, TTextAlign align);
  // One line turned a quarter anticlockwise (read from the bottom up), centred on cx, cy.
  void TurnedText(std::string_view text, double cx, double cy, TChartFont font,
                  msapprox::TRgb colour);

  struct TImpl;

 private:
  friend std::string RecordEmf(HDC, int, int, const TChartFonts&,
                               const std::function<void(TChartCanvas&)>&, std::string&);
  friend void PaintPremultiplied(void*, int, int, int, const TChartFonts&,
                                 const std::function<void(TChartCanvas&)>&);
  explicit TChartCanvas(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};

// The picture that `paint` draws, width x height pixels, recorded as an enhanced metafile against
// the reference device context: the bytes of its .emf file. Empty, with `reason` set (in Russian,
// as the window's boxes read), when GDI+ cannot record one.
std::string RecordEmf(HDC reference, int width, int height, const TChartFonts& fonts,
                      const std::function<void(TChartCanvas&)>& paint, std::string& reason);

// What `paint` draws, over 32-bit pixels with premultiplied alpha (blue, green, red, alpha; rows
// top down `stride` bytes apart): a picture with transparent parts, for AlphaBlend to lay over
// another.
void PaintPremultiplied(void* pixels, int width, int height, int stride, const TChartFonts& fonts,
                        const std::function<void(TChartCanvas&)>& paint);

// 32-bit pixels (blue, green, red, unused), rows top down `stride` bytes apart, as the bytes of a
// PNG file; empty, with `reason` set, when GDI+ cannot encode it.
std::string EncodePng(const void* pixels, int width, int height, int stride, std::string& reason);
