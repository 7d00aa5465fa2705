// Prints the text on the X display's clipboard; with --image FILE, writes the image on it to FILE
// as PNG and prints its size, "WIDTHxHEIGHT". The end-to-end test puts the error field's text
// there with the program's own Ctrl+A, Ctrl+C and the chart's picture with its menu, and reads
// them back with this, so it needs no hook in the program.
#include <cstdio>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (argc == 3 && QByteArray(argv[1]) == "--image") {
    const QImage image = clipboard->image(QClipboard::Clipboard);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
    std::printf("%dx%d", image.width(), image.height());
    return 0;
  }
  const QString text = clipboard->text(QClipboard::Clipboard);
  std::fputs(text.toUtf8().constData(), stdout);
  return text.isEmpty() ? 1 : 0;
}
