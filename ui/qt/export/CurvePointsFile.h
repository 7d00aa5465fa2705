#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "display/PlotPoint.h"

class QWidget;

// "Сохранить точки…": both curves of the chart as CSV, in the format of msapprox-cli --csv
// (display/CurvePointsCsv.h), every point the chart keeps, written through the careful writer.

// The save dialog of the windows (SaveDialog.h), "Сохранить точки" with the type "Таблица CSV
// (*.csv)"; a name typed without an extension gets ".csv". Nothing when the dialog is cancelled.
std::optional<QString> AskPointsPath(QWidget* parent);

// The whole command: the dialog, then the file; a failure is shown in a message box with its
// reason.
void SaveCurvePointsAs(const std::vector<msapprox::TPlotPoint>& function,
                       const std::vector<msapprox::TPlotPoint>& approximation, QWidget* parent);
