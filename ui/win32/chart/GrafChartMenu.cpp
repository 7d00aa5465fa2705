// The chart's menu: its items with their keys and states, its opening, and what each item does.
// The keys that reach the chart from its window's controls: GrafChartKeys.cpp.
#include <algorithm>
#include <vector>

#include "display/ChartMenu.h"
#include "display/CurvePointsCsv.h"
#include "display/DegreeView.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/DibSurface.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/export/ChartExport.h"
#include "ui/win32/export/SaveDialog.h"
#include "ui/win32/export/SavedFile.h"

namespace {

// The menu's enum values and the kGraf command ids have to run in the same order from
// kGrafShowAll, because CommandEnabled turns an id back into an item by subtracting the same base.
UINT CommandOf(msapprox::TChartMenuItem item) {
  return kGrafShowAll + UINT(item);
}

}  // namespace

// Built anew on each call, so the enabled states are those of the moment; the popup, MenuText and
// the key lookup in CommandOfKey all read this one list and cannot disagree.
std::vector<TGrafChart::TMenuItem> TGrafChart::MenuItems() const {
  std::vector<TMenuItem> items;
  if (kind_ == TGrafKind::Curves) {
    for (const msapprox::TChartMenuEntry& entry : msapprox::kChartMenu) {
      const UINT command = CommandOf(entry.Item);
      items.push_back({command, std::string(entry.Text), entry.Shortcut, entry.SeparatorBefore,
                       CommandEnabled(command)});
    }
  } else {
    // The degree chart's copy and save commands have the main chart's keys.
    const msapprox::TDegreeCaptions& captions = msapprox::kDegreeCaptions;
    using msapprox::TChartMenuItem;
    for (const auto& [item, text] : {std::pair{TChartMenuItem::CopyImage, captions.CopyImage},
                                     std::pair{TChartMenuItem::SaveImage, captions.SaveImage},
                                     std::pair{TChartMenuItem::SavePoints, captions.SaveRows}}) {
      const UINT command = CommandOf(item);
      items.push_back({command, std::string(text), msapprox::ChartMenuShortcut(item), false,
                       CommandEnabled(command)});
    }
  }
  return items;
}

// The one place that decides whether a command may run: MenuItems greys items by it, the keyboard
// hook asks it before taking a key, and Command asks it again.
bool TGrafChart::CommandEnabled(UINT command) const {
  if (kind_ == TGrafKind::Degrees) {
    if (command == kGrafCopyImage || command == kGrafSaveImage) return true;
    // Testing saveRows_ here is what lets Command call it unchecked; calling an empty
    // std::function would throw.
    return command == kGrafSavePoints && rowsSavable_ && saveRows_;
  }
  // The range is checked before the cast below, so that a foreign id never becomes a value outside
  // the enum.
  if (command < kGrafShowAll || command > kGrafDegreeChart) return false;
  return msapprox::ChartMenuItemEnabled(msapprox::TChartMenuItem(command - kGrafShowAll),
                                        plot_.IsZoomed(), hasRun_);
}

// One line per item: its text, its key and 1 or 0 for enabled, parted by tabs, with a line "-"
// before an item that starts a new group.
std::string TGrafChart::MenuText() const {
  std::string text;
  for (const TMenuItem& item : MenuItems()) {
    if (item.SeparatorBefore) text += "-\n";
    text += item.Text + '\t' + msapprox::ShortcutText(item.Shortcut) +
            (item.Enabled ? "\t1\n" : "\t0\n");
  }
  return text;
}

void TGrafChart::OpenMenu(POINT screen) {
  // A right click during a drag ends the drag: its release goes to the menu.
  CancelDrag();
  HideReadout();
  HMENU menu = CreatePopupMenu();
  for (const TMenuItem& item : MenuItems()) {
    if (item.SeparatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The key after a tab, which the menu shows at its right edge.
    const std::string key = msapprox::ShortcutText(item.Shortcut);
    AppendMenuW(menu, MF_STRING | (item.Enabled ? MF_ENABLED : MF_GRAYED), item.Command,
                WideText(key.empty() ? item.Text : item.Text + '\t' + key).c_str());
  }
  // TrackPopupMenu runs its own message loop until the menu closes; meanwhile KeyboardHook sees
  // this flag and leaves key presses to the menu.
  menuOpen_ = true;
  // The choice comes back here rather than as a message, and is carried out after the menu has
  // gone (a save dialog should not open over it).
  const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                          screen.x, screen.y, 0, window_, nullptr));
  menuOpen_ = false;
  DestroyMenu(menu);
  // Zero means the menu was closed without a choice.
  if (chosen) Command(chosen);
}

