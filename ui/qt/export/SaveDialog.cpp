/*
 * Runs a save dialog and turns its answer into a path and an index into the caller's type list.
 * The path's extension decides the index first, the chosen filter second. The last folder carries
 * over between calls in a function-local static.
 */
#include "ui/qt/export/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// The folder of the last saved file, for the next dialog; kept for the program's life only.
QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

std::optional<TSaveTarget> AskSaveTarget(QWidget* parent, const QString& caption,
                                         const std::vector<TFileType>& types,
                                         const QString& defaultName) {
  if (types.empty()) return std::nullopt;
  QFileDialog dialog(parent, caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TFileType& type : types) filters << type.Filter;
  dialog.setNameFilters(filters);
  // Covers the first type, which is in force before the user picks any filter.
  dialog.setDefaultSuffix(types.front().Suffix);
  // The type chosen in the dialog gives its extension to a name typed without one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &types](const QString& filter) {
                     for (const TFileType& type : types) {
                       if (filter == type.Filter) dialog.setDefaultSuffix(type.Suffix);
                     }
                   });
  dialog.setDirectory(LastFolder().isEmpty() ? QDir::homePath() : LastFolder());
  dialog.selectFile(defaultName);
  // Cancelling returns before LastFolder() changes, so only an accepted dialog moves the starting
  // folder.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;

  TSaveTarget target;
  target.Path = dialog.selectedFiles().constFirst();
  LastFolder() = QFileInfo(target.Path).absolutePath();
  const QString suffix = QFileInfo(target.Path).suffix();
  const QString filter = dialog.selectedNameFilter();
  bool bySuffix = false;
  // With types png, svg and pdf, "plot.SVG" gives Type 1 even when the PDF filter is chosen.
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (suffix.compare(types[i].Suffix, Qt::CaseInsensitive) == 0) {
      target.Type = static_cast<int>(i);
      bySuffix = true;
    }
  }
  // Runs only when no extension matched: "plot.dat" under the PDF filter gives Type 2 and keeps
  // its name. If no filter matches either, Type stays 0.
  for (std::size_t i = 0; i < types.size() && !bySuffix; ++i) {
    if (filter == types[i].Filter) target.Type = static_cast<int>(i);
  }
  return target;
}
