#pragma once

#include <functional>
#include <ostream>

#include <QString>

class QWidget;

// Files that the windows write go through the careful writer (report/OutputFile): a replaced file
// holds the old or the new content, never a part; symbolic links are followed; permissions are
// kept. These are its Qt side: a path as the file dialogs give it, failures as text to show.

// Writes the file at `path` with `write` (which streams the content into memory, on this
// thread), then writes it out and completes it on a thread of its own. False with `error` set (the
// path and the reason in Russian: display/MessageBoxes' SaveFailureReason) when the file cannot be
// opened, a write fails or completing it fails; the target then stays as it was. A FIFO that
// nobody reads fails at once. A save that takes longer than 0.2 s (a slow reader, a slow disk)
// shows a progress box modal to the application, whose cancel stops it: false with `error`
// empty, the target as it was (a FIFO keeps what its reader got); behind it the windows repaint
// and take no input. Until then this thread waits, as a save on it always did.
bool WriteSavedFile(const QString& path, const std::function<void(std::ostream&)>& write,
                    QString& error);

// The same for content already in memory.
bool WriteSavedFile(const QString& path, const QByteArray& content, QString& error);

// A failed save, shown to the user: "Не удалось сохранить файл." with the reason, modal to the
// application, returning when dismissed. Nothing for an empty `error`, a save that the user
// stopped.
void ShowSaveFailure(const QString& error, QWidget* owner);
