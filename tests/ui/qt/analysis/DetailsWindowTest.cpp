// "Подробности расчёта" through the main window: the figures and coefficients of the run against
// the same run and its analysis made apart, the conditioning warning, Ctrl+C, the saved files read
// back, one window updated by every run, the last run after a refused check, a fault before the
// solve.
#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "input/HexFloat.h"
#include "tests/ui/qt/analysis/AnalysisFormFixture.h"
#include "ui/qt/analysis/DetailsWindow.h"

namespace {

// A number as the window writes it, read back.
long double ReadShown(QString text, const std::string& separator) {
  text.replace(QString::fromStdString(separator), QStringLiteral("."));
  return std::strtold(text.toUtf8().constData(), nullptr);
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
  void figuresAndCoefficientsOfTheRun_data();
  void figuresAndCoefficientsOfTheRun();
  void ctrlCCopiesTheTable();
  void savedFilesReadBack();
  void oneWindowUpdatedByEveryRunWhileOpen();
  void lastRunAfterARefusedCheck();
  void faultBeforeTheSolveLeavesNoCoefficients();
};

void DetailsWindowTest::figuresAndCoefficientsOfTheRun_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("m");
  QTest::addColumn<int>("rule");
  QTest::addColumn<bool>("warning");
  QTest::newRow("symmetric, trapezoid") << "-1"
                                        << "1" << 6 << 10 << 0 << false;
  QTest::newRow("shifted, Simpson") << "0"
                                    << "2" << 12 << 50 << 1 << false;
  // The Gram block's condition is about 1.7e23 here, beyond 2^64 = 1.8e19.
  QTest::newRow("degree 40") << "-1"
                             << "1" << 40 << 2000 << 1 << true;
  QTest::newRow("one segment") << "-0.5"
                               << "1" << 4 << 1 << 0 << false;
}

void DetailsWindowTest::figuresAndCoefficientsOfTheRun() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(int, n);
  QFETCH(int, m);
  QFETCH(int, rule);
  QFETCH(bool, warning);
  TAnalysisForm form;
  form.Start(a, b, n, m, rule);
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  QVERIFY(details && details->isVisible());
  QCOMPARE(details->windowTitle(), QStringLiteral("Подробности расчёта"));
  const std::string& separator = form.DecimalSeparator();

  const TIndependentRun run(std::strtold(a.toUtf8().constData(), nullptr),
                            std::strtold(b.toUtf8().constData(), nullptr), n, m, rule);
  QVERIFY(!run.faulted && run.diagnostics);
  const QString inputs = details->InputsText();
  QVERIFY2(inputs.contains(QStringLiteral("N = %1;").arg(n)), qPrintable(inputs));
  QVERIFY(inputs.contains(QStringLiteral("m = %1;").arg(m)));
  QVERIFY(inputs.contains(rule == 1 ? QStringLiteral("метод Симпсона")
                                    : QStringLiteral("метод трапеций")));
  QVERIFY(inputs.contains(QStringLiteral("a = ") +
                          a.replace(QLatin1Char('.'), QString::fromStdString(separator))));

  // Every figure, written with 15 significant digits and the locale's separator.
  for (const auto& [name, member] : kFigures) {
    const QString shown = details->FigureText(QLatin1String(name));
    const std::optional<double> value = (*run.diagnostics).*member;
    if (!value) {
      QCOMPARE(shown, QStringLiteral("—"));
      continue;
    }
    QVERIFY2(!shown.contains(QLatin1Char(separator == "," ? '.' : ',')), qPrintable(shown));
    QVERIFY2(
        AgreeTo(ReadShown(shown, separator), *value, 6e-15L),
        qPrintable(QStringLiteral("%1: %2 against %3").arg(name, shown).arg(*value, 0, 'g', 17)));
  }
  // The error field's figure is what Edit1 shows; a single segment has none.
  if (m == 1) {
    QVERIFY(details->FigureText(QStringLiteral("error_text")).startsWith(QStringLiteral("нет")));
  } else {
    QCOMPARE(details->FigureText(QStringLiteral("error_text")), form.Edit1->text());
  }
  QCOMPARE(details->ConditionWarningShown(), warning);
  QCOMPARE(warning, std::ldexp(*run.diagnostics->ConditionEstimate, -64) > 1);

  // Coef[0..N] in 20 significant digits.
  QTableWidget* table = details->CoefficientTable();
  QCOMPARE(table->rowCount(), n + 1);
  for (int k = 0; k <= n; ++k) {
    QCOMPARE(table->item(k, 0)->text(), QString::number(k));
    const QString shown = table->item(k, 1)->text();
    const QString mantissa = shown.section(QLatin1Char('E'), 0, 0);
    QCOMPARE(mantissa.count(QRegularExpression(QStringLiteral("[0-9]"))), 20);
    QVERIFY2(AgreeTo(ReadShown(shown, separator), run.state->Coef[k], 6e-20L), qPrintable(shown));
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

void DetailsWindowTest::savedFilesReadBack() {
  TAnalysisForm form;
  form.Start(QStringLiteral("-1"), QStringLiteral("2"), 7, 12, 1);
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  const TIndependentRun run(-1, 2, 7, 12, 1);
  QTemporaryDir folder;
  QString error;

  // JSON: the names of the command line's report, extended values in hexadecimal.
  const QString json = folder.filePath(QStringLiteral("run.json"));
  QVERIFY2(details->Save(json, msapprox::TDetailsFormat::Json, error), qPrintable(error));
  const auto report = nlohmann::json::parse(ReadAll(json).toStdString());
  QCOMPARE(report["status"].get<std::string>(), std::string("ok"));
  QCOMPARE(report["degree"].get<int>(), 7);
  QCOMPARE(report["segments"].get<int>(), 12);
  QCOMPARE(report["rule"].get<std::string>(), std::string("simpson"));
  QCOMPARE(std::strtold(report["b"].get<std::string>().c_str(), nullptr), 2.0L);
  QCOMPARE(report["coefficients"].size(), std::size_t(8));
  for (int k = 0; k <= 7; ++k)
    QCOMPARE(report["coefficients"][k].get<std::string>(), msapprox::HexFloat(run.state->Coef[k]));
  QCOMPARE(report["error_text"].get<std::string>(), form.Edit1->text().toStdString());
  for (const auto& [name, member] : kFigures)
    QCOMPARE(report["diagnostics"][name].get<double>(), *((*run.diagnostics).*member));

  // CSV: the coefficients, exactly and in decimal.
  const QString csv = folder.filePath(QStringLiteral("coef.csv"));
  QVERIFY2(details->Save(csv, msapprox::TDetailsFormat::Csv, error), qPrintable(error));
  const QStringList rows =
      QString::fromUtf8(ReadAll(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(rows.size(), 9);
  QCOMPARE(rows[0], QStringLiteral("index,coefficient,decimal"));
  QCOMPARE(rows[3].section(QLatin1Char(','), 1, 1).toStdString(),
           msapprox::HexFloat(run.state->Coef[2]));

  // A folder that does not exist: the reason, nothing written.
  const QString missing = folder.filePath(QStringLiteral("none/run.json"));
  QVERIFY(!details->Save(missing, msapprox::TDetailsFormat::Json, error));
  QVERIFY2(error.endsWith(QStringLiteral("No such file or directory")), qPrintable(error));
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
