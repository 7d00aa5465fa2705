// The chart's menu: its items in order, which of them a run or a zoom enables, its opening by a
// right click and from the keyboard (with the pointer over the chart, whichever widget has the
// focus), and what each item does: the picture on the clipboard and in a file, both curves as
// msapprox-cli's CSV, the analysis windows asked for. Run once per locale (see
// ErrorDisplayTest.cpp): the CSV is the same under a decimal comma.
#include <functional>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QLineSeries>

#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

enum TItem { kShowAll, kCopyImage, kSaveImage, kSavePoints, kDetails, kDegreeChart };

// The menu's items without its separators, in order.
QList<QAction*> Items(const TGrafChart& chart) {
  QList<QAction*> items;
  for (QAction* action : chart.ContextMenu()->actions())
    if (!action->isSeparator()) items << action;
  return items;
}

void FillChart(TGrafChart& chart) {
  TChartReceiver receiver(chart);
  QVERIFY(Run({-1, 1, 6, 10, 0}, receiver));
  chart.Flush();
  chart.SetValuesAt([](double) { return msapprox::TPointValues{}; });
}

// Runs `answer` on the next modal dialog (a file dialog or a message box) once it is open: the
// first modal widget other than the one active now and other than a save's progress box, looked
// for every 10 ms (a failed save's box comes after the save's wait, which may take a while).
void AnswerNextDialog(QObject* context, std::function<void(QWidget*)> answer) {
  const QPointer<QWidget> before = QApplication::activeModalWidget();
  auto* look = new QTimer(context);
  look->setInterval(10);
  QObject::connect(look, &QTimer::timeout, look, [look, before, answer = std::move(answer)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == before || qobject_cast<QProgressDialog*>(dialog)) return;
    look->stop();
    look->deleteLater();
    answer(dialog);
  });
  look->start();
}

// Chooses `path` in the save dialog.
void ChooseFile(QObject* context, const QString& path) {
  AnswerNextDialog(context, [path](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) return;
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(QFileInfo(path).fileName());
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TMenuForm : public TMainForm {
 public:
  TMenuForm() {
    ShowBox = [](const TMessageBox&) {};
  }
  bool ShowActive() {
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    return QTest::qWaitForWindowActive(this);
  }
  void RunOf(const char* a, const char* b, const char* n, const char* m) {
    GetA->setText(QString::fromLatin1(a));
    GetB->setText(QString::fromLatin1(b));
    GetN->setText(QString::fromLatin1(n));
    GetM->setText(QString::fromLatin1(m));
    ChooseMethod->Item(0)->setChecked(true);
    StartClick();
  }
};

}  // namespace

class ChartMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void itemsInOrder();
  void enabledStates_data();
  void enabledStates();
  void rightClickOpensTheMenuAndEndsADrag();
  void keyboardOpensTheMenuOverTheChart_data();
  void keyboardOpensTheMenuOverTheChart();
  void picturesGoToTheClipboardAndToAFile();
  void pointsAreTheClisCsv();
  void failedSaveShowsItsReason();
  void analysisItemsAskForTheirWindows();
};

void ChartMenuTest::cleanup() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

void ChartMenuTest::itemsInOrder() {
  TGrafChart chart;
  QStringList texts;
  for (const QAction* action : chart.ContextMenu()->actions())
    texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
  QCOMPARE(texts,
           QStringList({"Показать всё", "|", "Копировать изображение", "Сохранить изображение…",
                        "Сохранить точки…", "|", "Подробности…", "Погрешность по степеням…"}));
}

void ChartMenuTest::enabledStates_data() {
  QTest::addColumn<bool>("run");
  QTest::addColumn<bool>("zoomed");
  QTest::newRow("at start") << false << false;
  // The empty chart can be zoomed too.
  QTest::newRow("zoomed before a run") << false << true;
  QTest::newRow("after a run") << true << false;
  QTest::newRow("zoomed after a run") << true << true;
}

void ChartMenuTest::enabledStates() {
  QFETCH(bool, run);
  QFETCH(bool, zoomed);
  TGrafChart chart;
  if (run) FillChart(chart);
  if (zoomed) chart.ZoomTo(0.1, 0.4, 0.1, 0.4);
  QCOMPARE(chart.IsZoomed(), zoomed);
  const QList<QAction*> items = Items(chart);
  QCOMPARE(items[kShowAll]->isEnabled(), zoomed);
  for (int item : {kCopyImage, kSaveImage, kSavePoints, kDetails, kDegreeChart})
    QCOMPARE(items[item]->isEnabled(), run);

  // "Показать всё" shows all points and is disabled again.
  if (zoomed) {
    items[kShowAll]->trigger();
    QVERIFY(!chart.IsZoomed());
    QVERIFY(!items[kShowAll]->isEnabled());
  }
}

// Through the window system, where a right press brings the context menu event.
void ChartMenuTest::rightClickOpensTheMenuAndEndsADrag() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  FillChart(chart);
  chart.ZoomTo(-0.5, 0.5, 0.2, 0.8);
  QTest::mouseClick(chart.windowHandle(), Qt::RightButton, {}, shown.InPlot(0.5, 0.5));
  QTRY_VERIFY(chart.ContextMenu()->isVisible());
  QVERIFY(chart.IsZoomed());
  chart.ContextMenu()->close();

  // A right click while a rectangle is dragged: the drag ends, the menu opens.
  QTest::mousePress(chart.windowHandle(), Qt::LeftButton, {}, shown.InPlot(0.2, 0.2));
  QTest::mouseMove(chart.windowHandle(), shown.InPlot(0.5, 0.5));
  auto* band = chart.viewport()->findChild<QRubberBand*>();
  QVERIFY(band && band->isVisible());
  QTest::mousePress(chart.windowHandle(), Qt::RightButton, Qt::NoModifier, shown.InPlot(0.5, 0.5));
  QTRY_VERIFY(chart.ContextMenu()->isVisible());
  QVERIFY(!band->isVisible());
}

