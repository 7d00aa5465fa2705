// The Start command in the window: the fields' and the rule's texts reach the check, its boxes
// become the designed message boxes, a run reaches the chart and the error field; the default
// error report of a fault and the window after it. The command's logic on texts (every flow of
// the check, the state it leaves, the last run) is display/WindowSession's and tested there.
#include <cmath>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/common/LocaleSettings.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

const QString kInvalidOperation = QStringLiteral("Invalid floating point operation.");
const QString kOverflow = QStringLiteral("Floating point overflow.");

void Enter(TMainForm& form, const QString& a, const QString& b, const QString& n, const QString& m,
           int rule) {
  form.GetA->setText(a);
  form.GetB->setText(b);
  form.GetN->setText(n);
  form.GetM->setText(m);
  if (rule >= 0) form.ChooseMethod->Item(rule)->setChecked(true);
}

}  // namespace

class StartCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void startFlows_data();
  void startFlows();
  void runStartsOnceARuleIsChosen();
  void startIsPressedAfterTheFieldsAreCorrected_data();
  void startIsPressedAfterTheFieldsAreCorrected();
  void faultKeepsDisplayAndNextRunIsAsInAFreshProgram();
  void boxesAreModalWithOneOk();
  void errorField();
};

void StartCommandTest::startFlows_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<QString>("n");
  QTest::addColumn<QString>("m");
  QTest::addColumn<int>("rule");
  // The box shown: "" none, "input" the input-error box, "report" the default error report.
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("report");
  QTest::addColumn<int>("runs");
  // What the check stored.
  QTest::addColumn<double>("storedA");
  QTest::addColumn<double>("storedB");
  QTest::addColumn<int>("degree");

  auto row = [](const char* tag, const char* a, const char* b, const char* n, const char* m,
                int rule, const char* box, const QString& report, int runs, double storedA,
                double storedB, int degree) {
    QTest::newRow(tag) << QString::fromUtf8(a) << QString::fromUtf8(b) << QString::fromUtf8(n)
                       << QString::fromUtf8(m) << rule << QString::fromLatin1(box) << report << runs
                       << storedA << storedB << degree;
  };
  // Right after the start: empty interval fields, spin edits at 1, no rule.
  row("as started", "", "", "1", "1", -1, "input", {}, 0, 0, 0, 1);
  row("valid", "0", "1", "3", "4", 0, "", {}, 1, 0, 1, 3);
  row("valid with Simpson", "-1", "1", "4", "6", 1, "", {}, 1, -1, 1, 4);
  // Equal ends pass the check; the run's elimination then divides 0 by 0.
  row("equal ends", "0.5", "0.5", "3", "4", 0, "report", kInvalidOperation, 1, 0.5, 0.5, 3);
  row("infinite b", "0", "1e6000", "3", "4", 0, "report", kInvalidOperation, 1, 0, HUGE_VAL, 3);
  row("degree 12-", "0", "1", "12-", "4", 0, "", {}, 1, 0, 1, 12);
  // An unusable degree or segment count, or no rule: nothing happens and nothing is shown.
  row("emptied degree", "0", "1", "", "4", 0, "", {}, 0, 0, 1, 0);
  row("no rule", "0", "1", "3", "4", -1, "", {}, 0, 0, 1, 3);
}

