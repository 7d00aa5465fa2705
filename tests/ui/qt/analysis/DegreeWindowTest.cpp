// "Погрешность по степеням" through the main window: rows against the analysis's sweep made apart
// and the chart's series, the error axis' labels at their decades, the default and the user's top
// degree through the spin box, the run's mark, faulting degrees as marks, progress and cancel on
// one processor, cancelled rows computed again by Enter or "Пересчитать", a later run superseding
// a sweep under way, the window closed meanwhile and reopened, the rows' CSV against the command
// line's. The view's texts and pieces and the queue's orders are checked in tests/display.
#include <cmath>

#include <sched.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "tests/ui/qt/analysis/AnalysisFormFixture.h"
#include "ui/qt/analysis/DegreeChart.h"
#include "ui/qt/analysis/DegreeWindow.h"

namespace {

msapprox::TSweepResult Sweep(msapprox::Extended a, msapprox::Extended b, int m, int rule, int to) {
  msapprox::TSweepInputs inputs;
  inputs.A = a;
  inputs.B = b;
  inputs.M = m;
  inputs.Rule = rule;
  inputs.From = 1;
  inputs.To = to;
  return msapprox::RunSweep(inputs);
}

bool SameRows(const std::vector<msapprox::TSweepRow>& x,
              const std::vector<msapprox::TSweepRow>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].Degree != y[i].Degree || x[i].Fault != y[i].Fault || x[i].L2Error != y[i].L2Error ||
        x[i].BestL2Error != y[i].BestL2Error || x[i].L2Ratio != y[i].L2Ratio ||
        x[i].ConditionEstimate != y[i].ConditionEstimate || x[i].PivotRatio != y[i].PivotRatio)
      return false;
  }
  return true;
}

// Waits until the window shows the rows of its last inputs.
bool WaitForRows(TDegreeWindow& window) {
  if (!window.Computing()) return true;
  QSignalSpy shown(&window, &TDegreeWindow::RowsShown);
  return shown.wait(60000);
}

// This process's threads, and those it starts, on the one processor this thread runs on, for
// the object's life: a machine with one CPU.
class TOneProcessor {
 public:
  TOneProcessor() {
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneProcessor() { sched_setaffinity(0, sizeof all_, &all_); }
  TOneProcessor(const TOneProcessor&) = delete;
  TOneProcessor& operator=(const TOneProcessor&) = delete;

 private:
  cpu_set_t all_{};
};

// Counts the window's paints made while it computes.
class TPaintsWhileComputing : public QObject {
 public:
  explicit TPaintsWhileComputing(TDegreeWindow& window) : window_(window) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && window_.Computing()) ++Count;
    return false;
  }
  int Count = 0;

 private:
  TDegreeWindow& window_;
};

int PointCount(const QList<QLineSeries*>& pieces) {
  int count = 0;
  for (const QLineSeries* piece : pieces) count += piece->count();
  return count;
}

}  // namespace

class DegreeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsOfTheRunsInputs();
  void topDegreeFollowsTheRunUntilTheUserSetsIt();
  void faultingDegreesAreMarksAndGaps();
  void progressAppearsAndCancelKeepsTheDegreesDone();
  void cancelledRowsComeBackByEnterOrComputeAgain();
  void laterRunSupersedesASweepUnderWay_data();
  void laterRunSupersedesASweepUnderWay();
  void rowsCsvIsTheCommandLines();
};

