#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "display/ImageFormats.h"

class QChartView;
class QWidget;

// The picture of a chart, for the clipboard and for files: what the chart view draws (the chart,
// its series and whatever the view paints over them, such as axis labels), without the view's
// frame. PNG is a raster image; SVG (Qt SVG's QSvgGenerator) and PDF (QPdfWriter) keep lines and
// texts as vectors. The formats by name: display/ImageFormats.h; this window writes the portable
// ones, PNG, SVG and PDF.

using msapprox::TImageFormat;

// The format among PNG, SVG and PDF that a file name's extension names (in any case), if any.
std::optional<TImageFormat> ImageFormatOfName(const QString& path);

// Lays the view out at `size` (its drawing area, the frame left out) when it is not shown, so that
// a chart that was never on screen, such as a batch export's, is drawn at that size; a view on
// screen keeps its size. Returns the size the picture will have.
QSize PrepareChartView(QChartView& view, QSize size);

// The chart as an image of `size` (the view's own drawing area when empty), on white.
QImage ChartImage(QChartView& view, QSize size = {});

// The content of a file of `format` holding the chart at `size` (the view's own drawing area when
// empty).
QByteArray ChartFileBytes(QChartView& view, TImageFormat format, QSize size = {});

// The chart as a file of `format` and `size` (the view's own drawing area when empty), written
// through the careful writer. False with `error` set when it cannot be written.
bool SaveChartImage(QChartView& view, const QString& path, TImageFormat format, QString& error,
                    QSize size = {});

// "Копировать изображение": the chart at its size on the clipboard, as an image.
void CopyChartImage(QChartView& view);

// "Сохранить изображение…": the save dialog for PNG, SVG or PDF. The file's extension chooses the
// format; a name without one gets the extension of the type chosen in the dialog. Nothing when
// the dialog is cancelled.
struct TImageTarget {
  QString Path;
  TImageFormat Format = TImageFormat::Png;
};
std::optional<TImageTarget> AskImageTarget(QWidget* parent);

// The whole command: the dialog, then the file at the chart's size; a failure is shown in a
// message box with its reason.
void SaveChartImageAs(QChartView& view, QWidget* parent);
