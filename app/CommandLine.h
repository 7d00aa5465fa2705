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

// Whether the arguments ask for a picture; read before Qt starts, which then needs no display.
bool AsksForPicture(int argc, const char* const* argv);

// Reads the command line, Qt's own options already taken out, with CLI11. Help, the version and
// usage errors are printed here.
TParsedWindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv);