void DegreeWindowTest::rowsOfTheRunsInputs() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 6, 10, 1);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  QCOMPARE(window->windowTitle(), QStringLiteral("Погрешность по степеням"));
  QVERIFY(window->isWindow() && !window->isModal());
  QCOMPARE(window->TopDegree(), 40);
  QVERIFY(WaitForRows(*window));

  const msapprox::TSweepResult expected = Sweep(-1, 1, 10, 1, 40);
  QVERIFY(SameRows(window->Rows(), expected.Rows));
  TDegreeChart* chart = window->Chart();
  QCOMPARE(PointCount(chart->ComputedPieces()), 40);
  QCOMPARE(PointCount(chart->BestPieces()), 40);
  QCOMPARE(chart->ComputedPieces().front()->at(5), QPointF(6, *expected.Rows[5].L2Error));
  QCOMPARE(chart->BestPieces().front()->at(39), QPointF(40, *expected.Rows[39].BestL2Error));
  QVERIFY(chart->AxisY()->min() <= *expected.Rows[39].BestL2Error);
  QCOMPARE(chart->AxisX()->max(), 40.0);
  // The error axis' labels in the main chart's scientific style, each at its decade on the log
  // axis that maps the curves: from the bottom's 10^k to the top's, one decade apart here.
  const QStringList decades = chart->DecadeAxis()->categoriesLabels();
  QVERIFY(decades.size() >= 2);
  for (const QString& label : decades) {
    const double decade = chart->DecadeAxis()->endValue(label);
    QCOMPARE(label, QStringLiteral("1E%1").arg(qRound(decade)));
    QCOMPARE(decade, double(qRound(decade)));
  }
  QCOMPARE(chart->DecadeAxis()->endValue(decades.back()) -
               chart->DecadeAxis()->endValue(decades.front()),
           double(decades.size() - 1));
  QCOMPARE(chart->AxisY()->min(), std::pow(10.0, chart->DecadeAxis()->endValue(decades.front())));
  QCOMPARE(chart->AxisY()->max(), std::pow(10.0, chart->DecadeAxis()->endValue(decades.back())));
  QVERIFY(!chart->FaultMarks());
  // The run's degree: a vertical mark at N = 6.
  QVERIFY(chart->DegreeMark());
  QCOMPARE(chart->DegreeMark()->at(0).x(), 6.0);
  QCOMPARE(chart->DegreeMark()->at(1).x(), 6.0);

  // The chart's menu: the main chart's export.
  QStringList items;
  for (const QAction* action : chart->actions()) items << action->text();
  QCOMPARE(items, QStringList({QStringLiteral("Копировать изображение"),
                               QStringLiteral("Сохранить изображение…"),
                               QStringLiteral("Сохранить точки…")}));
  QCOMPARE(chart->contextMenuPolicy(), Qt::ActionsContextMenu);

  // A run with the same a, b, m and rule keeps the rows and moves the mark.
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 9, 10, 1);
  QVERIFY(!window->Computing());
  QVERIFY(SameRows(window->Rows(), expected.Rows));
  QCOMPARE(chart->DegreeMark()->at(0).x(), 9.0);
}

void DegreeWindowTest::topDegreeFollowsTheRunUntilTheUserSetsIt() {
  TAnalysisForm form;
  form.Start(QStringLiteral("0"), QStringLiteral("1"), 60, 8, 0);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  QCOMPARE(window->TopDegree(), 60);
  QVERIFY(WaitForRows(*window));
  QCOMPARE(window->Rows().size(), std::size_t(60));

  form.Start(QStringLiteral("0"), QStringLiteral("1"), 12, 8, 0);
  QCOMPARE(window->TopDegree(), 40);
  QVERIFY(WaitForRows(*window));
  QCOMPARE(window->Rows().size(), std::size_t(40));

  // The user's choice stays; a mark beyond it is not drawn.
  window->findChild<QSpinBox*>(QStringLiteral("TopDegree"))->setValue(10);
  QVERIFY(WaitForRows(*window));
  QVERIFY(SameRows(window->Rows(), Sweep(0, 1, 8, 0, 10).Rows));
  QVERIFY(!window->Chart()->DegreeMark());
  form.Start(QStringLiteral("0"), QStringLiteral("1"), 70, 8, 0);
  QCOMPARE(window->TopDegree(), 10);
}

