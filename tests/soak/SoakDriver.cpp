#include "tests/soak/SoakDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "display/RunDetails.h"
#include "tests/soak/SoakWatch.h"
#include "ui/qt/analysis/DegreeChart.h"
#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

const QString kSaveFailure = QStringLiteral("Не удалось сохранить файл.");

QPoint Centre(const QWidget& widget) {
  return widget.mapToGlobal(widget.rect().center());
}

}  // namespace

TSoakDriver::TSoakDriver(TMainForm& form, TSoakWatch& watch, unsigned seed)
    : form_(form), watch_(watch), random_(seed) {
  fifo_ = folder_.filePath(QStringLiteral("reader-stops.csv"));
  ::mkfifo(QFile::encodeName(fifo_).constData(), 0600);
  answerer_ = new QTimer(&form_);
  answerer_->setInterval(15);
  QObject::connect(answerer_, &QTimer::timeout, &form_, [this] { Answer(); });
  answerer_->start();
}

TSoakDriver::~TSoakDriver() {
  JoinPipeReader();
}

void TSoakDriver::Act() {
  ++actions_;
  const int action = Pick(100);
  if (action < 30) {
    Start();
  } else if (action < 40) {
    EnterInputs();
  } else if (action < 46) {
    Type();
  } else if (action < 52) {
    Paste();
  } else if (action < 58) {
    Spin();
  } else if (action < 68) {
    Zoom();
  } else if (action < 80) {
    MainMenu();
  } else if (action < 84) {
    DegreeMenu();
  } else if (action < 90) {
    Details();
  } else {
    Degree();
  }
  JoinPipeReader();
  Wait(10 + Pick(40));
}

void TSoakDriver::Start() {
  if (Chance(70)) EnterInputs();
  watch_.BeginRun();
  QTest::mouseClick(form_.Start, Qt::LeftButton);
  watch_.EndRun();
  ++runs_;
}

// Mostly inputs that run, sometimes the largest run there is, sometimes what the check refuses or
// what faults.
void TSoakDriver::EnterInputs() {
  if (Chance(5)) {
    form_.GetA->setText(QStringLiteral("-1"));
    form_.GetB->setText(QStringLiteral("1"));
    form_.GetN->setText(QStringLiteral("500"));
    form_.GetM->setText(QStringLiteral("2000"));
    form_.ChooseMethod->Item(1)->setChecked(true);
    return;
  }
  form_.GetA->setText(RandomInterval());
  form_.GetB->setText(Chance(80) ? QString::number(Pick(400) / 100.0 + 0.1) : RandomInterval());
  form_.GetN->setText(RandomCount(Chance(80) ? 60 : 500));
  form_.GetM->setText(RandomCount(Chance(80) ? 200 : 2000));
  if (Chance(90)) form_.ChooseMethod->Item(Pick(2))->setChecked(true);
}

QString TSoakDriver::RandomInterval() {
  static const char* const kTexts[] = {"-1", "0",     "-0.5",   "-2",      "1e-3", "-1e-300",
                                       "x",  "",      "1e4933", "-1e6000", "1,5",  "  -1 ",
                                       "5",  "-1e20", "0x1p-3", "-inf",    "nan",  "1e-4951"};
  if (Chance(5)) return Junk();
  return QString::fromLatin1(kTexts[Pick(std::size(kTexts))]);
}

QString TSoakDriver::RandomCount(int top) {
  static const char* const kTexts[] = {"0", "-3", "501", "2001", "abc", "", "1.5", "99999999999"};
  if (Chance(85)) return QString::number(1 + Pick(top));
  return QString::fromLatin1(kTexts[Pick(std::size(kTexts))]);
}

// Text no user means: random code points, control characters included.
QString TSoakDriver::Junk() {
  QString text;
  const int length = Pick(40);
  for (int i = 0; i < length; ++i) text += QChar(static_cast<char16_t>(1 + Pick(0xD7FF)));
  return text;
}

QLineEdit* TSoakDriver::RandomField() {
  QLineEdit* const fields[] = {form_.GetA, form_.GetB, form_.GetN, form_.GetM, form_.Edit1};
  return fields[Pick(std::size(fields))];
}

