// "Подробности расчёта" through the main window: the window shows the details' texts of the last
// run (the error field's figure as Edit1 shows it), the conditioning warning, Ctrl+C, the saved
// files, one window updated by every run, the last run after a refused check, a fault before the
// solve. The texts themselves are checked in tests/display.
#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "tests/LocaleNumbers.h"
#include "tests/ui/qt/analysis/AnalysisFormFixture.h"
#include "ui/qt/analysis/DetailsWindow.h"

namespace {

// A number as the window writes it, read back by strtold in the test's locale.
long double ReadShown(QString text, const std::string& separator) {
  text.replace(QString::fromStdString(separator), QStringLiteral("."));
  return msapprox::test::ReadLongDouble(text.toStdString());
}

bool AgreeTo(long double shown, long double value, long double relative) {
  return std::fabs(shown - value) <= relative * std::fabs(value);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The figures by their JSON names, as TDiagnostics holds them.
const std::pair<const char*, std::optional<double> msapprox::TDiagnostics::*> kFigures[] = {
    {"max_error", &msapprox::TDiagnostics::MaxError},
    {"l2_error", &msapprox::TDiagnostics::L2Error},
    {"best_l2_error", &msapprox::TDiagnostics::BestL2Error},
    {"l2_ratio", &msapprox::TDiagnostics::L2Ratio},
    {"quadrature_part", &msapprox::TDiagnostics::QuadraturePart},
    {"arithmetic_part", &msapprox::TDiagnostics::ArithmeticPart},
    {"condition_estimate", &msapprox::TDiagnostics::ConditionEstimate},
    {"pivot_ratio", &msapprox::TDiagnostics::PivotRatio},
};

}  // namespace

class DetailsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheRunsDetails_data();
  void showsTheRunsDetails();
  void ctrlCCopiesTheTable();
  void savedFilesReadBack();
  void oneWindowUpdatedByEveryRunWhileOpen();
  void lastRunAfterARefusedCheck();
  void faultBeforeTheSolveLeavesNoCoefficients();
};

void DetailsWindowTest::showsTheRunsDetails_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("m");
  QTest::addColumn<bool>("warning");
  // The Gram block's condition is about 1.7e23 here, beyond 2^64 = 1.8e19.
  QTest::newRow("degree 40") << 40 << 2000 << true;
  QTest::newRow("one segment") << 4 << 1 << false;
}

// What the window shows is display/RunDetails' text of the main window's last run (whose figures
// and coefficients tests/display checks against runs made apart); the error field's figure is
// what Edit1 shows.
void DetailsWindowTest::showsTheRunsDetails() {
  QFETCH(int, n);
  QFETCH(int, m);
  QFETCH(bool, warning);
  TAnalysisForm form;
  form.Start(QStringLiteral("-0.5"), QStringLiteral("1"), n, m, 1);
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QVERIFY(details && details->isVisible());
  QCOMPARE(details->windowTitle(), QStringLiteral("Подробности расчёта"));
  QVERIFY(form.LastRun() && form.LastRun()->Diagnostics);
  const msapprox::TRunDetails expected =
      msapprox::RunDetails(*form.LastRun(), form.DecimalSeparator());

  QCOMPARE(details->InputsText(), QString::fromStdString(expected.Inputs));
  QVERIFY2(details->InputsText().startsWith(QStringLiteral("a = -0") +
                                            QString::fromStdString(form.DecimalSeparator()) +
                                            QStringLiteral("5;")),
           qPrintable(details->InputsText()));
  QCOMPARE(details->StatusText(), QString::fromStdString(expected.Status));
  const auto figures = msapprox::DetailsFigures();
  for (std::size_t i = 0; i < figures.size(); ++i) {
    QCOMPARE(details->FigureText(
                 QString::fromUtf8(figures[i].Name.data(), qsizetype(figures[i].Name.size()))),
             QString::fromStdString(expected.FigureValues[i]));
  }
  if (m == 1) {
    QVERIFY(details->FigureText(QStringLiteral("error_text")).startsWith(QStringLiteral("нет")));
  } else {
    QCOMPARE(details->FigureText(QStringLiteral("error_text")), form.Edit1->text());
  }
  QCOMPARE(details->ConditionWarningShown(), warning);
  QCOMPARE(details->findChild<QLabel*>(QStringLiteral("ConditionWarning"))->text(),
           QString::fromStdString(expected.Warning));

  QTableWidget* table = details->CoefficientTable();
  QVERIFY(table->isVisible());
  QCOMPARE(table->rowCount(), n + 1);
  for (int k = 0; k <= n; ++k) {
    QCOMPARE(table->item(k, 0)->text(), QString::fromStdString(expected.Coefficients[k].Index));
    QCOMPARE(table->item(k, 1)->text(), QString::fromStdString(expected.Coefficients[k].Value));
  }
}

void DetailsWindowTest::ctrlCCopiesTheTable() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 5, 10, 0);
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QApplication::setActiveWindow(details);
  QVERIFY(QTest::qWaitForWindowActive(details));
  QTableWidget* table = details->CoefficientTable();

  QApplication::clipboard()->clear();
  QTest::keySequence(details, QKeySequence::Copy);
  QStringList lines =
      QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 7);
  QCOMPARE(lines[0], QStringLiteral("k\tCoef[k]"));
  for (int k = 0; k <= 5; ++k)
    QCOMPARE(lines[k + 1], QString::number(k) + QLatin1Char('\t') + table->item(k, 1)->text());

  // The selected rows alone.
  table->setFocus();
  table->selectRow(4);
  table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 1), true);
  QTest::keySequence(details, QKeySequence::Copy);
  lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);
  QVERIFY(lines[1].startsWith(QStringLiteral("2\t")));
  QVERIFY(lines[2].startsWith(QStringLiteral("4\t")));
}

