// The window's input fields drop their undo history when editing ends, and keep their text,
// cursor and modified state; within one stretch of editing, undo still works.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/qt/mainform/MainFormFixture.h"

class FieldHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void EndOfEditingDropsTheHistory_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("byReturn");
    // Return in a spin edit is refused, not an end of its editing.
    for (const char* name : {"GetA", "GetB", "Edit1"})
      QTest::addRow("%s, Return", name) << QString::fromLatin1(name) << true;
    for (const char* name : {"GetA", "GetB", "GetN", "GetM", "Edit1"})
      QTest::addRow("%s, focus left", name) << QString::fromLatin1(name) << false;
  }

  void EndOfEditingDropsTheHistory() {
    QFETCH(QString, field);
    QFETCH(bool, byReturn);
    TRecordingForm form;
    QVERIFY(form.ShowActive());
    auto* edit = form.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keySequence(edit, QKeySequence::Paste);
    QTest::keyClick(edit, Qt::Key_Left);
    QVERIFY(edit->isUndoAvailable());
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    if (byReturn) {
      QTest::keyClick(edit, Qt::Key_Return);
    } else {
      form.Start->setFocus();
      QTRY_VERIFY(!edit->hasFocus());
    }
    QVERIFY(!edit->isUndoAvailable());
    QCOMPARE(edit->text(), text);
    if (byReturn) QCOMPARE(edit->cursorPosition(), cursor);
    QVERIFY(edit->isModified());
  }

  void UndoWorksWhileEditing() {
    TRecordingForm form;
    QVERIFY(form.ShowActive());
    form.GetA->setFocus();
    form.GetA->selectAll();
    QTest::keyClicks(form.GetA, QStringLiteral("0.5"));
    QTest::keySequence(form.GetA, QKeySequence::Undo);
    QVERIFY(form.GetA->text() != QStringLiteral("0.5"));
  }
};

QTEST_MAIN(FieldHistoryTest)
#include "FieldHistoryTest.moc"
