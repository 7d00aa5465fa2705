#pragma once

#include <optional>

#include "ui/qt/export/RunPicture.h"

// What msapprox's command line asks for: the window (no options), or with --save-image one
// picture of a run, given by the same input options as msapprox-cli's.
struct TWindowCommandLine {
  std::optional<TPictureRequest> Picture;
};

struct TParsedWindowCommandLine {
  std::optional<TWindowCommandLine> Options;  // empty when the program should end with ExitStatus
  int ExitStatus = 0;                         // 0 after --help or --version, 2 for a usage error
};

// Reads the command line without Qt's own options (WithoutQtOptions), before Qt starts, with
// CLI11. Help and the version are printed here on standard output, usage errors on standard error
// as "msapprox: WHAT".
TParsedWindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv);
