// What long use brings to the window, and what it must survive answering and with its last good
// picture: saves into FIFOs whose reader leaves early (in this process with the window program's
// settings, and the program itself with --save-image), that nobody reads, whose reader is slow,
// and a slow save cancelled; pastes of binary data, of a megabyte of digits and of invalid UTF-8
// into the fields, and the degree window closed while its sweep runs.
#include <cerrno>
#include <chrono>
#include <functional>
#include <sstream>
#include <system_error>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "display/CurvePointsCsv.h"
#include "tests/ui/qt/mainform/FifoSaves.h"
#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/common/ProcessSettings.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// The system's words for a write into a pipe that has no reader.
QString BrokenPipeReason() {
  return QString::fromLocal8Bit(std::generic_category().message(EPIPE));
}

// Answers the modal windows that open while it lives: the save dialog with `path`, Yes to
// replacing the file there, and OK to every other box, whose text it keeps.
class TDialogAnswers : public QObject {
 public:
  explicit TDialogAnswers(QString path) : path_(std::move(path)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start(10);
  }
  QStringList Texts;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == answered_) return;
    answered_ = modal;
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(path_);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      if (!yes) Texts << box->text();
      QMetaObject::invokeMethod(yes ? static_cast<QObject*>(yes) : box, yes ? "click" : "accept",
                                Qt::QueuedConnection);
    }
  }
  QString path_;
  QTimer timer_;
  QPointer<QWidget> answered_;
};

void Enter(TMainForm& form, const QString& a, const QString& b, int n, int m, int rule) {
  form.GetA->setText(a);
  form.GetB->setText(b);
  form.GetN->setText(QString::number(n));
  form.GetM->setText(QString::number(m));
  form.ChooseMethod->Item(rule)->setChecked(true);
}

QAction* MenuItem(TGrafChart& chart, const QString& text) {
  for (QAction* action : chart.ContextMenu()->actions())
    if (action->text() == text) return action;
  return nullptr;
}

// A shown window with a run on its chart (a = -1, b = 1, N = 6, `m` segments, `rule`) and a FIFO
// "points.csv" in a folder of its own, for "Сохранить точки…" into it.
struct TFifoSave {
  TFifoSave(int m, int rule) : fifo(MakeFifo(folder, QStringLiteral("points.csv"))) {
    shown = form.ShowActive();
    Enter(form, QStringLiteral("-1"), QStringLiteral("1"), 6, m, rule);
    form.StartClick();
  }
  bool Ready() const { return shown && !fifo.isEmpty(); }
  // The save, its dialog given the FIFO; the texts of the boxes it showed.
  QStringList SavePoints() {
    TDialogAnswers answers(fifo);
    MenuItem(*form.Graf, QStringLiteral("Сохранить точки…"))->trigger();
    return answers.Texts;
  }
  // The failure box's text for the FIFO and `reason`.
  QString Failure(const QString& reason) const {
    return QStringLiteral("Не удалось сохранить файл.\n\n") + fifo + QStringLiteral("\nПричина: ") +
           reason;
  }

  QTemporaryDir folder;
  QString fifo;
  TRecordingForm form;
  bool shown = false;
};

}  // namespace

class LongUseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void savedPointsMeetAReaderThatLeaves();
  void savedPointsMeetNoReader();
  void savedPointsReachASlowReader();
  void slowSaveCancelled();
  void pictureProgramMeetsAReaderThatLeaves();
  void pastedContent_data();
  void pastedContent();
  void degreeWindowClosedDuringItsSweep();
};

void LongUseTest::initTestCase() {
  UseWindowProcessSettings();
}

// 200102 points are some megabytes of text, far more than a pipe holds: the write meets the
// closed pipe. Without the window program's settings this ends the test program by SIGPIPE.
void LongUseTest::savedPointsMeetAReaderThatLeaves() {
  TFifoSave save(2000, 0);
  QVERIFY(save.Ready());
  TRecordingForm& form = save.form;
  const std::vector<msapprox::TPlotPoint> shown = form.Graf->Points(1);
  QCOMPARE(shown.size(), 200001);

  TFifoReader reader(save.fifo, 100, std::chrono::milliseconds(0), 100, true);
  QVERIFY(reader.IsOpen());
  const QStringList boxes = save.SavePoints();
  const QByteArray taken = reader.Taken();
  QCOMPARE(taken.size(), 100);
  QVERIFY(taken.startsWith("curve,x,y\nfunction,"));
  // The box names the path, then the broken pipe in Russian.
  QCOMPARE(boxes, QStringList{save.Failure(QStringLiteral("получатель закрыл канал."))});

  // The window goes on with its picture, and runs again.
  QCOMPARE(form.Graf->Points(1), shown);
  Enter(form, QStringLiteral("-1"), QStringLiteral("1"), 6, 10, 1);
  form.StartClick();
  QCOMPARE(form.Graf->Points(1).size(), 1001);
}

