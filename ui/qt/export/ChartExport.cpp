#include "ui/qt/export/ChartExport.h"

#include <string_view>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QResizeEvent>
#include <QSvgGenerator>
#include <QtCharts/QChartView>

#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Draws what the view shows into `target` on the painter's device: the scene's items, then the
// view's foreground (the chart's own axis labels are drawn there), in vectors where the device
// keeps them.
void PaintChart(QChartView& view, QPainter& painter, QSize size) {
  painter.fillRect(QRect(QPoint(), size), Qt::white);
  view.render(&painter, QRectF(QPointF(), size), view.viewport()->rect(), Qt::IgnoreAspectRatio);
}

QByteArray PngBytes(QChartView& view, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ChartImage(view, size).save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgBytes(QChartView& view, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(), size));
  // The screen's resolution, so that texts whose size is given in points have their size on the
  // screen, in pixels of the picture.
  generator.setResolution(view.logicalDpiX());
  generator.setTitle(view.window()->windowTitle());
  generator.setDescription(QStringLiteral("msapprox"));
  QPainter painter(&generator);
  PaintChart(view, painter, size);
  painter.end();
  return bytes;
}

// One page of exactly the picture's size at the screen's resolution, without margins: texts whose
// size is given in points keep their size relative to the picture.
QByteArray PdfBytes(QChartView& view, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  const int dpi = view.logicalDpiX();
  writer.setResolution(dpi);
  writer.setPageSize(
      QPageSize(QSizeF(size) * (72.0 / dpi), QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(view.window()->windowTitle());
  writer.setCreator(QStringLiteral("msapprox"));
  QPainter painter(&writer);
  PaintChart(view, painter, size);
  painter.end();
  return bytes;
}

}  // namespace

std::optional<TImageFormat> ImageFormatOfName(const QString& path) {
  return msapprox::ImageFormatOfName(path.toStdString(), msapprox::kPortableImageFormats);
}

QSize PrepareChartView(QChartView& view, QSize size) {
  if (!view.isVisible() && !size.isEmpty()) {
    const int frame = 2 * view.frameWidth();
    const QSize outer = size + QSize(frame, frame);
    const QSize old = view.size();
    const QSize oldArea = view.viewport()->size();
    view.ensurePolished();
    view.resize(outer);
    // A widget that is not shown gets its resize events only when it is shown: they are sent now.
    // The view's own places its drawing area; the drawing area's lays the chart out (a graphics
    // view reacts to the resizing of its drawing area, not of itself).
    QResizeEvent event(outer, old);
    QCoreApplication::sendEvent(&view, &event);
    QResizeEvent areaEvent(view.viewport()->size(), oldArea);
    QCoreApplication::sendEvent(view.viewport(), &areaEvent);
  }
  return view.viewport()->size();
}

QImage ChartImage(QChartView& view, QSize size) {
  size = PrepareChartView(view, size);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintChart(view, painter, size);
  painter.end();
  return image;
}

QByteArray ChartFileBytes(QChartView& view, TImageFormat format, QSize size) {
  size = PrepareChartView(view, size);
  switch (format) {
    case TImageFormat::Png:
      return PngBytes(view, size);
    case TImageFormat::Svg:
      return SvgBytes(view, size);
    case TImageFormat::Pdf:
      return PdfBytes(view, size);
    case TImageFormat::Emf:
      // A Windows metafile is the Windows window's; this one neither offers nor names it.
      break;
  }
  return {};
}

bool SaveChartImage(QChartView& view, const QString& path, TImageFormat format, QString& error,
                    QSize size) {
  return WriteSavedFile(path, ChartFileBytes(view, format, size), error);
}

void CopyChartImage(QChartView& view) {
  QGuiApplication::clipboard()->setImage(ChartImage(view));
}

std::optional<TImageTarget> AskImageTarget(QWidget* parent) {
  std::vector<TFileType> types;
  for (const TImageFormat format : msapprox::kPortableImageFormats)
    types.push_back({FromUtf8(msapprox::ImageFormatSuffix(format)),
                     FromUtf8(msapprox::ImageFormatFilter(format))});
  const std::optional<TSaveTarget> target =
      AskSaveTarget(parent, FromUtf8(msapprox::kImageDialogCaption), types,
                    FromUtf8(msapprox::kDefaultImageName));
  if (!target) return std::nullopt;
  return TImageTarget{target->Path, msapprox::kPortableImageFormats[target->Type]};
}

void SaveChartImageAs(QChartView& view, QWidget* parent) {
  const std::optional<TImageTarget> target = AskImageTarget(parent);
  if (!target) return;
  QString error;
  if (!SaveChartImage(view, target->Path, target->Format, error)) ShowSaveFailure(error, parent);
}
