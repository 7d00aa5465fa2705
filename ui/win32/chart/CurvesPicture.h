#pragma once

#include "display/PlotView.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/ChartPicture.h"

// The main window's chart as a picture of width x height pixels (the window's chart without its
// bevel): the white ground, the legend with both curves' titles at the bottom, the grid, the axes
// and their labels as the view lays them out (display/ChartLayout), then the function curve and
// the approximation curve over it, each stroked through the points the view draws on the plot's
// pixel columns, clipped to the plot. The view chooses its ticks for this plot.
TChartPicture PaintCurvesPicture(TChartCanvas& canvas, const TChartFonts& fonts,
                                 msapprox::TPlotView& view, int width, int height);
