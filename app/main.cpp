#include <QApplication>

#include "app/CommandLine.h"
#include "ui/qt/common/ProcessSettings.h"
#include "ui/qt/export/RunPicture.h"
#include "ui/qt/mainform/MainFormInit.h"

// Starts the application and reads the command line. Without options it creates the one window
// and runs the message loop until the window is closed, reading and writing nothing; with
// --save-image it writes the chart of one run and ends, showing nothing.
int main(int argc, char** argv) {
  // A closed pipe fails a save instead of ending the program.
  UseWindowProcessSettings();
  // A picture needs no display: Qt then starts on its offscreen platform.
  if (AsksForPicture(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MSAPPROX_VERSION));
  // Closing the window ends the program at once.
  application.setQuitOnLastWindowClosed(true);

  // Qt's own options (-platform, -style, ...) are taken out by QApplication above.
  const TParsedWindowCommandLine parsed = ParseWindowCommandLine(argc, argv);
  if (!parsed.Options) return parsed.ExitStatus;
  if (parsed.Options->Picture) return SaveRunPicture(*parsed.Options->Picture);

  TMainForm window;
  MainForm = &window;
  window.show();
  const int result = QApplication::exec();
  MainForm = nullptr;
  return result;
}
