#include <QApplication>

#include <vector>

#include "app/CommandLine.h"
#include "app/QtOptions.h"
#include "app/RunPicture.h"
#include "ui/qt/common/ProcessSettings.h"
#include "ui/qt/common/QtTranslations.h"
#include "ui/qt/mainform/MainFormInit.h"

// Reads the command line, then starts the application. Without options it creates the one window
// and runs the message loop until the window is closed, reading and writing nothing; with
// --save-image it writes the chart of one run and ends, showing nothing.
int main(int argc, char** argv) {
  // A closed pipe fails a save instead of ending the program.
  UseWindowProcessSettings();
  // The program's own options are read before Qt starts, so that --help, --version and usage
  // errors need no display; Qt's own (-platform, -style, ...) are left to QApplication.
  const std::vector<const char*> ownArguments = WithoutQtOptions(argc, argv);
  const TParsedWindowCommandLine parsed =
      ParseWindowCommandLine(static_cast<int>(ownArguments.size()), ownArguments.data());
  if (!parsed.Options) return parsed.ExitStatus;
  // A picture needs no display: Qt then starts on its offscreen platform.
  if (parsed.Options->Picture) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication application(argc, argv);
  UseWindowCacheLimits();
  QApplication::setApplicationVersion(QStringLiteral(MSAPPROX_VERSION));
  // Closing the window ends the program at once.
  application.setQuitOnLastWindowClosed(true);
  // Qt's file dialogs and buttons speak the window's Russian.
  InstallQtTranslations(application);

  if (parsed.Options->Picture) return SaveRunPicture(*parsed.Options->Picture);

  TMainForm window;
  MainForm = &window;
  window.show();
  const int result = QApplication::exec();
  MainForm = nullptr;
  return result;
}
