// The window through Qt's accessibility interfaces, as a screen reader reads it: each field named
// after its label and tied to it, the spin edits' arrow buttons and the rule group named, and the
// chart named and describing the run it shows (its inputs with the window's decimal separator,
// its error figure as the error field shows it). That Qt announces a changed description to an
// active screen reader is Qt's: the offscreen platform has no accessibility bridge to watch it.
#include <utility>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// Qt keeps ownership of the interface, so callers must not delete it. It is null for an object Qt
// cannot describe. Most callers first compare the object's name through Text, which ends the test
// on a null interface before anything dereferences it.
QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The bracketed fallback matches no expected text, so a missing interface shows up as a failed
// comparison with a readable value instead of a crash.
QString Text(QObject* object, QAccessible::Text which) {
  QAccessibleInterface* accessible = Accessible(object);
  return accessible ? accessible->text(which) : QStringLiteral("(no accessible interface)");
}

const QString kCurves =
    QStringLiteral("Графики функции f(x) = 1/(1 + 16x⁴) и её среднеквадратичного приближения");

}  // namespace

// Each slot builds its own form, so nothing carries over between slots or data rows.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsAreNamedByTheirLabels_data();
  void fieldsAreNamedByTheirLabels();
  void spinButtonsAndTheRuleGroupAreNamed();
  void chartDescribesTheRunItShows();
};

// One row per field. The first two columns are object names for findChild, so renaming an object
// in the window breaks its row here.
void AccessibilityTest::fieldsAreNamedByTheirLabels_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  // Shared by the rows of a and b, the two fields that take fractions. The text is fixed, so these
  // rows pass only while the form names the point as its separator.
  const QString point = QStringLiteral(" (десятичный разделитель — точка)");
  QTest::newRow("a") << "GetA"
                     << "LA"
                     << "a" << QStringLiteral("Начало интервала") + point;
  QTest::newRow("b") << "GetB"
                     << "LB"
                     << "b" << QStringLiteral("Конец интервала, не меньше начала") + point;
  QTest::newRow("N") << "GetN"
                     << "LN"
                     << "N" << QStringLiteral("Степень многочлена, от 1 до 500");
  QTest::newRow("m") << "GetM"
                     << "Lm"
                     << "m" << QStringLiteral("Число сегментов, от 1 до 2000");
  QTest::newRow("error") << "Edit1"
                         << "Label1" << QStringLiteral("Погрешность")
                         << QStringLiteral(
                                "Погрешность численного интегрирования последнего построения");
}

void AccessibilityTest::fieldsAreNamedByTheirLabels() {
  QFETCH(QString, field);
  QFETCH(QString, label);
  QFETCH(QString, name);
  QFETCH(QString, description);
  TRecordingForm form;
  auto* edit = form.findChild<QLineEdit*>(field);
  auto* caption = form.findChild<QLabel*>(label);
  QVERIFY(edit && caption);
  QCOMPARE(Text(edit, QAccessible::Name), name);
  QCOMPARE(Text(edit, QAccessible::Description), description);
  // The dereference relies on the comparisons above having already failed if there were no
  // interface.
  QCOMPARE(Accessible(edit)->role(), QAccessible::EditableText);
  // The label is the field's: the relation a screen reader reads the field's caption from.
  const auto labels = Accessible(edit)->relations(QAccessible::Label);
  // Exactly one label may claim the field. The check also protects first() below, since a mismatch
  // returns from the test before an empty list is read.
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels.first().first->object(), caption);
}

