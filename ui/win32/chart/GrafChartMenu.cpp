// The chart's menu: its items and their states, its opening by a right click or from the
// keyboard, and what each item does. The chart takes no focus, so the Menu key and Shift+F10 reach
// whichever control has it; a hook on the thread's messages takes them there while the pointer is
// over a chart of the window the keys are for.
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
#include "ui/win32/export/SavedFile.h"

namespace {

// The charts of this thread, whose keys the hook watches, and the hook.
std::vector<TGrafChart*> watchedCharts;
HHOOK keyboardHook = nullptr;
// The key whose press opened a menu: its release is taken too, or the focused control would see a
// release of the Menu key or of Shift+F10 and open its own menu.
WPARAM keyTaken = 0;

bool KeyDown(int key) {
  return GetKeyState(key) < 0;
}

UINT CommandOf(msapprox::TChartMenuItem item) {
  return kGrafShowAll + UINT(item);
}

}  // namespace

std::vector<TGrafChart::TMenuItem> TGrafChart::MenuItems() const {
  std::vector<TMenuItem> items;
  if (kind_ == TGrafKind::Curves) {
    for (const msapprox::TChartMenuEntry& entry : msapprox::kChartMenu) {
      const UINT command = CommandOf(entry.Item);
      items.push_back(
          {command, std::string(entry.Text), entry.SeparatorBefore, CommandEnabled(command)});
    }
  } else {
    const msapprox::TDegreeCaptions& captions = msapprox::kDegreeCaptions;
    for (const auto& [command, text] : {std::pair{kGrafCopyImage, captions.CopyImage},
                                        std::pair{kGrafSaveImage, captions.SaveImage},
                                        std::pair{kGrafSavePoints, captions.SaveRows}})
      items.push_back({command, std::string(text), false, CommandEnabled(command)});
  }
  return items;
}

bool TGrafChart::CommandEnabled(UINT command) const {
  if (kind_ == TGrafKind::Degrees) {
    if (command == kGrafCopyImage || command == kGrafSaveImage) return true;
    return command == kGrafSavePoints && rowsSavable_ && saveRows_;
  }
  if (command < kGrafShowAll || command > kGrafDegreeChart) return false;
  return msapprox::ChartMenuItemEnabled(msapprox::TChartMenuItem(command - kGrafShowAll),
                                        plot_.IsZoomed(), hasRun_);
}

std::string TGrafChart::MenuText() const {
  std::string text;
  for (const TMenuItem& item : MenuItems()) {
    if (item.SeparatorBefore) text += "-\n";
    text += item.Text + (item.Enabled ? "\t1\n" : "\t0\n");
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
    AppendMenuW(menu, MF_STRING | (item.Enabled ? MF_ENABLED : MF_GRAYED), item.Command,
                WideText(item.Text).c_str());
  }
  menuOpen_ = true;
  // The choice comes back here rather than as a message, and is carried out after the menu has
  // gone (a save dialog should not open over it).
  const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                          screen.x, screen.y, 0, window_, nullptr));
  menuOpen_ = false;
  DestroyMenu(menu);
  if (chosen) Command(chosen);
}

void TGrafChart::Command(UINT command) {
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
  width = std::max(1, int(client.right) - 2);
  height = std::max(1, int(client.bottom) - 2);
}

std::unique_ptr<TDibSurface> TGrafChart::Picture() {
  int width = 0, height = 0;
  PictureSize(width, height);
  auto picture = std::make_unique<TDibSurface>(width, height);
  TChartCanvas canvas(picture->Dc(), *fonts_);
  PaintPicture(canvas, width, height);
  return picture;
}

void TGrafChart::CopyImage() {
  CopyDibToClipboard(window_, Picture()->PackedDib());
}

void TGrafChart::SaveImage() {
  HWND owner = GetAncestor(window_, GA_ROOT);
  const std::optional<TImageTarget> target = AskImageTarget(owner);
  if (!target) return;
  std::string bytes, error;
  if (target->Format == msapprox::TImageFormat::Emf) {
    int width = 0, height = 0;
    PictureSize(width, height);
    HDC reference = GetDC(window_);
    bytes = RecordEmf(
        reference, width, height, *fonts_,
        [&](TChartCanvas& canvas) { PaintPicture(canvas, width, height); }, error);
    ReleaseDC(window_, reference);
  } else {
    const std::unique_ptr<TDibSurface> picture = Picture();
    bytes =
        EncodePng(picture->Bits(), picture->Width(), picture->Height(), picture->Stride(), error);
  }
  if (bytes.empty()) {
    ShowSaveFailure(owner, "cannot write " + target->Path + ": " + error);
  } else if (!WriteSavedFile(target->Path, bytes, error)) {
    ShowSaveFailure(owner, error);
  }
}

void TGrafChart::SavePoints() {
  HWND owner = GetAncestor(window_, GA_ROOT);
  const std::optional<std::string> path = AskPointsPath(owner);
  if (!path) return;
  std::string error;
  const bool written = WriteSavedFile(
      *path, [this](std::ostream& out) { msapprox::WriteCurvePoints(out, Points(0), Points(1)); },
      error);
  if (!written) ShowSaveFailure(owner, error);
}

void TGrafChart::WatchKeyboard(bool watch) {
  if (watch) {
    if (watchedCharts.empty())
      keyboardHook =
          SetWindowsHookExW(WH_GETMESSAGE, KeyboardMenuHook, nullptr, GetCurrentThreadId());
    watchedCharts.push_back(this);
    return;
  }
  std::erase(watchedCharts, this);
  if (watchedCharts.empty() && keyboardHook) {
    UnhookWindowsHookEx(keyboardHook);
    keyboardHook = nullptr;
  }
}

// Every message the thread takes from its queue passes here, before it is dispatched. The keys
// come as posted messages to the focused control; a key that asks for a chart's menu becomes
// WM_NULL there, and the chart opens its menu when its own message comes.
LRESULT CALLBACK TGrafChart::KeyboardMenuHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    MSG& message = *reinterpret_cast<MSG*>(lParam);
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (up && keyTaken && message.wParam == keyTaken) {
      keyTaken = 0;
      message.message = WM_NULL;
    } else if (down) {
      const bool control = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU), shift = KeyDown(VK_SHIFT);
      const bool request = (message.wParam == VK_APPS && !control && !alt && !shift) ||
                           (message.wParam == VK_F10 && shift && !control && !alt);
      if (request) {
        if (TGrafChart* chart = ChartUnderPointer(message.hwnd)) {
          PostMessageW(chart->window_, kOpenMenuAtPointer, 0, 0);
          keyTaken = message.wParam;
          message.message = WM_NULL;
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TGrafChart* TGrafChart::ChartUnderPointer(HWND keyWindow) {
  POINT pointer;
  if (!keyWindow || !GetCursorPos(&pointer)) return nullptr;
  HWND root = GetAncestor(keyWindow, GA_ROOT);
  for (TGrafChart* chart : watchedCharts) {
    // While a menu is open, its own loop takes the keys.
    if (chart->menuOpen_) return nullptr;
  }
  for (TGrafChart* chart : watchedCharts) {
    if (!chart->window_ || !IsWindowVisible(chart->window_) ||
        GetAncestor(chart->window_, GA_ROOT) != root)
      continue;
    RECT place;
    GetWindowRect(chart->window_, &place);
    if (PtInRect(&place, pointer)) return chart;
  }
  return nullptr;
}
