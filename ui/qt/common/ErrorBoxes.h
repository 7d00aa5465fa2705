#pragma once

#include <exception>

#include <QMessageBox>
#include <QString>

// A message box of the program: always one OK button, modal to all the application's windows.
struct TMessageBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// The input-error box: "Ошибка ввода данных", caption "Ошибка", no icon.
TMessageBox InputErrorBox();

// The default error report for an exception that ends a command: the error icon, the
// application's title (from the executable's name) as caption and the exception's text with the
// full stop the report adds. A floating-point fault shows its fault text ("Floating point
// overflow.").
TMessageBox ErrorReportBox(const std::exception& error);

// Shows the box and returns when the user has dismissed it. The box reads left to right whatever
// the window's reading order, and while it is open every window of the application is disabled.
void ShowMessageBox(const TMessageBox& box, QWidget* owner);
