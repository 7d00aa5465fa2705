// The POSIX entry of msapprox-cli: the arguments are taken as the bytes the caller gave. The
// system's texts in messages (why a file cannot be written) come in the user's language and
// character set, as the environment's locale gives them and as msapprox gives them; the numbers'
// decimal separator is set apart (LocaleDecimalSeparator), and the program's own conversions use
// no locale.
#include <clocale>

#include "cli/CliMain.h"

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  return msapprox::CliMain(argc, argv);
}