void TSoakDriver::Type() {
  QLineEdit* field = RandomField();
  QTest::mouseClick(field, Qt::LeftButton);
  if (Chance(50)) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  static const char kKeys[] = "0123456789-+.,eE xq";
  QString keys;
  for (int i = Pick(12); i > 0; --i) keys += QLatin1Char(kKeys[Pick(sizeof kKeys - 1)]);
  QTest::keyClicks(field, keys);
  if (Chance(20)) QTest::keyClick(field, Qt::Key_Backspace);
  if (Chance(20)) QTest::keyClick(field, Qt::Key_Return);
  if (Chance(30)) QTest::keyClick(field, Qt::Key_Tab);
}

// The clipboard holds what a binary file, a runaway program or a broken encoder would put there.
void TSoakDriver::Paste() {
  auto* data = new QMimeData;
  switch (Pick(4)) {
    case 0: {
      QByteArray bytes(Pick(4096), '\0');
      for (char& byte : bytes) byte = static_cast<char>(Pick(256));
      data->setData(QStringLiteral("text/plain"), bytes);
      break;
    }
    case 1:
      data->setText(QString(1 << 20, QLatin1Char('7')));
      break;
    case 2:
      data->setData(QStringLiteral("text/plain;charset=utf-8"),
                    QByteArray("1\xC3\x28\xFF\xFE-2\xE2\x82"));
      break;
    default:
      data->setText(Junk());
      break;
  }
  QGuiApplication::clipboard()->setMimeData(data);
  QLineEdit* field = RandomField();
  QTest::mouseClick(field, Qt::LeftButton);
  if (Chance(50)) field->selectAll();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void TSoakDriver::Spin() {
  TSpinEdit* spin = Chance(50) ? form_.GetN : form_.GetM;
  if (Chance(50)) {
    QTest::mouseClick(Chance(50) ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
  } else {
    QTest::mouseClick(spin, Qt::LeftButton);
    for (int i = Pick(5); i >= 0; --i)
      QTest::keyClick(spin, Chance(50) ? Qt::Key_Up : Qt::Key_Down);
  }
}

// Drags over the plot, towards the lower right (zoom) or the upper left (all points), zooms by
// value and the pointer readout's moves.
void TSoakDriver::Zoom() {
  TGrafChart& chart = *form_.Graf;
  QWidget* viewport = chart.viewport();
  const QRect area = viewport->rect();
  auto at = [&] { return QPoint(Pick(area.width()), Pick(area.height())); };
  switch (Pick(4)) {
    case 0: {
      const QPoint from = at(), to = at();
      QTest::mousePress(viewport, Qt::LeftButton, {}, from);
      QTest::mouseMove(viewport, (from + to) / 2);
      QTest::mouseMove(viewport, to);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
      break;
    }
    case 1:
      chart.ZoomTo(Pick(200) / 100.0 - 1, Pick(200) / 100.0, Pick(100) / 100.0 - 0.5, 1.2);
      break;
    case 2:
      for (int i = 0; i < 5; ++i) QTest::mouseMove(viewport, at());
      break;
    default:
      chart.ResetZoom();
      break;
  }
}

void TSoakDriver::MainMenu() {
  form_.Graf->OpenContextMenu(Centre(*form_.Graf));
  Wait(10);
  ChooseFrom(*form_.Graf->ContextMenu());
}

void TSoakDriver::DegreeMenu() {
  TDegreeWindow* degree = form_.DegreeWindow();
  if (!degree || !degree->isVisible()) return;
  QMenu menu;
  menu.addActions(degree->Chart()->actions());
  menu.popup(Centre(*degree->Chart()));
  Wait(10);
  ChooseFrom(menu);
}

// An enabled item, or the menu closed without one.
void TSoakDriver::ChooseFrom(QMenu& menu) {
  QList<QAction*> items;
  for (QAction* action : menu.actions())
    if (action->isEnabled() && !action->isSeparator()) items.push_back(action);
  menu.hide();
  if (items.isEmpty() || Chance(15)) return;
  QAction* item = items[Pick(static_cast<int>(items.size()))];
  const bool savesPoints = item->text() == QStringLiteral("Сохранить точки…");
  if (savesPoints && Chance(40)) StartPipeReader();
  item->trigger();
}

void TSoakDriver::Details() {
  if (Chance(50)) {
    form_.ShowDetails();
  } else if (TDetailsWindow* details = form_.DetailsWindow()) {
    if (Chance(30)) {
      QString error;
      details->Save(folder_.filePath(QStringLiteral("run.json")), msapprox::TDetailsFormat::Json,
                    error);
      ++saves_;
    }
    details->close();
  }
}

// A sweep is started often and, at times, cancelled or its window closed while it runs.
void TSoakDriver::Degree() {
  TDegreeWindow* degree = form_.DegreeWindow();
  switch (Pick(3)) {
    case 0:
      form_.ShowDegreeChart();
      break;
    case 1:
      if (degree && degree->isVisible()) degree->SetTopDegree(1 + Pick(500));
      break;
    default:
      if (degree) degree->close();
      break;
  }
  degree = form_.DegreeWindow();
  if (!degree || !degree->Computing() || Chance(50)) return;
  Wait(Pick(400));
  if (!degree->Computing()) return;
  const auto buttons = degree->Progress()->findChildren<QPushButton*>();
  if (Chance(50) && degree->Progress()->isVisible() && !buttons.isEmpty()) {
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    ++sweepsCancelled_;
  } else {
    degree->close();
    ++closedDuringSweep_;
  }
}

void TSoakDriver::Wait(int milliseconds) {
  QTest::qWait(milliseconds);
}

// The answer is given from the event loop, not from the timer that found the window: an answer
// that opens another modal window (Yes to replacing a file, then the save's failure box) would
// otherwise hold up this timer, and so every answer after it.
void TSoakDriver::Answer() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == answering_) return;
  answering_ = modal;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    ++boxes_;
    if (box->text().startsWith(kSaveFailure)) ++failedSaves_;
    QMetaObject::invokeMethod(
        box,
        [box] {
          if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            yes->click();
          } else {
            box->accept();
          }
        },
        Qt::QueuedConnection);
  } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
    ++saves_;
    dialog->selectFile(NextSavePath());
    // QFileDialog's own accept() (protected there), which takes the name from its field.
    QMetaObject::invokeMethod(
        dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
  }
}

