#include <QApplication>

#include "MainFormInit.h"

// Starts the application, creates the one window and runs the message loop until the window is
// closed; nothing is read or written anywhere.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Closing the window ends the program at once.
  application.setQuitOnLastWindowClosed(true);

  TMainForm window;
  MainForm = &window;
  window.show();
  const int result = QApplication::exec();
  MainForm = nullptr;
  return result;
}
