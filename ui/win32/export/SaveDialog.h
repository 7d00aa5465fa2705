#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "display/SaveOffer.h"

// Where the user chose to save a file.
struct TSaveTarget {
  // UTF-8, as report/OutputFile takes it.
  std::string Path;
  // The index of the file type in the offer's list.
  int Type = 0;
};

// The windows' save dialog: the system's (explorer style), modal to `owner`, with the offer's
// caption, its types in order (the first one chosen) and its proposed name, in the folder of the
// last file saved in this run of the program (the user's documents folder at first; nothing is
// kept after the program ends). A name typed without an extension gets the one of the type chosen
// in the dialog; an existing file is replaced only after the dialog asked. The type is the one
// whose extension the name has, else the one chosen (display/SaveFileType). Nothing when the
// dialog is cancelled.
std::optional<TSaveTarget> AskSaveTarget(HWND owner, const msapprox::TSaveOffer& offer);
