// Prints the text on the X display's clipboard. The end-to-end test copies the error field into
// the clipboard with the program's own Ctrl+A, Ctrl+C and reads it back with this, so it needs no
// hook in the program.
#include <cstdio>

#include <QClipboard>
#include <QGuiApplication>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  std::fputs(text.toUtf8().constData(), stdout);
  return text.isEmpty() ? 1 : 0;
}
