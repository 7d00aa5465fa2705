#pragma once

#include <optional>
#include <string>

#include <QSize>

#include "input/CheckInput.h"
#include "ui/qt/export/ChartExport.h"

// msapprox --save-image: one Start command on texts given on the command line, read and reported
// as msapprox-cli reads and reports them, and its chart written as a picture without a window.

// The chart's drawing area in the window (Graf, 697 x 521, inside its 1-pixel frame): the
// picture's size unless another is asked for.
inline constexpr QSize kWindowChartSize(695, 519);

// A picture of another size is the window's chart at another resolution, as a plotting library's
// dots per inch: the chart laid out as in the window and drawn scaled by
// min(width / 695, height / 519), texts, lines, margins and the ticks' spacing alike (1390 x 1038
// is the window's chart at twice its resolution; a picture of another shape gives the extra room
// to the plot). No picture is scaled below kSmallestPictureScale, where the window's 15-pixel
// texts are 9 pixels high: smaller ones would be unreadable (at 200 x 200 the legend's longer
// title is cut instead, as the window's own legend is when too narrow).
inline constexpr double kSmallestPictureScale = 0.6;
double DefaultPictureScale(QSize size);

struct TPictureRequest {
  msapprox::TInputTexts Texts;
  // The file as named on the command line (in the file system's encoding) and its format.
  std::string Path;
  TImageFormat Format = TImageFormat::Png;
  QSize Size = kWindowChartSize;
  // The scale asked for; DefaultPictureScale(Size) otherwise.
  std::optional<double> Scale;
};

// Opens the file first, so that an unwritable name costs no run; then the input check and the
// run. The picture is written whenever a run started, also when a fault ended it (it shows what
// the chart received, as the window does under its error report); an existing file is left as
// it is otherwise. Messages go to stderr as "msapprox: MESSAGE", the message texts of
// msapprox-cli (the input-error text, the refusal, the fault's report, "cannot write PATH:
// REASON"). Returns the exit status: msapprox-cli's for the outcome (0, 1 or 3), 2 when the file
// cannot be written.
int SaveRunPicture(const TPictureRequest& request);