void StartCommandTest::startFlows() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(QString, n);
  QFETCH(QString, m);
  QFETCH(int, rule);
  QFETCH(QString, box);
  QFETCH(QString, report);
  QFETCH(int, runs);
  QFETCH(double, storedA);
  QFETCH(double, storedB);
  QFETCH(int, degree);

  TRecordingForm form;
  Enter(form, a, b, n, m, rule);
  form.StartClick();

  if (box.isEmpty()) {
    QCOMPARE(form.Boxes.size(), std::size_t{0});
  } else {
    QCOMPARE(form.Boxes.size(), std::size_t{1});
    const TMessageBox& shown = form.Boxes.front();
    if (box == QLatin1String("input")) {
      QCOMPARE(shown.Caption, QStringLiteral("Ошибка"));
      QCOMPARE(shown.Text, QStringLiteral("Ошибка ввода данных"));
      QCOMPARE(shown.Icon, QMessageBox::NoIcon);
    } else {
      // The application's title: the executable's name, every character after the first lower.
      QCOMPARE(shown.Caption, QStringLiteral("Startcommandtests"));
      QCOMPARE(shown.Text, report);
      QCOMPARE(shown.Icon, QMessageBox::Critical);
    }
  }
  QCOMPARE(form.Clears / 2, runs);
  QCOMPARE(static_cast<double>(form.State().A), storedA);
  QCOMPARE(static_cast<double>(form.State().B), storedB);
  QCOMPARE(form.State().N, degree);

  if (runs == 1 && report.isEmpty()) {
    // A complete run: 101 points of f and 100 M + 1 of the polynomial, and an error figure.
    QCOMPARE(form.Graf->Points(0).size(), 101);
    QCOMPARE(form.Graf->Points(1).size(), 100 * form.State().M + 1);
    QVERIFY(!form.Edit1->text().isEmpty());
  } else if (runs == 1) {
    // Ended by a fault: what was received stays (f's points when the ends are finite and
    // equal), the polynomial curve is empty and the error field keeps its (empty) text.
    const bool finiteEnds = std::isfinite(storedA) && std::isfinite(storedB);
    QCOMPARE(form.Graf->Points(0).size(), finiteEnds ? 101 : 0);
    QCOMPARE(form.Graf->Points(1).size(), 0);
    QVERIFY(form.Edit1->text().isEmpty());
  }
}

void StartCommandTest::runStartsOnceARuleIsChosen() {
  TRecordingForm form;
  Enter(form, "0", "1", "2", "2", -1);
  form.StartClick();
  QCOMPARE(form.Clears, 0);
  QVERIFY(form.Boxes.empty());
  form.ChooseMethod->Item(0)->setChecked(true);
  form.StartClick();
  QCOMPARE(form.Clears, 2);
  QCOMPARE(form.State().A, 0.0L);
  QCOMPARE(form.State().B, 1.0L);
}

void StartCommandTest::startIsPressedAfterTheFieldsAreCorrected_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("degree");
  QTest::addColumn<int>("segments");
  QTest::newRow("degree 0") << "GetN"
                            << "0" << 1 << 2;
  QTest::newRow("degree 600") << "GetN"
                              << "600" << 500 << 2;
  QTest::newRow("segments 3000") << "GetM"
                                 << "3000" << 2 << 2000;
}

// The field being edited is left by the press on Start, before its click reads the fields.
void StartCommandTest::startIsPressedAfterTheFieldsAreCorrected() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(int, degree);
  QFETCH(int, segments);

  TRecordingForm form;
  Enter(form, "0", "1", "2", "2", 1);
  QVERIFY(form.ShowActive());
  auto* spin = form.findChild<TSpinEdit*>(field);
  spin->setFocus(Qt::OtherFocusReason);
  spin->selectAll();
  QTest::keyClicks(spin, typed);
  QTest::mouseClick(form.Start, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form.Start);
  QCOMPARE(form.State().N, degree);
  QCOMPARE(form.State().M, segments);
  QCOMPARE(form.Clears, 2);
  QVERIFY(form.Boxes.empty());
}

