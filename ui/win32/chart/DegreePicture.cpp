/*
 * Paints the degree chart from back to front: ground, grid and axes, labels and titles, curves,
 * mark, triangles, legend. The layout is worked out first, and DegreePixel then maps the plot's
 * points into the same plot rectangle that the axes use. The returned picture holds that rectangle
 * and the tick labels; the two axis titles go straight to the canvas and are not noted in it.
 */
#include "ui/win32/chart/DegreePicture.h"

#include <vector>

#include "display/ChartLegend.h"
#include "display/DegreeChartLayout.h"

namespace {

msapprox::TRgb Rgb(const msapprox::TDegreeColour& colour) {
  return {colour.Red, colour.Green, colour.Blue};
}

// The colour of a legend entry, by its name.
msapprox::TRgb LegendColour(const msapprox::TDegreePlot& plot, const std::string& name) {
  // The tests run in order, so the first match decides if two names are equal. A name that matches
  // none of them takes the mark's colour, or black when the plot has no mark.
  if (name == plot.Best.Name) return Rgb(plot.Best.Colour);
  if (name == plot.Computed.Name) return Rgb(plot.Computed.Colour);
  if (name == plot.FaultName) return Rgb(plot.FaultColour);
  return plot.Mark ? Rgb(plot.Mark->Colour) : kPictureBlack;
}

}  // namespace

TChartPicture PaintDegreePicture(TChartCanvas& canvas, const TChartFonts& fonts,
                                 const msapprox::TDegreePlot& plot, int width, int height) {
  const msapprox::TTextMeasure& measure = fonts.Measure(TChartFont::Labels);
  canvas.SetAntialias(false);
  canvas.Fill({0, 0, double(width), double(height)}, kPictureWhite);

  // The legend's band is measured in the legend's own font, while the rest of the layout uses the
  // labels' font.
  const double legendHeight = msapprox::LegendBandHeight(fonts.Measure(TChartFont::Legend));
  const msapprox::TDegreeChartLayout layout =
      msapprox::LayOutDegreeChart(plot, {width, height, legendHeight}, measure);
  TChartPicture picture;
  // `rect` refers to the picture's own Plot, which stays in place while PaintLabel appends to
  // Labels.
  const msapprox::TPixelRect& rect = picture.Plot = layout.Plot;

  std::vector<double> xs, ys;
  for (const msapprox::TDegreeTick& tick : layout.XTicks) xs.push_back(tick.At);
  for (const msapprox::TDegreeTick& tick : layout.YTicks) ys.push_back(tick.At);
  PaintAxes(canvas, rect, xs, ys);

  const double line = measure.LineHeight();
  for (const msapprox::TDegreeTick& tick : layout.XTicks) {
    // The box is one pixel wider than the text and starts half a pixel further left, so it stays
    // centred on the tick: a 20 pixel label at 100 gets the box 89.5 to 110.5 and is noted as 90
    // to 110.
    const double textWidth = measure.TextWidth(tick.Label);
    PaintLabel(canvas, picture, 'x',
               {tick.At - textWidth / 2 - 0.5, rect.Bottom() + msapprox::kBottomLabelGap,
                textWidth + 1, line},
               tick.Label, TTextAlign::Centre, textWidth);
  }
  const double right = rect.Left - msapprox::kLeftLabelGap;
  // Each box starts at the picture's left edge, giving the text all the room there is before it is
  // cut, and is centred on its tick: with a line height of 16, a tick at 50 gives a box from 42 to
  // 58.
  for (const msapprox::TDegreeTick& tick : layout.YTicks) {
    PaintLabel(canvas, picture, 'y', {0, tick.At - line / 2, right, line}, tick.Label,
               TTextAlign::Right, measure.TextWidth(tick.Label));
  }
  const double titleWidth = measure.TextWidth(msapprox::kDegreeAxisTitle);
  canvas.Text(msapprox::kDegreeAxisTitle,
              {layout.XTitleCentre - titleWidth / 2 - 0.5, layout.XTitleTop, titleWidth + 1, line},
              TChartFont::Labels, kPictureBlack, TTextAlign::Centre);
  canvas.TurnedText(msapprox::kErrorAxisTitle, layout.YTitleCentreX, layout.YTitleCentreY,
                    TChartFont::Labels, kPictureBlack);

  canvas.Clip(rect);
  canvas.SetAntialias(true);
  // The computed error is drawn second and so lies over the best one. Each piece is its own
  // polyline, which leaves the gaps between pieces open.
  for (const msapprox::TDegreeCurve* curve : {&plot.Best, &plot.Computed}) {
    for (const std::vector<msapprox::TDegreePoint>& piece : curve->Pieces) {
      std::vector<msapprox::TPlotPoint> pixels;
      for (const msapprox::TDegreePoint& point : piece)
        pixels.push_back(msapprox::DegreePixel(plot, rect, point));
      canvas.Polyline(pixels, Rgb(curve->Colour), curve->Width);
    }
  }
  // The mark is optional; it is drawn after the curves, over them, and still inside the clip.
  if (plot.Mark) {
    const msapprox::TPlotPoint bottom = msapprox::DegreePixel(plot, rect, plot.Mark->Bottom);
    const msapprox::TPlotPoint top = msapprox::DegreePixel(plot, rect, plot.Mark->Top);
    canvas.Line(bottom.X, bottom.Y, top.X, top.Y, Rgb(plot.Mark->Colour), plot.Mark->Width,
                TLineDash::Dash);
  }
  // The clip has to end before the triangles: each is centred on its point, so one on the plot's
  // edge reaches half its size outside.
  canvas.Unclip();
  // The faults' triangles sit on the bottom edge, whole.
  for (const msapprox::TDegreePoint& fault : plot.Faults)
    canvas.Triangle(msapprox::DegreePixel(plot, rect, fault), plot.FaultSize,
                    Rgb(plot.FaultColour));

  std::vector<TLegendItem> items;
  for (const std::string& name : msapprox::DegreeLegend(plot))
    items.push_back({name, LegendColour(plot, name)});
  PaintLegend(canvas, fonts, items, layout.Legend);
  return picture;
}