// A FIFO that no program reads: the box says so at once, with no progress box; the guard against
// a window that waits for a reader is the test's timeout.
void LongUseTest::savedPointsMeetNoReader() {
  TFifoSave save(10, 0);
  QVERIFY(save.Ready());
  TSaveWatch watch(false);
  QCOMPARE(save.SavePoints(), QStringList{save.Failure(QStringLiteral("канал никто не читает."))});
  QVERIFY(!watch.SawProgress);
}

// The points of 20,102 rows (some 800 kB) to a reader that takes 16 KiB every 20 ms, about a
// second: the timer on the window's thread goes on ticking, the progress box appears, and the
// reader gets the file byte for byte.
void LongUseTest::savedPointsReachASlowReader() {
  TFifoSave save(200, 1);
  QVERIFY(save.Ready());
  std::ostringstream expected;
  msapprox::WriteCurvePoints(expected, save.form.Graf->Points(0), save.form.Graf->Points(1));

  TFifoReader reader(save.fifo, 16 << 10, std::chrono::milliseconds(20), 1 << 30, false);
  QVERIFY(reader.IsOpen());
  TSaveWatch watch(false);
  QCOMPARE(save.SavePoints(), QStringList());
  QVERIFY(watch.SawProgress);
  QVERIFY2(watch.Ticks >= 10, qPrintable(QString::number(watch.Ticks)));
  const QByteArray taken = reader.Taken();
  QCOMPARE(taken.count('\n'), 1 + 101 + 20001);
  QCOMPARE(taken.size(), qsizetype(expected.view().size()));
  QVERIFY(taken == QByteArray::fromStdString(expected.str()));
  QVERIFY(!ShownSaveProgress());
}

// The heaviest points to a reader that takes 16 KiB and then reads no more: the progress box's
// cancel ends the save without a failure box, and the window goes on.
void LongUseTest::slowSaveCancelled() {
  TFifoSave save(2000, 0);
  QVERIFY(save.Ready());
  TRecordingForm& form = save.form;
  const std::vector<msapprox::TPlotPoint> shown = form.Graf->Points(1);

  TFifoReader reader(save.fifo, 16 << 10, std::chrono::milliseconds(0), 16 << 10, false);
  QVERIFY(reader.IsOpen());
  TSaveWatch watch(true);
  QCOMPARE(save.SavePoints(), QStringList());
  QVERIFY(watch.SawProgress);
  QVERIFY(!ShownSaveProgress());

  QCOMPARE(form.Graf->Points(1), shown);
  Enter(form, QStringLiteral("-1"), QStringLiteral("1"), 6, 10, 1);
  form.StartClick();
  QCOMPARE(form.Graf->Points(1).size(), 1001);
}

// The program itself: --save-image into a FIFO whose reader leaves reports the failure and ends
// with the status of a picture that cannot be written.
void LongUseTest::pictureProgramMeetsAReaderThatLeaves() {
  QTemporaryDir folder;
  const QString fifo = MakeFifo(folder, QStringLiteral("chart.svg"));
  QVERIFY(!fifo.isEmpty());
  TLeavingReader reader(fifo);
  QProcess program;
  program.start(QStringLiteral(MSAPPROX_PROGRAM_PATH),
                {QStringLiteral("--save-image"), fifo, QStringLiteral("--a=-1"),
                 QStringLiteral("--b=1"), QStringLiteral("--degree=6"),
                 QStringLiteral("--segments=2000"), QStringLiteral("--rule=simpson")});
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(reader.Taken().left(5), QByteArray("<?xml"));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 2);
  QVERIFY2(QString::fromLocal8Bit(program.readAllStandardError())
               .contains(QStringLiteral("msapprox: cannot write ") + fifo + QStringLiteral(": ") +
                         BrokenPipeReason()),
           "the failure and its reason on stderr");
}

