#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "report/OutputFile.h"

namespace msapprox {

// Every message box the program shows, as its caption, text and icon; a front end turns one into
// a system message box with one OK button, modal to all the application's windows and reading
// left to right whatever the window's reading order, and returns when it has been dismissed.

// The icon of a box.
enum class TMessageBoxKind { None, Error, Warning };

// Caption and text are UTF-8.
struct TMessageBoxText {
  std::string Caption;
  std::string Text;
  TMessageBoxKind Kind = TMessageBoxKind::None;
  bool operator==(const TMessageBoxText&) const = default;
};

// The input-error box of the Start command: "Ошибка ввода данных", caption "Ошибка", no icon.
TMessageBoxText InputErrorBox();

// The default error report for an exception that ends a command: the error icon, the application's
// title as caption (the file name of executablePath, UTF-8, cut at its first "." and lowered after
// its first character: "C:\Prog\MSApprox.exe" gives "Msapprox") and the exception's text with a
// full stop added when its last character comes after "." ("Floating point overflow."). A
// FloatingPointFault shows its fault's text.
TMessageBoxText ErrorReportBox(const std::exception& error, std::string_view executablePath);

// A file the user asked for could not be written: the warning icon, caption "Ошибка", the text
// "Не удалось сохранить файл." and, after a blank line, the reason (UTF-8, as SaveFailureReason
// words it).
TMessageBoxText SaveFailureBox(std::string_view reason);
TMessageBoxText SaveFailureBox(const TWriteFailure& failure);

// Why a write failed, in Russian: the path as given on a line of its own, then "Причина: " and
// the error ("/home/u/нет/график.png\nПричина: папка для файла не найдена."). The common errors
// of a save have texts of their own here, since the window reads Russian whatever the user's
// locale, and the system's own texts follow the locale's language (or, in the Windows C library,
// are English only); any other error is given as "системная ошибка N", with the system's text in
// brackets where that is plain ASCII.
std::string SaveFailureReason(const TWriteFailure& failure);

}  // namespace msapprox
