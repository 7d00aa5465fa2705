// msapprox --save-image, the real program run as a script runs it: without a display, the
// window's chart in the file (its size, both curves' colours, each format by the extension), and
// msapprox-cli's input texts, messages (here on stderr) and exit statuses, compared with what
// msapprox-cli itself says for the same options; --help, --version and usage errors without a
// display, and Qt's own options left to Qt.
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/export/RunPicture.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

struct TResult {
  int status = -1;
  QString out, err;
};

// Runs a program with this process' environment less the display and the platform choice, so
// that the picture mode has to choose its platform itself; with a runtime folder of its own, so
// that Qt has nothing to say about a missing one.
TResult RunProgram(const QString& program, const QStringList& arguments, const QString& runtime,
                   const QString& folder = QString()) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plot of a chart at the default size, to count the curves' colours in.
QRect PlotAtWindowSize() {
  TGrafChart chart;
  PrepareChartView(chart, kWindowChartSize);
  const QRectF scene = chart.chart()->mapRectToScene(chart.chart()->plotArea());
  return chart.mapFromScene(scene).boundingRect();
}

}  // namespace

class PictureModeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void pngIsTheWindowsChart();
  void formatsAndSizes_data();
  void formatsAndSizes();
  void outcomesAsTheCliReportsThem_data();
  void outcomesAsTheCliReportsThem();
  void usageErrors_data();
  void usageErrors();
  void helpAndVersion();
  void qtOptionsAreLeftToQt();

 private:
  TResult Picture(const QStringList& arguments) {
    return RunProgram(QStringLiteral(MSAPPROX_PATH), arguments, runtime_->path());
  }
  std::unique_ptr<QTemporaryDir> folder_, runtime_;
};

void PictureModeTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  runtime_ = std::make_unique<QTemporaryDir>();
}

// The same run in the window, shown here offscreen, draws the same pixels at the same size.
void PictureModeTest::pngIsTheWindowsChart() {
  const QString path = folder_->filePath(QStringLiteral("chart.png"));
  const TResult result = Picture(
      {"--a=-1", "--b=1", "--degree=6", "--segments=10", "--rule=trapezoid", "--save-image", path});
  QCOMPARE(result.status, 0);
  QCOMPARE(result.err, QString());
  QCOMPARE(result.out, QString());
  const QImage picture(path);
  QCOMPARE(picture.size(), kWindowChartSize);

  TMainForm form;
  form.ShowBox = [](const TMessageBox&) {};
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.Graf->viewport()->size(), kWindowChartSize);
  form.GetA->setText(QStringLiteral("-1"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QStringLiteral("6"));
  form.GetM->setText(QStringLiteral("10"));
  form.ChooseMethod->Item(0)->setChecked(true);
  form.StartClick();
  const QImage window = ChartImage(*form.Graf).convertToFormat(picture.format());
  QCOMPARE(picture, window);
  const QRect plot = PlotAtWindowSize();
  QVERIFY(CountColour(picture, plot, kRed) > 300);
  QVERIFY(CountColour(picture, plot, kBlue) > 300);
}

void PictureModeTest::formatsAndSizes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("size");  // empty: the default
  QTest::newRow("png at a size") << "chart.png"
                                 << "900x640";
  QTest::newRow("svg") << "chart.svg"
                       << "";
  QTest::newRow("SVG in capitals, at a size") << "CHART.SVG"
                                              << "640x480";
  QTest::newRow("pdf") << "chart.pdf"
                       << "1000x700";
}

void PictureModeTest::formatsAndSizes() {
  QFETCH(QString, name);
  QFETCH(QString, size);
  const QString path = folder_->filePath(name);
  QStringList arguments = {
      "--a=0", "--b=2", "--degree=500", "--segments=2000", "--rule=simpson", "--save-image", path};
  if (!size.isEmpty()) arguments << "--size" << size;
  const TResult result = Picture(arguments);
  QCOMPARE(result.status, 0);
  QCOMPARE(result.err, QString());
  const QSize expected =
      size.isEmpty() ? kWindowChartSize
                     : QSize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
  const QByteArray bytes = ReadAll(path);
  switch (*ImageFormatOfName(name)) {
    case TImageFormat::Png:
      QCOMPARE(QImage(path).size(), expected);
      break;
    case TImageFormat::Svg: {
      QVERIFY(bytes.contains("stroke=\"#ff0000\""));
      QVERIFY(bytes.contains("stroke=\"#0000ff\""));
      QSvgRenderer renderer(path);
      QVERIFY(renderer.isValid());
      QCOMPARE(renderer.viewBox().size(), expected);
      break;
    }
    case TImageFormat::Pdf:
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.contains("/Type /Page"));
      break;
    case TImageFormat::Emf:
      QFAIL("the Qt window writes no EMF");
  }
}

void PictureModeTest::outcomesAsTheCliReportsThem_data() {
  QTest::addColumn<QStringList>("input");
  QTest::addColumn<int>("status");
  QTest::addColumn<bool>("written");
  QTest::newRow("completed") << QStringList{"--a=-1", "--b=1", "--degree=4"} << 0 << true;
  QTest::newRow("empty a") << QStringList{"--a=", "--b=1"} << 1 << false;
  QTest::newRow("reversed interval") << QStringList{"--a=1", "--b=0"} << 1 << false;
  QTest::newRow("degree refused") << QStringList{"--a=0", "--b=1", "--degree=501", "--segments=4"}
                                  << 1 << false;
  QTest::newRow("segments refused")
      << QStringList{"--a=0", "--b=1", "--segments", "2001-"} << 1 << false;
  QTest::newRow("fault in a conversion") << QStringList{"--a=1e4933", "--b=1"} << 3 << false;
  // The run starts and faults: the picture shows what the chart received.
  QTest::newRow("fault in the run")
      << QStringList{"--a=0.5", "--b=0.5", "--degree=3", "--segments=4"} << 3 << true;
  QTest::newRow("unwritable file") << QStringList{"--a=0", "--b=1"} << 2 << false;
}