// Each paste replaces the field's text; the Start after it is refused as that text asks, and the
// chart keeps the run before. A line edit holds at most 32767 characters, so the megabyte of
// digits in GetA is a number far beyond the extended range.
void LongUseTest::pastedContent_data() {
  QTest::addColumn<int>("field");  // 0 GetA, 1 GetB, 2 GetN, 3 GetM
  QTest::addColumn<QByteArray>("mimeType");
  QTest::addColumn<QByteArray>("content");
  // The box the Start shows; none for a degree or segment count that cannot be used.
  QTest::addColumn<QString>("box");
  const QByteArray plain("text/plain");
  const QByteArray binary("\x00\x01\x7f\xff\xfe\x80\x1b[2J-1\x00", 14);
  const QByteArray digits(1 << 20, '7');
  const QString inputError = QStringLiteral("Ошибка ввода данных");
  QTest::newRow("binary into a") << 0 << plain << binary << inputError;
  QTest::newRow("invalid UTF-8 into b") << 1 << QByteArray("text/plain;charset=utf-8")
                                        << QByteArray("1\xC3\x28\xE2\x82") << inputError;
  QTest::newRow("a megabyte of digits into a")
      << 0 << plain << digits << QStringLiteral("Floating point overflow.");
  QTest::newRow("a megabyte of digits into N") << 2 << plain << digits << QString();
  QTest::newRow("binary into m") << 3 << plain << binary << QString();
}

void LongUseTest::pastedContent() {
  QFETCH(int, field);
  QFETCH(QByteArray, mimeType);
  QFETCH(QByteArray, content);
  QFETCH(QString, box);
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  Enter(form, QStringLiteral("-1"), QStringLiteral("1"), 6, 10, 0);
  form.StartClick();
  const std::vector<msapprox::TPlotPoint> function = form.Graf->Points(0),
                                          approximation = form.Graf->Points(1);
  const QString error = form.Edit1->text();
  QCOMPARE(approximation.size(), 1001);

  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(mimeType), content);
  QGuiApplication::clipboard()->setMimeData(data);
  QLineEdit* const fields[] = {form.GetA, form.GetB, form.GetN, form.GetM};
  QTest::mouseClick(fields[field], Qt::LeftButton);
  fields[field]->selectAll();
  QTest::keyClick(fields[field], Qt::Key_V, Qt::ControlModifier);
  QVERIFY(fields[field]->text() != QStringLiteral("-1"));
  const int clears = form.Clears;
  QTest::mouseClick(form.Start, Qt::LeftButton);

  QCOMPARE(form.Boxes.size(), box.isEmpty() ? std::size_t{0} : std::size_t{1});
  if (!box.isEmpty()) QCOMPARE(form.Boxes.front().Text, box);
  QCOMPARE(form.Clears, clears);
  QCOMPARE(form.Graf->Points(0), function);
  QCOMPARE(form.Graf->Points(1), approximation);
  QCOMPARE(form.Edit1->text(), error);
}

// Closing the degree window while its sweep runs (the top degree just changed, so one sweep is
// being superseded and another waits) leaves the main window answering: a Start at once draws its
// run, the abandoned sweeps' end changes nothing there, and the degree window opened again shows
// the rows of the new run.
void LongUseTest::degreeWindowClosedDuringItsSweep() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  Enter(form, QStringLiteral("-1"), QStringLiteral("1"), 40, 2000, 1);
  form.StartClick();
  form.ShowDegreeChart();
  TDegreeWindow* degree = form.DegreeWindow();
  degree->SetTopDegree(500);
  QVERIFY(degree->Computing());
  degree->close();

  Enter(form, QStringLiteral("-0.5"), QStringLiteral("2"), 5, 10, 0);
  form.StartClick();
  const std::vector<msapprox::TPlotPoint> shown = form.Graf->Points(1);
  QCOMPARE(shown.size(), 1001);
  // The sweeps run on Qt's global thread pool.
  QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
  QCoreApplication::processEvents();
  QCOMPARE(form.Graf->Points(1), shown);

  form.ShowDegreeChart();
  QTRY_VERIFY_WITH_TIMEOUT(!degree->Computing(), 60000);
  QCOMPARE(degree->Rows().size(), std::size_t{500});
  QVERIFY(
      degree->StatusText().contains(QStringLiteral("; m = 10; метод трапеций; степени 1…500.")));
}

QTEST_MAIN(LongUseTest)
#include "LongUseTest.moc"
