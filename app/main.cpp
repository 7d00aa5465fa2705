#include <QApplication>
#include <QCommandLineParser>

#include "MainFormInit.h"

// Starts the application, reads the command line, creates the one window and runs the message
// loop until the window is closed; nothing is read or written anywhere.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MSAPPROX_VERSION));
  // Closing the window ends the program at once.
  application.setQuitOnLastWindowClosed(true);

  // Qt's own options (-platform, -style, ...) are taken out by QApplication above; --help and
  // --version print and end the program here.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "The mean-square polynomial approximation of f(x) = 1/(1 + 16x^4) on [a, b], in a window."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(application);

  TMainForm window;
  MainForm = &window;
  window.show();
  const int result = QApplication::exec();
  MainForm = nullptr;
  return result;
}
