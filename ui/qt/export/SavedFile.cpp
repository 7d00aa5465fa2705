#include "ui/qt/export/SavedFile.h"

#include <QByteArray>
#include <QFile>

#include "display/MessageBoxes.h"
#include "report/OutputFile.h"
#include "ui/qt/common/ErrorBoxes.h"

bool WriteSavedFile(const QString& path, const std::function<void(std::ostream&)>& write,
                    QString& error) {
  // The writer takes the name in the file system's own encoding.
  const QByteArray name = QFile::encodeName(path);
  msapprox::TWriteFailure failure;
  const auto file = msapprox::TOutputFile::Open(name.toStdString(), failure);
  if (file) {
    write(file->Stream());
    if (file->Commit(failure)) return true;
  }
  // The window's own words; the path as the dialog gave it.
  failure.Path = path.toStdString();
  error = QString::fromStdString(msapprox::SaveFailureReason(failure));
  return false;
}

bool WriteSavedFile(const QString& path, const QByteArray& content, QString& error) {
  return WriteSavedFile(
      path,
      [&content](std::ostream& out) {
        out.write(content.constData(), static_cast<std::streamsize>(content.size()));
      },
      error);
}

void ShowSaveFailure(const QString& error, QWidget* owner) {
  ShowMessageBox(QtMessageBox(msapprox::SaveFailureBox(error.toStdString())), owner);
}
