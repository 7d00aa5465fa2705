#pragma once

#include <vector>

// Qt's own command-line options, as Qt 6 documents them for QGuiApplication and QApplication
// (-platform NAME, -style NAME or -style=NAME, -reverse, -display NAME, ...; each also with two
// dashes), recognised before Qt starts: the program reads its own options first, so that --help,
// --version and usage errors need no display, and leaves Qt's to QApplication, which takes them
// out of argv itself.

// The arguments without Qt's options and the values they take; the program's name stays first.
// The pointers are argv's own.
std::vector<const char*> WithoutQtOptions(int argc, const char* const* argv);
