#pragma once

#include <string>

#include <QSize>

#include "input/CheckInput.h"
#include "ui/qt/export/ChartExport.h"

// msapprox --save-image: one Start command on texts given on the command line, read and reported
// as msapprox-cli reads and reports them, and its chart written as a picture without a window.

// The chart's drawing area in the window (Graf, 697 x 521, inside its 1-pixel frame): the
// picture's size unless another is asked for.
inline constexpr QSize kWindowChartSize(695, 519);

struct TPictureRequest {
  msapprox::TInputTexts Texts;
  // The file as named on the command line (in the file system's encoding) and its format.
  std::string Path;
  TImageFormat Format = TImageFormat::Png;
  QSize Size = kWindowChartSize;
};

// Opens the file first, so that an unwritable name costs no run; then the input check and the
// run. The picture is written whenever a run started, also when a fault ended it (it shows what
// the chart received, as the window does under its error report); an existing file is left as
// it is otherwise. Messages go to stderr as "msapprox: MESSAGE", the message texts of
// msapprox-cli (the input-error text, the refusal, the fault's report, "cannot write PATH:
// REASON"). Returns the exit status: msapprox-cli's for the outcome (0, 1 or 3), 2 when the file
// cannot be written.
int SaveRunPicture(const TPictureRequest& request);