void ChartMenuTest::keyboardOpensTheMenuOverTheChart_data() {
  QTest::addColumn<int>("key");  // 0: the keyboard's context menu event itself
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("overChart");
  QTest::addColumn<bool>("opens");
  QTest::newRow("Menu key") << int(Qt::Key_Menu) << 0 << true << true;
  QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << true;
  QTest::newRow("context menu event") << 0 << 0 << true << true;
  QTest::newRow("F10 alone") << int(Qt::Key_F10) << 0 << true << false;
  QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10)
                                  << int(Qt::ControlModifier | Qt::ShiftModifier) << true << false;
  QTest::newRow("Menu key, pointer elsewhere") << int(Qt::Key_Menu) << 0 << false << false;
  QTest::newRow("context menu event, pointer elsewhere") << 0 << 0 << false << false;
}

// The focus is in GetA; the chart takes none and stays out of the tab order.
void ChartMenuTest::keyboardOpensTheMenuOverTheChart() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, overChart);
  QFETCH(bool, opens);
  TMenuForm form;
  QVERIFY(form.ShowActive());
  form.RunOf("-1", "1", "6", "10");
  form.GetA->setFocus();
  QTRY_VERIFY(form.GetA->hasFocus());
  QWidget* under = overChart ? static_cast<QWidget*>(form.Graf) : form.GetB;
  QCursor::setPos(under->mapToGlobal(under->rect().center()));
  QCOMPARE(QCursor::pos(), under->mapToGlobal(under->rect().center()));

  if (key == 0) {
    const QPoint inField = form.GetA->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inField, form.GetA->mapToGlobal(inField));
    QApplication::sendEvent(form.GetA, &event);
  } else {
    QTest::keyClick(form.GetA, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  }
  QCOMPARE(form.Graf->ContextMenu()->isVisible(), opens);
  if (opens) QCOMPARE(QApplication::activePopupWidget(), form.Graf->ContextMenu());
  QVERIFY(!form.Graf->hasFocus());
  QCOMPARE(form.Graf->focusPolicy(), Qt::NoFocus);
}

void ChartMenuTest::picturesGoToTheClipboardAndToAFile() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  FillChart(chart);
  const QRect plot = PlotAreaInWidget(chart).translated(-chart.viewport()->pos());

  QGuiApplication::clipboard()->clear();
  Items(chart)[kCopyImage]->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  QCOMPARE(copied.size(), chart.viewport()->size());
  QVERIFY(CountColour(copied, plot, kRed) > 300);
  QVERIFY(CountColour(copied, plot, kBlue) > 300);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chart.png"));
  ChooseFile(this, path);
  Items(chart)[kSaveImage]->trigger();
  const QImage saved(path);
  QCOMPARE(saved.size(), chart.viewport()->size());
  QVERIFY(CountColour(saved, plot, kRed) > 300);
  QVERIFY(CountColour(saved, plot, kBlue) > 300);
}

// Every point the window's chart keeps (200,001 of the polynomial, more than its series are
// given), byte for byte what msapprox-cli --csv writes for the same run; a name typed without an
// extension gets ".csv".
void ChartMenuTest::pointsAreTheClisCsv() {
  TMenuForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.RunOf("-1", "1", "6", "2000");
  QCOMPARE(form.Graf->Points(1).size(), 200001);
  QVERIFY(form.Series2->count() < 200001);

  QTemporaryDir folder;
  ChooseFile(this, folder.filePath(QStringLiteral("points")));
  Items(*form.Graf)[kSavePoints]->trigger();
  const QByteArray saved = ReadAll(folder.filePath(QStringLiteral("points.csv")));

  QProcess cli;
  cli.start(QStringLiteral(MSAPPROX_CLI_PATH),
            {"--a=-1", "--b=1", "--degree=6", "--segments=2000", "--rule=trapezoid", "--csv", "-"});
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  const QByteArray expected = cli.readAllStandardOutput();
  QVERIFY(expected.startsWith("curve,x,y\nfunction,-1"));
  QCOMPARE(saved.size(), expected.size());
  QVERIFY(saved == expected);
}

void ChartMenuTest::failedSaveShowsItsReason() {
  TChartWindow shown;
  FillChart(shown.chart);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("points.csv"));
  // The folder goes away after the dialog chose it.
  QString boxText;
  AnswerNextDialog(this, [&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) return;
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("points.csv"));
    folder.remove();
    AnswerNextDialog(this, [&](QWidget* box) {
      if (auto* message = qobject_cast<QMessageBox*>(box)) {
        boxText = message->text();
        message->accept();
      }
    });
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Items(shown.chart)[kSavePoints]->trigger();
  QCOMPARE(boxText, QStringLiteral("Не удалось сохранить файл.\n\n") + path +
                        QStringLiteral("\nПричина: папка для файла не найдена."));
}

void ChartMenuTest::analysisItemsAskForTheirWindows() {
  TGrafChart chart;
  FillChart(chart);
  QSignalSpy details(&chart, &TGrafChart::DetailsRequested);
  QSignalSpy degree(&chart, &TGrafChart::DegreeChartRequested);
  Items(chart)[kDetails]->trigger();
  QCOMPARE(details.count(), 1);
  QCOMPARE(degree.count(), 0);
  Items(chart)[kDegreeChart]->trigger();
  QCOMPARE(details.count(), 1);
  QCOMPARE(degree.count(), 1);
}

int RunChartMenuTests(int argc, char** argv) {
  ChartMenuTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ChartMenuTest.moc"