// The message msapprox-cli gives in its summary ("message: ...") or, for a file it cannot write,
// on stderr ("msapprox-cli: ..."), comes on stderr as "msapprox: ...", with the same status. A
// file is left as it was when no run started.
void PictureModeTest::outcomesAsTheCliReportsThem() {
  QFETCH(QStringList, input);
  QFETCH(int, status);
  QFETCH(bool, written);
  const bool unwritable = status == 2;
  const QString path =
      folder_->filePath(unwritable ? QStringLiteral("missing/chart.png") : "chart.png");
  if (!unwritable) {
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  const TResult picture = Picture(input + QStringList{"--rule=simpson", "--save-image", path});

  QStringList cliArguments = input + QStringList{"--rule=simpson"};
  if (unwritable) cliArguments << "--csv" << folder_->filePath(QStringLiteral("missing/c.csv"));
  const TResult cli = RunProgram(QStringLiteral(MSAPPROX_CLI_PATH), cliArguments, runtime_->path());
  QCOMPARE(picture.status, cli.status);
  QCOMPARE(picture.status, status);
  QString message;
  for (const QString& line : cli.out.split('\n'))
    if (line.startsWith(QStringLiteral("message: "))) message = line.mid(9);
  if (unwritable) message = cli.err.trimmed().section(QStringLiteral("msapprox-cli: "), 1);
  if (unwritable)
    message.replace(QStringLiteral("missing/c.csv"), QStringLiteral("missing/chart.png"));
  QCOMPARE(picture.err,
           message.isEmpty() ? QString() : QStringLiteral("msapprox: ") + message + '\n');
  QCOMPARE(picture.out, QString());
  if (!unwritable) QCOMPARE(ReadAll(path) != "old", written);
  if (written) QVERIFY(ReadAll(path).startsWith("\x89PNG"));
}

void PictureModeTest::usageErrors_data() {
  QTest::addColumn<QStringList>("arguments");
  const QStringList run = {"--a=0", "--b=1", "--rule=simpson", "--save-image"};
  QTest::newRow("no extension") << run + QStringList{"chart"};
  QTest::newRow("other extension") << run + QStringList{"chart.jpg"};
  QTest::newRow("size without a height") << run + QStringList{"c.png", "--size", "800"};
  QTest::newRow("size too small") << run + QStringList{"c.png", "--size", "199x600"};
  QTest::newRow("size too large") << run + QStringList{"c.png", "--size", "800x10001"};
  QTest::newRow("size not a number") << run + QStringList{"c.png", "--size", "8e2x600"};
  QTest::newRow("no rule") << QStringList{"--a=0", "--b=1", "--save-image", "c.png"};
  QTest::newRow("unknown rule") << run.mid(0, 2) +
                                       QStringList{"--rule=midpoint", "--save-image", "c.png"};
  QTest::newRow("input without --save-image") << QStringList{"--a=0", "--rule=simpson"};
  QTest::newRow("size without --save-image") << QStringList{"--size", "800x600"};
  QTest::newRow("unknown option") << QStringList{"--csv", "c.csv"};
}

// Exit status 2, a message on stderr with the program's name and no file, without a display: the
// options are read before Qt starts.
void PictureModeTest::usageErrors() {
  QFETCH(QStringList, arguments);
  const TResult result =
      RunProgram(QStringLiteral(MSAPPROX_PATH), arguments, runtime_->path(), folder_->path());
  QCOMPARE(result.status, 2);
  QVERIFY2(result.err.startsWith(QStringLiteral("msapprox: ")), qPrintable(result.err));
  QCOMPARE(result.out, QString());
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
}

// Without a display and without --save-image: the program ends before it would need one.
void PictureModeTest::helpAndVersion() {
  const TResult help = Picture({"--help"});
  QCOMPARE(help.status, 0);
  QVERIFY(help.out.contains(QStringLiteral("--save-image FILE")));
  QVERIFY(help.out.contains(QStringLiteral("--size WxH")));
  QCOMPARE(help.err, QString());
  const TResult version = Picture({"--version"});
  QCOMPARE(version.status, 0);
  QCOMPARE(version.out, QStringLiteral("msapprox ") + MSAPPROX_VERSION + '\n');
  QCOMPARE(Picture({"-v"}).out, version.out);
}

// Qt's options and their values are no usage error, in both spellings, and reach Qt: a platform
// named on the command line is the one the picture is made on (an unknown one ends the program
// in Qt's own way, before any file is made).
void PictureModeTest::qtOptionsAreLeftToQt() {
  const QString path = folder_->filePath(QStringLiteral("chart.png"));
  const QStringList run = {"--a=0", "--b=1", "--rule=simpson", "--save-image", path};
  const TResult options = Picture(
      QStringList{"-style", "fusion", "--platform", "offscreen", "-reverse", "-qwindowtitle", "x"} +
      run);
  QCOMPARE(options.status, 0);
  QCOMPARE(options.err, QString());
  QVERIFY(ReadAll(path).startsWith("\x89PNG"));
  QVERIFY(QFile::remove(path));
  const TResult unknown = Picture(QStringList{"-platform", "no-such-platform"} + run);
  QVERIFY(unknown.status != 0 && unknown.status != 2);
  QVERIFY2(unknown.err.contains(QStringLiteral("no-such-platform")), qPrintable(unknown.err));
  QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(PictureModeTest)
#include "PictureModeTest.moc"
