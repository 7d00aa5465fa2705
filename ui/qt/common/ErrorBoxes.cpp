/*
 * Converts a toolkit-free message box description into Qt's types, then shows it in a blocking
 * call; the two steps are separate, so a box can be examined without being opened.
 */
#include "ui/qt/common/ErrorBoxes.h"

TMessageBox QtMessageBox(const msapprox::TMessageBoxText& box) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (box.Kind) {
    case msapprox::TMessageBoxKind::None:
      icon = QMessageBox::NoIcon;
      break;
    case msapprox::TMessageBoxKind::Error:
      icon = QMessageBox::Critical;
      break;
    case msapprox::TMessageBoxKind::Warning:
      icon = QMessageBox::Warning;
      break;
  }
  return {QString::fromStdString(box.Caption), QString::fromStdString(box.Text), icon};
}

void ShowMessageBox(const TMessageBox& box, QWidget* owner) {
  // Lives on the stack, since exec() runs its own event loop and returns only once the box is
  // closed.
  QMessageBox messageBox(box.Icon, box.Caption, box.Text, QMessageBox::Ok, owner);
  messageBox.setLayoutDirection(Qt::LeftToRight);
  messageBox.setWindowModality(Qt::ApplicationModal);
  messageBox.exec();
}
