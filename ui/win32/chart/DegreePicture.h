#pragma once

#include "display/DegreePlot.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/ChartPicture.h"

// The degree window's chart as a picture of width x height pixels: as the main chart is drawn,
// with display/DegreeChartLayout's degree axis and logarithmic error axis, their titles, the best
// error's and the computed error's pieces, the dashed mark at the run's degree, the faulting
// degrees' triangles at the bottom and the legend of display/DegreeLegend.
TChartPicture PaintDegreePicture(TChartCanvas& canvas, const TChartFonts& fonts,
                                 const msapprox::TDegreePlot& plot, int width, int height);
