#include "ui/qt/export/SavedFile.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>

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
// of its own, not Qt's pool, which a degree sweep may fill), then waits for the file. For the
// first DelayMs this thread simply waits, as a save on it did: a save done by then looks and
// behaves as before, no event of the window's is handled in between. After it a progress box
// appears and a local event loop runs until the file is complete, so that a FIFO whose reader is
// slow leaves the windows painting. True when written; false with `failure` set, its code
// ECANCELED when the user stopped the save.
bool WriteInBackground(const QString& path, const std::function<void(std::ostream&)>& make,
                       msapprox::TWriteFailure& failure) {
  QEventLoop loop;
  std::mutex mutex;
  std::condition_variable finished;
  // The writer's last call: wakes this thread's wait, or its event loop once that runs.
  msapprox::TBackgroundWriter writer(
      QFile::encodeName(path).toStdString(), [&loop, &mutex, &finished] {
        { const std::lock_guard lock(mutex); }
        finished.notify_all();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      });
  make(writer.Stream());
  writer.Close();
  {
    std::unique_lock lock(mutex);
    finished.wait_for(lock, std::chrono::milliseconds(msapprox::kSaveProgressCaptions.DelayMs),
                      [&writer] { return writer.Done(); });
  }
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
