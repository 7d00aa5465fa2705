// The window by keys alone: Enter presses the focused Start button and nothing else; the chart's
// commands work from their keys wherever the focus is; Shift+F10 and the Menu key open the chart's
// menu from the controls that have no menu of their own; Qt's own dialogs read Russian.
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>

#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/common/QtTranslations.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// The controls a test gives the focus, by name.
QWidget* Control(TMainForm& form, const QString& name) {
  if (name == QLatin1String("Option")) return form.ChooseMethod->Item(0);
  return form.ClientArea()->findChild<QWidget*>(name);
}

void Focus(QWidget* control) {
  control->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

// Keeps the pointer away from the chart, whose own filter opens its menu at the pointer.
void PointerAwayFromChart(TMainForm& form) {
  QCursor::setPos(form.Start->mapToGlobal(form.Start->rect().center()));
}

// The window with a run made (a = 0, b = 1, N = 3, m = 4, trapezoid rule), so that the chart's
// commands are enabled.
void MakeRun(TRecordingForm& form) {
  form.GetA->setText(QStringLiteral("0"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QStringLiteral("3"));
  form.GetM->setText(QStringLiteral("4"));
  form.ChooseMethod->Item(0)->setChecked(true);
  form.StartClick();
}

// The modal dialog that the next key opens: its caption and the texts of its look-in label and
// buttons; it is dismissed.
struct TDialogSeen {
  QString Caption, LookIn;
  QStringList Buttons;
};
void DismissNextDialog(QObject* context, TDialogSeen& seen) {
  QTimer::singleShot(0, context, [&seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen.Caption = dialog->windowTitle();
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
      seen.LookIn = label->text();
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons()) seen.Buttons << button->text();
    dialog->reject();
  });
}

}  // namespace

class WindowKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void enterPressesOnlyTheFocusedStart_data();
  void enterPressesOnlyTheFocusedStart();
  void heldEnterPressesOnce();
  void chartCommandsByTheirKeys_data();
  void chartCommandsByTheirKeys();
  void chartCommandsNeedARun();
  void chartMenuFromTheKeyboard_data();
  void chartMenuFromTheKeyboard();
};

void WindowKeysTest::initTestCase() {
  // scripts/install-deps.sh installs Debian's qt6-translations-l10n.
  QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
}

void WindowKeysTest::enterPressesOnlyTheFocusedStart_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("presses");
  const int none = Qt::NoModifier;
  QTest::newRow("Start, Enter") << "Start" << int(Qt::Key_Return) << none << 1;
  QTest::newRow("Start, keypad Enter")
      << "Start" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
  QTest::newRow("Start, Space") << "Start" << int(Qt::Key_Space) << none << 1;
  QTest::newRow("Start, Ctrl+Enter")
      << "Start" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
  QTest::newRow("Start, Shift+Enter")
      << "Start" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
  // Start is no default button: Enter elsewhere does not press it.
  QTest::newRow("GetA, Enter") << "GetA" << int(Qt::Key_Return) << none << 0;
  QTest::newRow("GetN, keypad Enter")
      << "GetN" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0;
  QTest::newRow("GetM, Enter") << "GetM" << int(Qt::Key_Return) << none << 0;
  QTest::newRow("Edit1, Enter") << "Edit1" << int(Qt::Key_Return) << none << 0;
  QTest::newRow("rule option, Enter") << "Option" << int(Qt::Key_Return) << none << 0;
}

// Each press of Start on the empty fields shows the input-error box once.
void WindowKeysTest::enterPressesOnlyTheFocusedStart() {
  QFETCH(QString, control);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, presses);
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  form.GetN->Refuse = [] {};
  form.GetM->Refuse = [] {};
  QWidget* focused = Control(form, control);
  QVERIFY(focused);
  Focus(focused);
  QCOMPARE(QApplication::focusWidget(), focused);
  QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(int(form.Boxes.size()), presses);
  QCOMPARE(form.Clears, 0);
}

// A held key repeats its press; a run could take long, and each repeat would start another.
void WindowKeysTest::heldEnterPressesOnce() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  Focus(form.Start);
  for (const bool repeat : {false, true, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(form.Start, &press);
  }
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.Start, &release);
  QCOMPARE(int(form.Boxes.size()), 1);
}

