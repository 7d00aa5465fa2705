#pragma once

#include <functional>
#include <ostream>

#include <QString>

class QWidget;

// Files that the windows write go through the careful writer (report/OutputFile): a replaced file
// holds the old or the new content, never a part; symbolic links are followed; permissions are
// kept. These are its Qt side: a path as the file dialogs give it, failures as text to show.

// Writes the file at `path` with `write` (which streams the content into the file) and completes
// it. False with `error` set (the path and the reason in Russian: display/MessageBoxes'
// SaveFailureReason) when the file cannot be opened, a write fails or completing it fails; the
// target then stays as it was.
bool WriteSavedFile(const QString& path, const std::function<void(std::ostream&)>& write,
                    QString& error);

// The same for content already in memory.
bool WriteSavedFile(const QString& path, const QByteArray& content, QString& error);

// A failed save, shown to the user: "Не удалось сохранить файл." with the reason, modal to the
// application, returning when dismissed.
void ShowSaveFailure(const QString& error, QWidget* owner);
