#include "ui/qt/export/SavedFile.h"

#include <string_view>

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>

#include "display/MessageBoxes.h"
#include "display/SaveProgress.h"
#include "report/BackgroundWriter.h"
#include "ui/qt/common/ErrorBoxes.h"

namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The box of a save that takes long: modal to the application, so that the windows repaint behind
// it but take no input, with a busy bar and the button that stops the save.
void ShowProgress(QProgressDialog& progress, msapprox::TBackgroundWriter& writer) {
  constexpr msapprox::TSaveProgressCaptions kCaptions = msapprox::kSaveProgressCaptions;
  progress.setObjectName(QStringLiteral("SaveProgress"));
  progress.setLabelText(Text(kCaptions.Text));
  progress.setCancelButtonText(Text(kCaptions.Cancel));
  progress.setRange(0, 0);
  if (const QWidget* owner = progress.parentWidget()) progress.setWindowTitle(owner->windowTitle());
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // The cancel button, Escape and the close button all say canceled.
  QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                   [&writer] { writer.Cancel(); });
  progress.show();
}

// Makes the content with `make` on this thread while the writer's thread writes it out (a thread
// of its own, not Qt's pool, which a degree sweep may fill), then runs a local event loop until
// the file is complete: a FIFO whose reader is slow leaves the windows painting. For the first
// DelayMs the loop holds back the user's input, as a save on this thread did, so that a save that
// is done by then looks and behaves as before; after it the progress box appears. True when
// written; false with `failure` set, its code ECANCELED when the user stopped the save.
bool WriteInBackground(const QString& path, const std::function<void(std::ostream&)>& make,
                       msapprox::TWriteFailure& failure) {
  QEventLoop loop;
  // The writer takes the name in the file system's own encoding.
  msapprox::TBackgroundWriter writer(QFile::encodeName(path).toStdString(), [&loop] {
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  make(writer.Stream());
  writer.Close();

  QTimer delay;
  delay.setSingleShot(true);
  QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
  delay.start(msapprox::kSaveProgressCaptions.DelayMs);
  if (!writer.Done()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!writer.Done()) {
    QProgressDialog progress(QApplication::activeWindow());
    ShowProgress(progress, writer);
    if (!writer.Done()) loop.exec();
  }
  return writer.Wait(failure);
}

// The save of content in memory, with the failure in the window's words.
bool Save(const QString& path, const std::function<void(std::ostream&)>& make, QString& error) {
  msapprox::TWriteFailure failure;
  if (WriteInBackground(path, make, failure)) return true;
  if (failure.Code == std::errc::operation_canceled) {
    error.clear();
    return false;
  }
  // The window's own words; the path as the dialog gave it.
  failure.Path = path.toStdString();
  error = QString::fromStdString(msapprox::SaveFailureReason(failure));
  return false;
}

}  // namespace

bool WriteSavedFile(const QString& path, const std::function<void(std::ostream&)>& write,
                    QString& error) {
  return Save(path, write, error);
}

bool WriteSavedFile(const QString& path, const QByteArray& content, QString& error) {
  return Save(
      path,
      [&content](std::ostream& out) {
        out.write(content.constData(), static_cast<std::streamsize>(content.size()));
      },
      error);
}

void ShowSaveFailure(const QString& error, QWidget* owner) {
  if (error.isEmpty()) return;  // the user stopped the save
  ShowMessageBox(QtMessageBox(msapprox::SaveFailureBox(error.toStdString())), owner);
}
