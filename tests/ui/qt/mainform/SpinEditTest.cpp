// The editing rules of the degree and segment spin edits GetN and GetM, as key sequences and
// clicks in the window and the texts they leave.
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// Plays one action on the field: "set:T" puts text T in place as if it were there already,
// "type:T" types T key by key, "char:C" types a character C of a national keyboard layout,
// "key:Up|Down|Return|Enter|Backspace", "paste:T" pastes T with the clipboard shortcut,
// "button:up|down" clicks a small button, "leave" tabs out of the field.
void Play(TSpinEdit* field, const QString& action) {
  const QString verb = action.section(QLatin1Char(':'), 0, 0);
  const QString argument = action.section(QLatin1Char(':'), 1);
  if (verb == QLatin1String("set")) {
    field->setText(argument);
  } else if (verb == QLatin1String("type")) {
    QTest::keyClicks(field, argument);
  } else if (verb == QLatin1String("char")) {
    // A character without a key of the test keyboard: the event a layout with that letter sends.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, argument);
    QApplication::sendEvent(field, &press);
  } else if (verb == QLatin1String("key")) {
    static const QHash<QString, Qt::Key> keys = {{"Up", Qt::Key_Up},
                                                 {"Down", Qt::Key_Down},
                                                 {"Return", Qt::Key_Return},
                                                 {"Enter", Qt::Key_Enter},
                                                 {"Backspace", Qt::Key_Backspace}};
    QTest::keyClick(field, keys.value(argument));
  } else if (verb == QLatin1String("paste")) {
    QGuiApplication::clipboard()->setText(argument);
    QTest::keySequence(field, QKeySequence::Paste);
  } else if (verb == QLatin1String("button")) {
    QToolButton* button = argument == QLatin1String("up") ? field->UpButton() : field->DownButton();
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (verb == QLatin1String("leave")) {
    QTest::keyClick(field, Qt::Key_Tab);
  } else {
    QFAIL(qPrintable("unknown action " + action));
  }
}

}  // namespace

class SpinEditTest : public QObject {
  Q_OBJECT

 private slots:
  void editingRules_data();
  void editingRules();
  void keyboardEntrySelectsWholeText();
  void buttonPressMovesFocusIntoField();
  void heldButtonRepeats();
  void releaseOffTheButtonDoesNotStep();
  void separatorFollowsLocale();
  void otherWindowTakingFocusCorrectsNothing();
};

void SpinEditTest::editingRules_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("refusals");

  auto row = [](const char* tag, const char* field, QStringList actions, const char* text,
                int refusals = 0) {
    QTest::newRow(tag) << QString::fromLatin1(field) << actions << QString::fromUtf8(text)
                       << refusals;
  };
  // Each rule through the keys, the buttons and the focus; the rules themselves, on texts, are
  // display/SpinText's and tested there.
  // Typing.
  row("letters and blanks refused", "GetN", {"set:", "type:1a2 b"}, "12", 3);
  row("Cyrillic letter refused", "GetN", {"set:", "type:4", "char:ж"}, "4", 1);
  row("Enter refused", "GetN", {"set:7", "key:Return", "key:Enter"}, "7", 2);
  row("Backspace edits", "GetN", {"set:123", "key:Backspace"}, "12");
  row("paste unfiltered", "GetN", {"set:", "paste:x1 y"}, "x1 y");
  // Stepping: the Up and Down keys and the buttons.
  row("up from empty", "GetN", {"set:", "key:Up"}, "2");
  row("down from empty", "GetN", {"set:", "key:Down"}, "1");
  row("up button from empty", "GetN", {"set:", "button:up"}, "2");
  row("down button", "GetN", {"set:5", "button:down"}, "4");
  row("segments up to the maximum", "GetM", {"set:1999", "key:Up", "key:Up"}, "2000");
  // Leaving the field with Tab: a converting text outside the range becomes the nearest bound,
  // any other text stays as typed.
  row("leaving with 600", "GetN", {"set:600", "leave"}, "500");
  row("leaving segments with 3000", "GetM", {"set:3000", "leave"}, "2000");
  row("leaving keeps a blank and plus", "GetN", {"set: +7", "leave"}, " +7");
  row("typed then left", "GetN", {"set:", "type:700", "leave"}, "500");
}

