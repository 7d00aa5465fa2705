// The window as the run's display: the chart and the error field at start, after a run and after
// a fault. Run once per locale (ctest sets LC_ALL and MSAPPROX_TEST_DECIMAL): the error text takes
// the system locale's decimal separator.
#include <vector>

#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QtCharts/QLineSeries>

#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/common/ErrorBoxes.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// The decimal separator this run expects: the environment's choice, else the system's.
QString ExpectedSeparator() {
  const QString fromEnvironment = qEnvironmentVariable("MSAPPROX_TEST_DECIMAL");
  return fromEnvironment.isEmpty() ? QLocale::system().decimalPoint() : fromEnvironment;
}

// The window with its message boxes recorded instead of shown; each box also records the
// chart's picture at the moment the box would be on screen.
class TDisplayForm : public TMainForm {
 public:
  TDisplayForm() {
    ShowBox = [this](const TMessageBox& box) {
      Boxes.push_back(box);
      ChartUnderBox = Graf->grab().toImage();
    };
  }

  void Enter(const char* a, const char* b, const char* n, const char* m, int rule) {
    GetA->setText(QString::fromLatin1(a));
    GetB->setText(QString::fromLatin1(b));
    GetN->setText(QString::fromLatin1(n));
    GetM->setText(QString::fromLatin1(m));
    ChooseMethod->Item(rule)->setChecked(true);
  }

  std::vector<TMessageBox> Boxes;
  QImage ChartUnderBox;
};

}  // namespace

class ErrorDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startShowsEmptyChartAndField();
  void runShowsBothCurvesAndTheErrorText();
  void faultKeepsReceivedPointsAndTheErrorText();
  void longErrorTextShowsItsStart();
};

void ErrorDisplayTest::initTestCase() {
  QCOMPARE(QLocale::system().decimalPoint(), ExpectedSeparator());
}

void ErrorDisplayTest::startShowsEmptyChartAndField() {
  TDisplayForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(form.Edit1->text().isEmpty());
  QCOMPARE(form.Series1->count(), 0);
  QCOMPARE(form.Series2->count(), 0);
  QCOMPARE(form.Series1->name(), QStringLiteral("Функция"));
  QCOMPARE(form.Series2->name(), QStringLiteral("Среднеквадратичное приближение"));
  const QImage picture = form.Graf->grab().toImage();
  const QRect plot = PlotAreaInWidget(*form.Graf);
  QCOMPARE(CountColour(picture, plot, kRed) + CountColour(picture, plot, kBlue), 0);
  QVERIFY(CountColour(picture, picture.rect(), kRed) > 0);  // the legend's colour marks
  QVERIFY(CountColour(picture, picture.rect(), kBlue) > 0);
}

void ErrorDisplayTest::runShowsBothCurvesAndTheErrorText() {
  TDisplayForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Enter("-1", "1", "6", "10", 0);
  form.StartClick();
  QVERIFY(form.Boxes.empty());

  // The figure of this run is 0.0050781473996783 (15 significant digits), with the locale's
  // separator.
  QCOMPARE(form.Edit1->text(), "0" + ExpectedSeparator() + "0050781473996783");

  TRecordingReceiver engine;
  QVERIFY(Run({-1, 1, 6, 10, 0}, engine));
  QCOMPARE(AsQList(form.Graf->Points(0)), engine.Curves[0]);
  QCOMPARE(AsQList(form.Graf->Points(1)), engine.Curves[1]);
  const QImage picture = form.Graf->grab().toImage();
  const QRect plot = PlotAreaInWidget(*form.Graf);
  QVERIFY(CountColour(picture, plot, kRed) > 200);
  QVERIFY(CountColour(picture, plot, kBlue) > 200);
  // The axis labels use the same locale's separator: -1 to 1 in tenths or fifths.
  const QString labels = form.Graf->XLabels().join(' ');
  QVERIFY2(labels.contains("0" + ExpectedSeparator() + "2") ||
               labels.contains("0" + ExpectedSeparator() + "5"),
           qPrintable(labels));
}

void ErrorDisplayTest::faultKeepsReceivedPointsAndTheErrorText() {
  TDisplayForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Enter("0", "1", "3", "4", 1);
  form.StartClick();
  const QString text = form.Edit1->text();
  QCOMPARE(text, "0" + ExpectedSeparator() + "0052020414333509");

  // a = b: 101 equal function points, no approximation curve, the error text stays. The chart
  // already shows the received point while the error report is on screen.
  form.Enter("0.5", "0.5", "3", "4", 1);
  form.StartClick();
  QCOMPARE(form.Boxes.size(), std::size_t{1});
  QCOMPARE(form.Boxes.front().Text, QStringLiteral("Invalid floating point operation."));
  QCOMPARE(form.Edit1->text(), text);
  QCOMPARE(form.Graf->Points(0).size(), 101);
  QCOMPARE(form.Graf->Points(1).size(), 0);
  const QRect plot = PlotAreaInWidget(*form.Graf);
  QVERIFY(CountColour(form.ChartUnderBox, plot, kRed) > 0);
  QCOMPARE(CountColour(form.ChartUnderBox, plot, kBlue), 0);
}

void ErrorDisplayTest::longErrorTextShowsItsStart() {
  TDisplayForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QString separator = ExpectedSeparator();
  // The field as it looks with only the start of the figure, which fits.
  form.Edit1->setText("2" + separator + "6124");
  const QImage start = form.Edit1->grab().toImage();

  form.ShowErrorFigure(2.61241480620357e-544L);
  const QString text = form.Edit1->text();
  QCOMPARE(text, "2" + separator + "61241480620357E-544");
  // Its first characters are where they are when they fit: at the field's left edge.
  const QImage shown = form.Edit1->grab().toImage();
  const int head = form.Edit1->fontMetrics().horizontalAdvance("2" + separator + "612") + 4;
  QCOMPARE(shown.copy(0, 0, head, shown.height()), start.copy(0, 0, head, start.height()));
  // The figure is wider than the field: scrolled to its end, the field looks different.
  form.Edit1->end(false);
  QVERIFY(form.Edit1->grab().toImage() != shown);
}

int RunErrorDisplayTests(int argc, char** argv) {
  ErrorDisplayTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ErrorDisplayTest.moc"