// On [0, 1e20] a run of degree 123 or more faults in its normal equations.
void DegreeWindowTest::faultingDegreesAreMarksAndGaps() {
  TAnalysisForm form;
  form.Start(QStringLiteral("0"), QStringLiteral("1e20"), 6, 5, 0);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  window->SetTopDegree(130);
  QVERIFY(WaitForRows(*window));
  const msapprox::TSweepResult expected = Sweep(0, 1e20L, 5, 0, 130);
  QVERIFY(SameRows(window->Rows(), expected.Rows));

  TDegreeChart* chart = window->Chart();
  QScatterSeries* faults = chart->FaultMarks();
  QVERIFY(faults);
  QCOMPARE(faults->count(), 8);
  QCOMPARE(faults->at(0).x(), 123.0);
  QCOMPARE(faults->at(7).x(), 130.0);
  QCOMPARE(faults->at(0).y(), chart->AxisY()->min());
  // The curves end before the faults (tests/display checks the pieces and the status line).
  QCOMPARE(chart->ComputedPieces().back()->points().back().x(), 122.0);
  QCOMPARE(chart->BestPieces().back()->points().back().x(), 122.0);
  QVERIFY2(window->StatusText().contains(QStringLiteral("Сбой на степенях 123…130")),
           qPrintable(window->StatusText()));
}

// One analysis thread, and this process on one processor, which the window's thread shares with
// the sweep's: the error against all 500 degrees at m = 2000 takes a few tenths of a second, and
// the window goes on painting meanwhile.
void DegreeWindowTest::progressAppearsAndCancelKeepsTheDegreesDone() {
  const TOneProcessor oneProcessor;
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 6, 2000, 1);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  QVERIFY(WaitForRows(*window));
  QVERIFY(window->Progress()->isHidden());
  const TPaintsWhileComputing paints(*window);

  window->SetTopDegree(500);
  QVERIFY(window->Computing());
  QVERIFY(window->Rows().empty());
  // It appears after 0.2 s, while the normal equations of degree 500 are eliminated.
  QTRY_VERIFY_WITH_TIMEOUT(window->Progress()->isVisible(), 30000);
  QVERIFY(form.isEnabled());
  window->update();
  QTRY_VERIFY(paints.Count > 0);
  QCOMPARE(window->Progress()->windowTitle(), QStringLiteral("Погрешность по степеням"));
  QSignalSpy shown(window, &TDegreeWindow::RowsShown);
  auto* cancel = window->Progress()->findChild<QPushButton*>();
  QVERIFY(cancel);
  QCOMPARE(cancel->text(), QStringLiteral("Отменить"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  QVERIFY(shown.wait(30000));
  QVERIFY(!window->Computing());
  QVERIFY(window->Progress()->isHidden());
  const std::size_t done = window->Rows().size();
  QVERIFY(done < 500);
  QVERIFY(window->StatusText().contains(QStringLiteral("Расчёт отменён")));
  const msapprox::TSweepResult all = Sweep(-1, 1, 2000, 1, 500);
  QVERIFY(SameRows(window->Rows(), {all.Rows.begin(), all.Rows.begin() + done}));
}

// After a cancel the rows come back by the same top degree entered again, or by "Пересчитать".
void DegreeWindowTest::cancelledRowsComeBackByEnterOrComputeAgain() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 6, 2000, 1);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  QVERIFY(WaitForRows(*window));
  QPushButton* again = window->ComputeAgainButton();
  QVERIFY(again->isEnabled());
  auto* top = window->findChild<QSpinBox*>(QStringLiteral("TopDegree"));
  const msapprox::TSweepResult all = Sweep(-1, 1, 2000, 1, 500);

  for (const bool byEnter : {true, false}) {
    window->SetTopDegree(500);
    QVERIFY(window->Computing());
    QVERIFY(!again->isEnabled());
    QSignalSpy shown(window, &TDegreeWindow::RowsShown);
    emit window->Progress()->canceled();
    QVERIFY(shown.wait(30000));
    QVERIFY2(window->StatusText().contains(QStringLiteral("Расчёт отменён")),
             qPrintable(window->StatusText()));
    QVERIFY(again->isEnabled());
    if (byEnter) {
      top->setFocus();
      top->selectAll();
      QTest::keyClicks(top, QStringLiteral("500"));
      QTest::keyClick(top, Qt::Key_Return);
    } else {
      QTest::mouseClick(again, Qt::LeftButton);
    }
    QVERIFY(window->Computing());
    QVERIFY(WaitForRows(*window));
    QVERIFY(SameRows(window->Rows(), all.Rows));
    QVERIFY(!window->StatusText().contains(QStringLiteral("отменён")));
    // Complete rows as well are computed once more, with the same figures.
    QTest::mouseClick(again, Qt::LeftButton);
    QVERIFY(window->Computing());
    QVERIFY(WaitForRows(*window));
    QVERIFY(SameRows(window->Rows(), all.Rows));
    window->SetTopDegree(40);
    QVERIFY(WaitForRows(*window));
  }
}