void StartCommandTest::faultKeepsDisplayAndNextRunIsAsInAFreshProgram() {
  TRecordingForm form;
  Enter(form, "0", "1", "3", "4", 1);
  form.StartClick();
  const QString figure = form.Edit1->text();
  QVERIFY(!figure.isEmpty());
  QCOMPARE(form.Graf->Points(0).size(), 101);

  // b infinite: the run clears both curves and faults at its first step; the chart shows the
  // cleared curves, the error field keeps its text.
  form.GetB->setText("1e6000");
  form.StartClick();
  QCOMPARE(form.Boxes.size(), std::size_t{1});
  QCOMPARE(form.Boxes.front().Text, kInvalidOperation);
  QCOMPARE(form.Graf->Points(0).size(), 0);
  QCOMPARE(form.Graf->Points(1).size(), 0);
  QCOMPARE(form.Edit1->text(), figure);

  // The same next run in this window and in a new one gives the same picture, to the bit.
  TRecordingForm fresh;
  for (TMainForm* window : {static_cast<TMainForm*>(&form), static_cast<TMainForm*>(&fresh)}) {
    Enter(*window, "-0.75", "2", "5", "6", 0);
    window->StartClick();
  }
  QCOMPARE(form.Boxes.size(), std::size_t{1});
  QVERIFY(fresh.Boxes.empty());
  QCOMPARE(form.Edit1->text(), fresh.Edit1->text());
  QCOMPARE(form.Graf->Points(0), fresh.Graf->Points(0));
  QCOMPARE(form.Graf->Points(1), fresh.Graf->Points(1));
}

// The real boxes: modal to the application, one OK, the designed icon, caption and text.
void StartCommandTest::boxesAreModalWithOneOk() {
  struct Seen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    int buttons = 0;
    bool okOnly = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
  };
  auto pressAndSee = [](TMainForm& form) {
    Seen seen;
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = {box->windowTitle(),
              box->text(),
              box->icon(),
              box->windowModality(),
              static_cast<int>(box->buttons().size()),
              box->standardButtons() == QMessageBox::Ok,
              box->layoutDirection()};
      box->button(QMessageBox::Ok)->click();
    });
    form.StartClick();
    return seen;
  };

  TMainForm form(Qt::RightToLeft);
  form.show();
  const Seen input = pressAndSee(form);
  QCOMPARE(input.caption, QStringLiteral("Ошибка"));
  QCOMPARE(input.text, QStringLiteral("Ошибка ввода данных"));
  QCOMPARE(input.icon, QMessageBox::NoIcon);
  QCOMPARE(input.modality, Qt::ApplicationModal);
  QCOMPARE(input.buttons, 1);
  QVERIFY(input.okOnly);
  // The boxes read left to right even in a right-to-left window.
  QCOMPARE(input.direction, Qt::LeftToRight);

  Enter(form, "1e4933", "1", "1", "1", 0);
  const Seen report = pressAndSee(form);
  QCOMPARE(report.caption, QStringLiteral("Startcommandtests"));
  QCOMPARE(report.text, kOverflow);
  QCOMPARE(report.icon, QMessageBox::Critical);
  QCOMPARE(report.modality, Qt::ApplicationModal);
  QCOMPARE(report.buttons, 1);
  QVERIFY(report.okOnly);
}

void StartCommandTest::errorField() {
  TRecordingForm form;
  form.SetDecimalSeparator(",");
  QSignalSpy changes(form.Edit1, &QLineEdit::textChanged);
  form.ShowErrorFigure(0.5L);
  QCOMPARE(form.Edit1->text(), QStringLiteral("0,5"));
  // The same text again leaves the field alone.
  form.ShowErrorFigure(0.5L);
  QCOMPARE(changes.count(), 1);
  form.ShowErrorFigure(0.0000123L);
  QCOMPARE(form.Edit1->text(), QStringLiteral("1,23E-5"));

  // A run over one segment has no figure: the field is emptied.
  Enter(form, "0", "1", "2", "1", 0);
  form.StartClick();
  QCOMPARE(form.Clears, 2);
  QVERIFY(form.Edit1->text().isEmpty());

  // The system's settings are read again when it announces a change.
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  QCOMPARE(form.DecimalSeparator(), DecimalSeparator(QLocale::system()));
}

QTEST_MAIN(StartCommandTest)
#include "StartCommandTest.moc"
