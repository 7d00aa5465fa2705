#pragma once

#include <QMessageBox>
#include <QString>

#include "display/MessageBoxes.h"

// A message box of the program as Qt shows it: always one OK button, modal to all the
// application's windows. Which boxes there are, and their texts, is display/MessageBoxes'.
struct TMessageBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// The box with its UTF-8 texts in Qt's strings and its kind as Qt's icon.
TMessageBox QtMessageBox(const msapprox::TMessageBoxText& box);

// Shows the box and returns when the user has dismissed it. The box reads left to right whatever
// the window's reading order, and while it is open every window of the application is disabled.
void ShowMessageBox(const TMessageBox& box, QWidget* owner);
