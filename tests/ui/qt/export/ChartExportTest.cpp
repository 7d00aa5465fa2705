// The chart's picture: on the clipboard, and as PNG, SVG and PDF files read back by independent
// readers (Qt's PNG reader, Qt SVG's renderer, poppler's pdftoppm), of the requested size, with
// both curves' colours in the plot and, for SVG and PDF, lines as vectors rather than a raster.
// The formats by their names' extensions: tests/display/ImageFormatsTest.cpp.
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/export/ChartExport.h"

namespace {

// Pixels near a pure colour (the SVG and PDF readers smooth the lines' edges).
int CountNear(const QImage& image, const QRect& rect, QRgb colour) {
  int count = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) < 60 && std::abs(qGreen(p) - qGreen(colour)) < 60 &&
          std::abs(qBlue(p) - qBlue(colour)) < 60)
        ++count;
    }
  }
  return count;
}

// The plot area in the picture's coordinates (the view's drawing area).
QRect PlotInPicture(TGrafChart& chart) {
  const QRectF scene = chart.chart()->mapRectToScene(chart.chart()->plotArea());
  return chart.mapFromScene(scene).boundingRect();
}

// A chart with the curves of a = -1, b = 1, N = 6, m = 10, trapezoid rule.
void FillChart(TGrafChart& chart) {
  TChartReceiver receiver(chart);
  QVERIFY(Run({-1, 1, 6, 10, 0}, receiver));
  chart.Flush();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ChartExportTest : public QObject {
  Q_OBJECT

 private slots:
  void filesOfEachFormatHoldTheChart_data();
  void filesOfEachFormatHoldTheChart();
  void shownChartIsCopiedAtItsSize();
  void unwritableFileGivesItsReason();
  void dialogTypeGivesTheExtension();
};

void ChartExportTest::filesOfEachFormatHoldTheChart_data() {
  QTest::addColumn<int>("format");
  QTest::addColumn<QSize>("size");
  QTest::newRow("png") << int(TImageFormat::Png) << QSize(900, 640);
  QTest::newRow("svg") << int(TImageFormat::Svg) << QSize(640, 480);
  QTest::newRow("pdf") << int(TImageFormat::Pdf) << QSize(1000, 700);
}

// The chart is never shown: it is laid out at the requested size, as a batch export does.
void ChartExportTest::filesOfEachFormatHoldTheChart() {
  QFETCH(int, format);
  QFETCH(QSize, size);
  const auto kind = TImageFormat(format);
  QTemporaryDir folder;
  const QString path =
      folder.filePath(QStringLiteral("chart.") + QLatin1String(msapprox::ImageFormatSuffix(kind)));

  TGrafChart chart;
  FillChart(chart);
  QString error;
  QVERIFY2(SaveChartImage(chart, path, kind, error, size), qPrintable(error));
  const QRect plot = PlotInPicture(chart);
  QVERIFY(plot.width() > size.width() * 3 / 4 && plot.height() > size.height() / 2);
  const QByteArray bytes = ReadAll(path);

  QImage picture;
  switch (kind) {
    case TImageFormat::Png:
      QVERIFY(bytes.startsWith("\x89PNG"));
      picture.load(path);
      break;
    case TImageFormat::Svg: {
      // Lines as paths in the curves' colours, no embedded raster.
      QVERIFY(bytes.contains("<svg"));
      QVERIFY(!bytes.contains("<image"));
      QVERIFY(bytes.contains("stroke=\"#ff0000\""));
      QVERIFY(bytes.contains("stroke=\"#0000ff\""));
      QVERIFY(bytes.contains("<path") || bytes.contains("<polyline"));
      QSvgRenderer renderer(path);
      QVERIFY(renderer.isValid());
      QCOMPARE(renderer.viewBox(), QRect(QPoint(), size));
      picture = QImage(size, QImage::Format_RGB32);
      picture.fill(Qt::white);
      QPainter painter(&picture);
      renderer.render(&painter);
      break;
    }
    case TImageFormat::Pdf: {
      // One page, no raster image in it: whatever pdftoppm draws in colour came from vectors.
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(!bytes.contains("/Subtype /Image"));
      QVERIFY(bytes.contains("/Subtype /Type0") || bytes.contains("/Subtype /TrueType"));
      QVERIFY2(QFile::exists(QStringLiteral(MSAPPROX_PDFTOPPM)),
               "pdftoppm is missing (scripts/install-deps.sh installs poppler-utils)");
      QProcess pdftoppm;
      // At the view's resolution, a pixel of the picture to a pixel of the page.
      pdftoppm.start(
          QStringLiteral(MSAPPROX_PDFTOPPM),
          {QStringLiteral("-r"), QString::number(chart.logicalDpiX()), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), path, folder.filePath(QStringLiteral("page"))});
      QVERIFY(pdftoppm.waitForFinished(30000));
      QCOMPARE(pdftoppm.exitCode(), 0);
      picture.load(folder.filePath(QStringLiteral("page.png")));
      break;
    }
    case TImageFormat::Emf:
      QFAIL("the Qt window writes no EMF");
  }
  QCOMPARE(picture.size(), size);
  QVERIFY(CountNear(picture, plot, kRed) > 300);
  QVERIFY(CountNear(picture, plot, kBlue) > 300);
}

void ChartExportTest::shownChartIsCopiedAtItsSize() {
  TGrafChart chart;
  chart.resize(697, 521);
  chart.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chart));
  FillChart(chart);
  CopyChartImage(chart);
  const QImage image = QGuiApplication::clipboard()->image();
  QCOMPARE(image.size(), chart.viewport()->size());
  QVERIFY(CountColour(image, PlotInPicture(chart), kRed) > 300);
  QVERIFY(CountColour(image, PlotInPicture(chart), kBlue) > 300);
}

void ChartExportTest::unwritableFileGivesItsReason() {
  QTemporaryDir folder;
  TGrafChart chart;
  FillChart(chart);
  QString error;
  const QString path = folder.filePath(QStringLiteral("missing/chart.svg"));
  QVERIFY(!SaveChartImage(chart, path, TImageFormat::Svg, error, {300, 200}));
  QCOMPARE(error, path + QStringLiteral("\nПричина: папка для файла не найдена."));
}

// A name typed without an extension gets the one of the type chosen in the dialog.
void ChartExportTest::dialogTypeGivesTheExtension() {
  QTemporaryDir folder;
  QString filters;
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    filters = dialog->nameFilters().join(QLatin1Char('|'));
    dialog->setDirectory(folder.path());
    // The type chosen as a user chooses it, in the dialog's list of types.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types) return;
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return;
    name->setText(QStringLiteral("curves"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  const std::optional<TImageTarget> target = AskImageTarget(nullptr);
  QCOMPARE(filters, QStringLiteral("Изображение PNG (*.png)|Векторный рисунок SVG (*.svg)|"
                                   "Документ PDF (*.pdf)"));
  QVERIFY(target.has_value());
  QCOMPARE(target->Path, QDir(folder.path()).filePath(QStringLiteral("curves.pdf")));
  QCOMPARE(int(target->Format), int(TImageFormat::Pdf));
}

QTEST_MAIN(ChartExportTest)
#include "ChartExportTest.moc"
