#pragma once

// FIFOs for the window's saves and their readers (a program that takes 100 bytes and leaves, and a
// reader in the test's own process that is there before the save opens the FIFO), and a watch on
// the window's thread while a save runs.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

// A reader as `head -c 100 < fifo`: it takes the first 100 bytes and leaves. A program of its
// own, for a writer that waits for its reader.
struct TLeavingReader {
  explicit TLeavingReader(const QString& fifo) {
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("head -c 100 < \"$0\""), fifo});
  }
  QByteArray Taken() {
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
  }
  QProcess process;
};

// A reader in this process that is there before the window opens the FIFO (the window does not
// wait for one): it takes at most `piece` bytes, pauses for `pause`, and so on until it has
// `limit` bytes or the writer has closed its end. At `limit` it leaves when `leave` is set, and
// otherwise stops reading and holds the FIFO open until it is destroyed.
class TFifoReader {
 public:
  TFifoReader(const QString& fifo, int piece, std::chrono::milliseconds pause, qsizetype limit,
              bool leave)
      : descriptor_(
            ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    thread_ = std::thread([=, this] { Read(piece, pause, limit, leave); });
  }
  ~TFifoReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  bool IsOpen() const { return descriptor_ >= 0; }
  // What it got, once it has left or the writer has closed its end.
  QByteArray Taken() {
    thread_.join();
    return taken_;
  }

 private:
  void Read(int piece, std::chrono::milliseconds pause, qsizetype limit, bool leave) {
    QByteArray buffer(piece, '\0');
    pollfd wait{descriptor_, POLLIN, 0};
    while (!stop_) {
      if (taken_.size() >= limit) {
        if (leave) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      if (::poll(&wait, 1, 20) <= 0) continue;
      const ssize_t got =
          ::read(descriptor_, buffer.data(), std::min<qsizetype>(piece, limit - taken_.size()));
      if (got == 0) return;  // the writer is done
      if (got > 0) taken_.append(buffer.constData(), got);
      std::this_thread::sleep_for(pause);
    }
    if (leave) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }

  int descriptor_;
  std::atomic<bool> stop_{false};
  QByteArray taken_;
  std::thread thread_;
};

// The save's progress box, once it is shown.
inline QProgressDialog* ShownSaveProgress() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* progress = qobject_cast<QProgressDialog*>(widget);
    if (progress && progress->objectName() == QStringLiteral("SaveProgress") &&
        progress->isVisible())
      return progress;
  }
  return nullptr;
}

// While a save runs: ticks of a timer on the window's thread, and whether the progress box was
// seen; `cancel` clicks its cancel button when it is.
class TSaveWatch : public QObject {
 public:
  explicit TSaveWatch(bool cancel) {
    connect(&timer_, &QTimer::timeout, this, [this, cancel] {
      ++Ticks;
      QProgressDialog* progress = ShownSaveProgress();
      if (!progress || SawProgress) return;
      SawProgress = true;
      if (cancel) {
        auto* button = progress->findChild<QPushButton*>();
        if (button) QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
      }
    });
    timer_.start(20);
  }
  int Ticks = 0;
  bool SawProgress = false;

 private:
  QTimer timer_;
};

inline QString MakeFifo(const QTemporaryDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}