void AccessibilityTest::spinButtonsAndTheRuleGroupAreNamed() {
  TRecordingForm form;
  const struct {
    TSpinEdit* field;
    QString up, down;
  } spins[] = {{form.GetN, QStringLiteral("Увеличить N"), QStringLiteral("Уменьшить N")},
               {form.GetM, QStringLiteral("Увеличить m"), QStringLiteral("Уменьшить m")}};
  for (const auto& spin : spins) {
    // The pairs are spelled out because a range-for over a braced list cannot deduce its element
    // type from nested braces.
    for (const auto& [button, name] : {std::pair{spin.field->UpButton(), spin.up},
                                       std::pair{spin.field->DownButton(), spin.down}}) {
      QCOMPARE(Text(button, QAccessible::Name), name);
      QCOMPARE(Accessible(button)->role(), QAccessible::Button);
      // Reached from the field, where a screen reader's navigation finds it.
      QVERIFY(Accessible(spin.field)->indexOfChild(Accessible(button)) >= 0);
    }
  }
  QCOMPARE(Text(form.ChooseMethod, QAccessible::Name),
           QStringLiteral("Как будем считать интегралы?"));
  QCOMPARE(Accessible(form.ChooseMethod)->role(), QAccessible::Grouping);
  // In the order of the group's items: index 0 is the trapezoid rule, 1 is Simpson's. The runs of
  // the chart test below use the same indices.
  const QString items[] = {QStringLiteral("Метод трапеций"), QStringLiteral("Метод Симпсона")};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* item = form.ChooseMethod->Item(i);
    QCOMPARE(Text(item, QAccessible::Name), items[i]);
    QCOMPARE(Accessible(item)->role(), QAccessible::RadioButton);
    QVERIFY(Accessible(form.ChooseMethod)->indexOfChild(Accessible(item)) >= 0);
  }
  QCOMPARE(Text(form.Start, QAccessible::Name), QStringLiteral("Начать построение"));
}

// One form serves all the runs, so each must replace the description left by the one before. The
// check for no runs yet has to come first.
void AccessibilityTest::chartDescribesTheRunItShows() {
  TRecordingForm form;
  QCOMPARE(Text(form.Graf, QAccessible::Name), QStringLiteral("Графики"));
  QCOMPARE(Text(form.Graf, QAccessible::Description),
           kCurves + QStringLiteral(". Построений ещё не было."));

  const QString separator = QString::fromStdString(form.DecimalSeparator());
  // The three runs cover the three endings of the description: an error figure; m = 1, a single
  // segment that cannot be halved, so no figure; and a = b = 1, where the run is interrupted and
  // the reason takes the figure's place.
  const struct {
    const char *a, *b, *n, *m;
    int rule;
    QString inputs, error;  // error: empty for the error field's text
  } runs[] = {
      {"0", "1", "5", "10", 0, QStringLiteral("a = 0; b = 1; N = 5; m = 10; метод трапеций"), {}},
      {"-0.5", "2", "3", "1", 1,
       QStringLiteral("a = -0") + separator +
           QStringLiteral("5; b = 2; N = 3; m = 1; метод Симпсона"),
       QStringLiteral("Погрешность не вычислена: один сегмент нельзя разделить пополам.")},
      {"1", "1", "3", "2", 0, QStringLiteral("a = 1; b = 1; N = 3; m = 2; метод трапеций"),
       QStringLiteral("Построение прервано: Invalid floating point operation.")},
  };
  for (const auto& run : runs) {
    form.GetA->setText(QString::fromLatin1(run.a));
    form.GetB->setText(QString::fromLatin1(run.b));
    form.GetN->setText(QString::fromLatin1(run.n));
    form.GetM->setText(QString::fromLatin1(run.m));
    form.ChooseMethod->Item(run.rule)->setChecked(true);
    // Nothing waits after this call, so the form must have updated both the error field and the
    // chart's description by the time it returns.
    form.StartClick();
    // Edit1 is read only after the run, as it holds the previous result until then. For the first
    // run the expected text ends "метод трапеций. Погрешность: ", then the field's text and a full
    // stop.
    const QString error = run.error.isEmpty()
                              ? QStringLiteral("Погрешность: ") + form.Edit1->text() + '.'
                              : run.error;
    QCOMPARE(Text(form.Graf, QAccessible::Description), kCurves + ": " + run.inputs + ". " + error);
  }
}

// Supplies main with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
