#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "display/SaveOffer.h"

// The system's save dialog (GetSaveFileNameW, Explorer style) for what a window offers: its
// caption, its file types with the first chosen, the proposed name in the folder of the last file
// saved (the system's choice at first; nothing is kept after the program ends). An existing file
// is replaced only after the dialog asked. A name typed without an extension gets the chosen
// type's. Nothing when the dialog is cancelled.
struct TSaveTarget {
  // UTF-8, as the careful writer takes it.
  std::string Path;
  // The index of the type chosen in offer.Types.
  int Type = 0;
};
std::optional<TSaveTarget> AskSaveTarget(HWND owner, const msapprox::TSaveOffer& offer);