void DegreeWindowTest::laterRunSupersedesASweepUnderWay_data() {
  QTest::addColumn<bool>("closed");
  QTest::newRow("window open") << false;
  // Closed while the superseded sweep has not stopped yet: reopened, it computes the new run's
  // rows (it once stayed at «Идёт расчёт…» with none).
  QTest::newRow("closed meanwhile, reopened") << true;
}

void DegreeWindowTest::laterRunSupersedesASweepUnderWay() {
  QFETCH(bool, closed);
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 6, 2000, 1);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  QVERIFY(WaitForRows(*window));
  window->SetTopDegree(500);
  QVERIFY(window->Computing());

  // A Start while it is under way: the run is made at once, and the rows that follow are the new
  // inputs' only.
  QSignalSpy shown(window, &TDegreeWindow::RowsShown);
  form.Start(QStringLiteral("-2"), QStringLiteral("1"), 6, 300, 0);
  QVERIFY(form.Edit1->text().size() > 0);
  QVERIFY(window->Computing());
  QVERIFY(window->Rows().empty());
  QVERIFY(window->Chart()->ComputedPieces().isEmpty());
  if (!closed) {
    QVERIFY(shown.wait(60000));
    QCOMPARE(shown.count(), 1);
  } else {
    window->close();
    // The user's next action comes after the events of this one.
    QCoreApplication::processEvents();
    form.ShowDegreeChart();
    QVERIFY(WaitForRows(*window));
    // Should the superseded sweep have stopped before the close, the new run's was under way and
    // was cancelled by it; reopened before that one stopped, the window shows its cancel. Shown
    // again, it computes them.
    if (window->StatusText().contains(QStringLiteral("отменён"))) {
      form.ShowDegreeChart();
      QVERIFY(WaitForRows(*window));
    }
  }
  QVERIFY(SameRows(window->Rows(), Sweep(-2, 1, 300, 0, 500).Rows));
  QVERIFY2(!window->StatusText().contains(QStringLiteral("отменён")) &&
               !window->StatusText().contains(QStringLiteral("Идёт расчёт")),
           qPrintable(window->StatusText()));
}

void DegreeWindowTest::rowsCsvIsTheCommandLines() {
  TAnalysisForm form;
  form.Start(QStringLiteral("0"), QStringLiteral("1e20"), 6, 5, 1);
  form.ShowDegreeChart();
  TDegreeWindow* window = form.DegreeWindow();
  window->SetTopDegree(125);
  QVERIFY(WaitForRows(*window));
  QTemporaryDir folder;
  const QString saved = folder.filePath(QStringLiteral("window.csv"));
  QString error;
  QVERIFY2(window->SaveRows(saved, error), qPrintable(error));

  const QString cli = folder.filePath(QStringLiteral("cli.csv"));
  QProcess process;
  process.start(QStringLiteral(MSAPPROX_CLI_PATH),
                {QStringLiteral("--a=0"), QStringLiteral("--b=1e20"),
                 QStringLiteral("--segments=5"), QStringLiteral("--rule=simpson"),
                 QStringLiteral("--sweep=1..125"), QStringLiteral("--csv"), cli});
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitCode(), 0);
  QFile a(saved), b(cli);
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray windowCsv = a.readAll();
  QCOMPARE(windowCsv, b.readAll());
  QVERIFY(windowCsv.contains("\n125,fault,Floating point overflow.,,,,,\n"));
}

int RunDegreeWindowTests(int argc, char** argv) {
  DegreeWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DegreeWindowTest.moc"
