// The analysis windows on a real X server: a window program of its own that makes a run in the
// main window and opens both windows through its public operations (the real program opens them
// from the chart's menu), waits for the error against the degree and takes each window's picture
// from the display. AnalysisWindows <work dir> [top degree] writes details.png and degree.png
// there; AnalysisWindows.sh checks them, scripts/screenshot.sh puts degree.png into docs/.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

bool Save(QWidget* window, const QString& path) {
  QApplication::processEvents();
  const QPixmap picture = window->screen()->grabWindow(window->winId());
  return !picture.isNull() && picture.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  const QString work = QString::fromLocal8Bit(argv[1]);
  const int top = argc > 2 ? std::atoi(argv[2]) : 500;

  TMainForm form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  // The run of the README's degree chart: a = -1, b = 1, N = 60, m = 2000, Simpson's rule.
  form.GetA->setText(QStringLiteral("-1"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QStringLiteral("60"));
  form.GetM->setText(QStringLiteral("2000"));
  form.ChooseMethod->Item(1)->setChecked(true);
  form.StartClick();

  // Side by side, clear of each other: without a window manager they would all open at the
  // screen's corner, and a covered part of a window cannot be taken from the display.
  form.ShowDetails();
  TDetailsWindow* details = form.DetailsWindow();
  details->move(0, 0);
  form.ShowDegreeChart();
  TDegreeWindow* degree = form.DegreeWindow();
  degree->move(details->frameGeometry().right() + 10, 0);
  degree->SetTopDegree(top);
  if (degree->Computing()) {
    QSignalSpy shown(degree, &TDegreeWindow::RowsShown);
    if (!shown.wait(120000)) return 1;
  }
  if (!QTest::qWaitForWindowExposed(details) || !QTest::qWaitForWindowExposed(degree)) return 1;
  QTest::qWait(500);
  const bool saved = Save(details, work + QStringLiteral("/details.png")) &&
                     Save(degree, work + QStringLiteral("/degree.png"));
  return saved ? 0 : 1;
}
