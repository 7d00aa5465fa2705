// The Windows entry of msapprox-cli. The command line arrives in UTF-16 (wmain, linked with
// -municode) and is handed on in UTF-8: the C runtime's char** argv would come through the ANSI
// code page, where a Cyrillic file name turns into question marks outside Cyrillic code pages.
// Standard output is binary, and the console shows UTF-8 while the program runs.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "cli/CliMain.h"

namespace {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, as Windows converts it.
std::string Utf8(const wchar_t* text) {
  const int length = static_cast<int>(std::wcslen(text));
  if (length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// The program writes UTF-8 (the Russian messages, file names as given), which a console shows as
// letters only with UTF-8 as its output code page. The console belongs to the shell that started
// the program, so its own code page is given back at the end. Without a console (output to a
// file or a pipe) there is nothing to set: the bytes are UTF-8 either way.
class TConsoleUtf8 {
 public:
  TConsoleUtf8() : previous_(GetConsoleOutputCP()) {
    if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(CP_UTF8);
  }
  ~TConsoleUtf8() {
    if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(previous_);
  }
  TConsoleUtf8(const TConsoleUtf8&) = delete;
  TConsoleUtf8& operator=(const TConsoleUtf8&) = delete;

 private:
  UINT previous_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // In text mode the Windows C library writes every "\n" as "\r\n"; binary mode keeps the output
  // the same bytes on every system.
  _setmode(_fileno(stdout), _O_BINARY);
  TConsoleUtf8 console;
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return msapprox::CliMain(argc, pointers.data());
}