void WindowKeysTest::chartCommandsByTheirKeys_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QKeySequence>("keys");
  // What follows: "details", "degree", "picture" on the clipboard, "all" shown after a zoom, or
  // the caption of the save dialog that opens.
  QTest::addColumn<QString>("outcome");
  QTest::newRow("details from GetA")
      << "GetA" << QKeySequence(QStringLiteral("Ctrl+I")) << "details";
  QTest::newRow("degree chart from Start")
      << "Start" << QKeySequence(QStringLiteral("Ctrl+G")) << "degree";
  QTest::newRow("copy picture from Edit1")
      << "Edit1" << QKeySequence(QStringLiteral("Ctrl+Shift+C")) << "picture";
  QTest::newRow("show all from GetN") << "GetN" << QKeySequence(QStringLiteral("Ctrl+0")) << "all";
  QTest::newRow("save picture from GetM")
      << "GetM" << QKeySequence(QStringLiteral("Ctrl+S")) << "Сохранить изображение";
  QTest::newRow("save points from the rule option")
      << "Option" << QKeySequence(QStringLiteral("Ctrl+Shift+S")) << "Сохранить точки";
}

void WindowKeysTest::chartCommandsByTheirKeys() {
  QFETCH(QString, control);
  QFETCH(QKeySequence, keys);
  QFETCH(QString, outcome);
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  MakeRun(form);
  QVERIFY(form.Boxes.empty());
  if (outcome == QLatin1String("all")) {
    form.Graf->ZoomTo(0.25, 0.5, 0.5, 1);
    QVERIFY(form.Graf->IsZoomed());
  }
  QGuiApplication::clipboard()->clear();
  QWidget* focused = Control(form, control);
  Focus(focused);
  TDialogSeen dialog;
  DismissNextDialog(this, dialog);
  QTest::keySequence(focused, keys);

  if (outcome == QLatin1String("details")) {
    QVERIFY(form.DetailsWindow() && form.DetailsWindow()->isVisible());
  } else if (outcome == QLatin1String("degree")) {
    QVERIFY(form.DegreeWindow() && form.DegreeWindow()->isVisible());
  } else if (outcome == QLatin1String("picture")) {
    QCOMPARE(QGuiApplication::clipboard()->image().size(), form.Graf->viewport()->size());
  } else if (outcome == QLatin1String("all")) {
    QVERIFY(!form.Graf->IsZoomed());
  } else {
    // The save dialog, with Qt's own texts in Russian.
    QCOMPARE(dialog.Caption, outcome);
    QCOMPARE(dialog.LookIn, QStringLiteral("Перейти к:"));
    QVERIFY2(dialog.Buttons.contains(QStringLiteral("&Сохранить")) &&
                 dialog.Buttons.contains(QStringLiteral("Отмена")),
             qPrintable(dialog.Buttons.join(u'|')));
  }
  // The field keeps its own keys: Ctrl+C still copies its text.
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    field->setText(QStringLiteral("12"));
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
  }
}

// Before the first run the commands that need one are off, and so are their keys.
void WindowKeysTest::chartCommandsNeedARun() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  Focus(form.GetA);
  QTest::keySequence(form.GetA, QKeySequence(QStringLiteral("Ctrl+I")));
  QTest::keySequence(form.GetA, QKeySequence(QStringLiteral("Ctrl+G")));
  QCOMPARE(form.DetailsWindow(), nullptr);
  QCOMPARE(form.DegreeWindow(), nullptr);
}

void WindowKeysTest::chartMenuFromTheKeyboard_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("opens");
  QTest::newRow("Start, Shift+F10")
      << "Start" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
  QTest::newRow("Start, Menu") << "Start" << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
  QTest::newRow("rule option, Shift+F10")
      << "Option" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
  QTest::newRow("Start, F10") << "Start" << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
  // The text fields have context menus of their own.
  QTest::newRow("GetA, Shift+F10") << "GetA" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
  QTest::newRow("Edit1, Menu") << "Edit1" << int(Qt::Key_Menu) << int(Qt::NoModifier) << false;
}

// Opened from the keyboard, away from the pointer, the menu lies at the plot's upper left corner.
void WindowKeysTest::chartMenuFromTheKeyboard() {
  QFETCH(QString, control);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, opens);
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  MakeRun(form);
  PointerAwayFromChart(form);
  QWidget* focused = Control(form, control);
  Focus(focused);
  QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QMenu* menu = form.Graf->ContextMenu();
  QCOMPARE(menu->isVisible(), opens);
  if (!opens) return;
  const QRect plot = form.Graf->chart()->plotArea().toAlignedRect();
  const QPoint corner = form.Graf->viewport()->mapToGlobal(plot.topLeft());
  QVERIFY2((menu->geometry().topLeft() - corner).manhattanLength() <= 2,
           qPrintable(QStringLiteral("menu at %1,%2, plot corner at %3,%4")
                          .arg(menu->x())
                          .arg(menu->y())
                          .arg(corner.x())
                          .arg(corner.y())));
  // Chosen by keys as well: the menu's first enabled entry is "Копировать изображение".
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  QVERIFY(!menu->isVisible());
  QCOMPARE(QGuiApplication::clipboard()->image().size(), form.Graf->viewport()->size());
}

QTEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