// The files hold DetailsFileContent's bytes of the last run (tests/display reads them back
// against the run made apart), written through the careful writer.
void DetailsWindowTest::savedFilesReadBack() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("2"), 7, 12, 1);
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QTemporaryDir folder;
  QString error;
  for (const auto format : {msapprox::TDetailsFormat::Json, msapprox::TDetailsFormat::Csv}) {
    const QString path = folder.filePath(QStringLiteral("run.%1").arg(int(format)));
    QVERIFY2(details->Save(path, format, error), qPrintable(error));
    QCOMPARE(ReadAll(path), QByteArray::fromStdString(msapprox::DetailsFileContent(
                                *form.LastRun(), form.DecimalSeparator(), format)));
  }
  const auto report =
      nlohmann::json::parse(ReadAll(folder.filePath(QStringLiteral("run.0"))).toStdString());
  QCOMPARE(report["error_text"].get<std::string>(), form.Edit1->text().toStdString());

  // A folder that does not exist: the reason, nothing written.
  const QString missing = folder.filePath(QStringLiteral("none/run.json"));
  QVERIFY(!details->Save(missing, msapprox::TDetailsFormat::Json, error));
  QCOMPARE(error, missing + QStringLiteral("\nПричина: папка для файла не найдена."));
}

void DetailsWindowTest::oneWindowUpdatedByEveryRunWhileOpen() {
  TAnalysisForm form;
  QSignalSpy finished(&form, &TMainForm::RunFinished);
  // Closed: the run's figures are not computed.
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 3, 10, 0);
  QCOMPARE(finished.count(), 1);
  QVERIFY(form.LastRun() && !form.LastRun()->Diagnostics);

  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  form.ShowDetails();
  QCOMPARE(form.DetailsWindow(), details);
  QCOMPARE(form.findChildren<TDetailsWindow*>().size(), 1);
  QVERIFY(details->isWindow() && !details->isModal());
  QCOMPARE(details->windowModality(), Qt::NonModal);
  QVERIFY(form.isEnabled());
  QVERIFY(form.LastRun()->Diagnostics);

  // Open: each run updates it.
  form.Start(QStringLiteral("0"), QStringLiteral("3"), 9, 20, 1);
  QCOMPARE(finished.count(), 2);
  QVERIFY(details->InputsText().contains(QStringLiteral("N = 9;")));
  QCOMPARE(details->CoefficientTable()->rowCount(), 10);
  const TIndependentRun run(0, 3, 9, 20, 1);
  QVERIFY(
      AgreeTo(ReadShown(details->FigureText(QStringLiteral("l2_error")), form.DecimalSeparator()),
              *run.diagnostics->L2Error, 6e-15L));

  // Closed again: later runs leave it as it was and cost no figures.
  details->close();
  form.Start(QStringLiteral("0"), QStringLiteral("3"), 4, 20, 1);
  QVERIFY(details->InputsText().contains(QStringLiteral("N = 9;")));
  QVERIFY(!form.LastRun()->Diagnostics);
  form.ShowDetails();
  QVERIFY(details->InputsText().contains(QStringLiteral("N = 4;")));
}

// A check that stops the Start command stores what it read, but it is no run: the window shows
// the run before it, with that run's figures.
void DetailsWindowTest::lastRunAfterARefusedCheck() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("1"), 6, 10, 0);
  form.Start(QStringLiteral("5"), QStringLiteral("1"), 11, 30, 0);
  QCOMPARE(form.Boxes.size(), std::size_t(1));
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QVERIFY(details->InputsText().contains(QStringLiteral("N = 6;")));
  const TIndependentRun run(-1, 1, 6, 10, 0);
  QVERIFY(AgreeTo(
      ReadShown(details->FigureText(QStringLiteral("best_l2_error")), form.DecimalSeparator()),
      *run.diagnostics->BestL2Error, 6e-15L));
  // The state keeps what the check stored.
  QCOMPARE(form.State().A, 5.0L);
  QCOMPARE(form.State().N, 11);
}

// On [0, 1e20] the Gram entries overflow from degree 123 on.
void DetailsWindowTest::faultBeforeTheSolveLeavesNoCoefficients() {
  TAnalysisForm form;
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QVERIFY(details->StatusText().contains(QStringLiteral("ещё не было")));
  form.Start(QStringLiteral("0"), QStringLiteral("1e20"), 130, 5, 0);
  QCOMPARE(form.Boxes.size(), std::size_t(1));
  QCOMPARE(form.Boxes[0].Text, QStringLiteral("Floating point overflow."));
  QVERIFY(details->StatusText().contains(QStringLiteral("до решения")));
  QVERIFY(details->StatusText().contains(QStringLiteral("Floating point overflow.")));
  QVERIFY(details->CoefficientTable()->isHidden());
  QCOMPARE(details->CoefficientTable()->rowCount(), 0);
  for (const auto& [name, member] : kFigures)
    QCOMPARE(details->FigureText(QLatin1String(name)), QStringLiteral("—"));
  QCOMPARE(details->FigureText(QStringLiteral("error_text")), QStringLiteral("—"));
  QVERIFY(!details->ConditionWarningShown());
}

int RunDetailsWindowTests(int argc, char** argv) {
  DetailsWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DetailsWindowTest.moc"