QString TSoakDriver::NextSavePath() {
  if (pipeReader_.joinable()) {
    ++pipeSaves_;
    return fifo_;
  }
  static const char* const kNames[] = {"chart.png", "chart.svg", "chart.pdf", "points.csv",
                                       "rows.csv",  "chart",     "points"};
  return folder_.filePath(QString::fromLatin1(kNames[Pick(std::size(kNames))]));
}

// The reader opens without waiting for a writer, takes 100 bytes once some arrive and leaves, as
// `head -c 100 < fifo` does; it gives up once the save has returned without writing (a save that
// was refused before it opened the file). The writer only opens the FIFO while the reader is
// there: the save runs on this thread, which ends the reader only after it.
void TSoakDriver::StartPipeReader() {
  const QByteArray path = QFile::encodeName(fifo_);
  pipeDone_ = false;
  pipeReader_ = std::thread([this, path] {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    pollfd wait{fd, POLLIN, 0};
    char bytes[100];
    std::size_t taken = 0;
    while (taken < sizeof bytes) {
      const int ready = ::poll(&wait, 1, 20);
      if (ready == 0 && pipeDone_) break;
      if (ready <= 0) continue;
      const ssize_t got = ::read(fd, bytes + taken, sizeof bytes - taken);
      if (got == 0 || (got < 0 && errno != EAGAIN)) break;
      if (got > 0) taken += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (taken == 0) ++unreadPipeSaves_;
  });
}

void TSoakDriver::JoinPipeReader() {
  pipeDone_ = true;
  if (pipeReader_.joinable()) pipeReader_.join();
}
