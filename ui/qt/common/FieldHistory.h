#pragma once

class QLineEdit;

// A line edit keeps every character typed, pasted or deleted as one step of its undo history
// until its text is set anew: a paste over a selected field of 32767 characters adds some 65,000
// steps (about 1.5 MB), and an hour of such pastes grew the window by megabytes a minute. The
// field's history is dropped when editing ends (Return, or the focus leaving a changed field);
// text, cursor and modified state stay as they are, so that only undo across that end is lost.
void DropUndoHistoryWhenEditingEnds(QLineEdit* field);