void TGrafChart::Command(UINT command) {
  // Checked again because the state may have changed since the menu was built or the key's command
  // was posted.
  if (!CommandEnabled(command)) return;
  switch (command) {
    case kGrafShowAll:
      ResetZoom();
      break;
    case kGrafCopyImage:
      CopyImage();
      break;
    case kGrafSaveImage:
      SaveImage();
      break;
    case kGrafSavePoints:
      if (kind_ == TGrafKind::Degrees) {
        saveRows_();
      } else {
        SavePoints();
      }
      break;
    case kGrafDetails:
      // The enabled state does not tell whether the window has set a command, so an unset one does
      // nothing.
      if (details_) details_();
      break;
    case kGrafDegreeChart:
      if (degreeChart_) degreeChart_();
      break;
    default:
      break;
  }
}

void TGrafChart::PictureSize(int& width, int& height) const {
  RECT client;
  GetClientRect(window_, &client);
  // The bevel takes one pixel on each side: a client area of 697 x 521 gives 695 x 519. The lower
  // bound of 1 keeps a collapsed window from asking for an empty bitmap.
  width = std::max(1, int(client.right) - 2);
  height = std::max(1, int(client.bottom) - 2);
}

// Paints the current view afresh into a bitmap of its own, which the caller owns. The rubber band
// and the readout are missing from it, since they are laid over the picture only when the window
// is repainted.
std::unique_ptr<TDibSurface> TGrafChart::Picture() {
  int width = 0, height = 0;
  PictureSize(width, height);
  auto picture = std::make_unique<TDibSurface>(width, height);
  TChartCanvas canvas(picture->Dc(), *fonts_);
  PaintPicture(canvas, width, height);
  return picture;
}

void TGrafChart::CopyImage() {
  // The temporary surface lives until the end of this statement, so its pixels outlast the copy.
  CopyDibToClipboard(window_, Picture()->PackedDib());
}

// The image is encoded completely in memory before the file is written, so a failed encoding
// leaves the chosen path untouched.
void TGrafChart::SaveImage() {
  HWND owner = GetAncestor(window_, GA_ROOT);
  const std::optional<TImageTarget> target = AskImageTarget(owner);
  if (!target) return;
  std::string bytes, reason;
  if (target->Format == msapprox::TImageFormat::Emf) {
    int width = 0, height = 0;
    PictureSize(width, height);
    HDC reference = GetDC(window_);
    bytes = RecordEmf(
        reference, width, height, *fonts_,
        [&](TChartCanvas& canvas) { PaintPicture(canvas, width, height); }, reason);
    ReleaseDC(window_, reference);
  } else {
    const std::unique_ptr<TDibSurface> picture = Picture();
    bytes =
        EncodePng(picture->Bits(), picture->Width(), picture->Height(), picture->Stride(), reason);
  }
  // No bytes means that encoding failed; its reason lacks the path, which is added here, while
  // WriteSavedFile gives a message that is shown as it is.
  if (bytes.empty()) {
    // Worded as the writer's failures are.
    ShowSaveFailure(owner, target->Path + "\nПричина: " + reason + ".");
  } else if (!WriteSavedFile(target->Path, bytes, reason)) {
    ShowSaveFailure(owner, reason);
  }
}

// Writes the points of both curves as the chart keeps them, whatever the zoom, not the reduced set
// that is stroked on the screen.
void TGrafChart::SavePoints() {
  HWND owner = GetAncestor(window_, GA_ROOT);
  const std::optional<TSaveTarget> target = AskSaveTarget(owner, msapprox::CurvePointsSaveOffer());
  if (!target) return;
  std::string reason;
  const bool written = WriteSavedFile(
      target->Path,
      [this](std::ostream& out) { msapprox::WriteCurvePoints(out, Points(0), Points(1)); }, reason);
  if (!written) ShowSaveFailure(owner, reason);
}
