/*
 * Clears a line edit's undo history by setting its own text again whenever editing finishes.
 */
#include "ui/qt/common/FieldHistory.h"

#include <QLineEdit>

void DropUndoHistoryWhenEditingEnds(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::editingFinished, field, [field] {
    if (!field->isUndoAvailable() && !field->isRedoAvailable()) return;
    // setText moves the cursor to the end and resets the modified flag, so both are read first.
    const int cursor = field->cursorPosition();
    const bool modified = field->isModified();
    field->setText(field->text());  // setting the text clears the history
    field->setCursorPosition(cursor);
    field->setModified(modified);
  });
}
