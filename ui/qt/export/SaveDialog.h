#pragma once

#include <optional>
#include <vector>

#include <QString>

class QWidget;

// A file type that a save dialog offers: its extension without the dot ("csv") and the filter text
// the dialog lists ("Таблица CSV (*.csv)").
struct TFileType {
  QString Suffix;
  QString Filter;
};

struct TSaveTarget {
  QString Path;
  // The index of the file type in the list given to the dialog.
  int Type = 0;
};

// The save dialog of the windows: `caption`, the types in the given order, the first one chosen,
// `defaultName` in the folder of the last file saved (the home folder at first; nothing is kept
// after the program ends). The file's extension chooses the type when it is one of the list's; a
// name typed without an extension gets the one of the type chosen in the dialog. An existing
// file is replaced only after the dialog asked. Nothing when the dialog is cancelled.
std::optional<TSaveTarget> AskSaveTarget(QWidget* parent, const QString& caption,
                                         const std::vector<TFileType>& types,
                                         const QString& defaultName);