void SpinEditTest::editingRules() {
  QFETCH(QString, field);
  QFETCH(QStringList, actions);
  QFETCH(QString, text);
  QFETCH(int, refusals);

  TRecordingForm form;
  form.SetDecimalSeparator(".");
  QVERIFY(form.ShowActive());
  auto* spin = form.findChild<TSpinEdit*>(field);
  QVERIFY(spin);
  int refused = 0;
  spin->Refuse = [&refused] { ++refused; };
  spin->setFocus(Qt::OtherFocusReason);
  for (const QString& action : actions) Play(spin, action);
  QCOMPARE(spin->text(), text);
  QCOMPARE(refused, refusals);
}

void SpinEditTest::keyboardEntrySelectsWholeText() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  form.GetN->setText("123");
  form.GetB->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form.GetB, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.GetN);
  QCOMPARE(form.GetN->selectedText(), QStringLiteral("123"));
  QTest::keyClicks(form.GetN, "4");
  QCOMPARE(form.GetN->text(), QStringLiteral("4"));

  // Entering with the mouse puts the cursor where the click was and selects nothing.
  form.GetM->setText("77");
  QTest::mouseClick(form.GetM, Qt::LeftButton, {}, QPoint(10, form.GetM->height() / 2));
  QCOMPARE(QApplication::focusWidget(), form.GetM);
  QVERIFY(form.GetM->selectedText().isEmpty());
}

void SpinEditTest::buttonPressMovesFocusIntoField() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  form.GetN->setText("600");
  form.GetN->setFocus(Qt::OtherFocusReason);
  // The press moves the focus first, so GetN has been left (and corrected) before GetM steps.
  QTest::mousePress(form.GetM->UpButton(), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form.GetM);
  QCOMPARE(form.GetN->text(), QStringLiteral("500"));
  QCOMPARE(form.GetM->text(), QStringLiteral("1"));
  QTest::mouseRelease(form.GetM->UpButton(), Qt::LeftButton);
  QCOMPARE(form.GetM->text(), QStringLiteral("2"));
}

// Held down, a button steps after 400 ms and then every 100 ms, and once more on its release;
// the bounds leave room for a slow machine.
void SpinEditTest::heldButtonRepeats() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  QToolButton* up = form.GetM->UpButton();
  QTest::mousePress(up, Qt::LeftButton);
  QTest::qWait(1000);
  QTest::mouseRelease(up, Qt::LeftButton);
  const int steps = form.GetM->text().toInt() - 1;
  QVERIFY2(steps >= 3 && steps <= 15, qPrintable(form.GetM->text()));
  QTest::qWait(300);
  QCOMPARE(form.GetM->text().toInt(), steps + 1);
}

void SpinEditTest::releaseOffTheButtonDoesNotStep() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  QToolButton* down = form.GetN->DownButton();
  form.GetN->setText("5");
  QTest::mousePress(down, Qt::LeftButton);
  QTest::mouseRelease(down, Qt::LeftButton, {}, QPoint(down->width() + 40, down->height() + 40));
  QCOMPARE(form.GetN->text(), QStringLiteral("5"));
}

void SpinEditTest::separatorFollowsLocale() {
  TRecordingForm form;
  form.SetDecimalSeparator(",");
  QVERIFY(form.ShowActive());
  int refused = 0;
  form.GetM->Refuse = [&refused] { ++refused; };
  form.GetM->setText("");
  form.GetM->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(form.GetM, "1,2.3");
  QCOMPARE(form.GetM->text(), QStringLiteral("1,23"));
  QCOMPARE(refused, 1);
}

void SpinEditTest::otherWindowTakingFocusCorrectsNothing() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  form.GetN->setText("600");
  form.GetN->setFocus(Qt::OtherFocusReason);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(form.GetN, &away);
  QCOMPARE(form.GetN->text(), QStringLiteral("600"));
}

QTEST_MAIN(SpinEditTest)
#include "SpinEditTest.moc"
