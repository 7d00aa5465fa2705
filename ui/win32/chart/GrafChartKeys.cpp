// The chart's keys, which reach it from whichever control of its window has the focus (the chart
// takes none): a hook on the thread's messages sees every key before it is dispatched.
// - The Menu key and Shift+F10 open the chart's menu at the pointer while the pointer is over the
//   chart; otherwise, with the focus on a button (Start, a rule's option: controls without a
//   context menu of their own; the text fields keep theirs), at the plot's upper left corner.
// - Each item's key (display/ChartMenu) chooses the item when it is enabled; a key whose item is
//   disabled goes on to the focused control.
#include <vector>

#include "ui/win32/chart/GrafChart.h"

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

bool IsButton(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  return lstrcmpiW(name, L"Button") == 0;
}

}  // namespace

void TGrafChart::WatchKeyboard(bool watch) {
  if (watch) {
    if (watchedCharts.empty())
      keyboardHook = SetWindowsHookExW(WH_GETMESSAGE, KeyboardHook, nullptr, GetCurrentThreadId());
    watchedCharts.push_back(this);
    return;
  }
  std::erase(watchedCharts, this);
  if (watchedCharts.empty() && keyboardHook) {
    UnhookWindowsHookEx(keyboardHook);
    keyboardHook = nullptr;
  }
}

UINT TGrafChart::CommandOfKey(WPARAM key, bool shift) const {
  for (const TMenuItem& item : MenuItems()) {
    if (item.Shortcut.Key != 0 && WPARAM(item.Shortcut.Key) == key && item.Shortcut.Shift == shift)
      return item.Command;
  }
  return 0;
}

POINT TGrafChart::PlotCorner() const {
  const msapprox::TPixelRect plot = PlotPixels();
  POINT corner{LONG(plot.Left), LONG(plot.Top)};
  ClientToScreen(window_, &corner);
  return corner;
}

// Every message the thread takes from its queue passes here, before it is dispatched; keys come
// to the focused control. A key that the chart takes becomes WM_NULL there, and what it asks for
// follows as a message of the chart's own, once the hook has returned.
LRESULT CALLBACK TGrafChart::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code != HC_ACTION || wParam != PM_REMOVE)
    return CallNextHookEx(nullptr, code, wParam, lParam);
  MSG& message = *reinterpret_cast<MSG*>(lParam);
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (up && keyTaken && message.wParam == keyTaken) {
    keyTaken = 0;
    message.message = WM_NULL;
  }
  // While a menu is open, its own loop takes the keys.
  bool menuOpen = false;
  for (const TGrafChart* chart : watchedCharts) menuOpen = menuOpen || chart->menuOpen_;
  if (!down || menuOpen || !message.hwnd) return CallNextHookEx(nullptr, code, wParam, lParam);

  // The chart of the window the key is for.
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  TGrafChart* chart = nullptr;
  for (TGrafChart* watched : watchedCharts) {
    if (watched->window_ && IsWindowVisible(watched->window_) &&
        GetAncestor(watched->window_, GA_ROOT) == root)
      chart = watched;
  }
  if (!chart) return CallNextHookEx(nullptr, code, wParam, lParam);

  const bool control = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU), shift = KeyDown(VK_SHIFT);
  const bool menuKey = (message.wParam == VK_APPS && !control && !alt && !shift) ||
                       (message.wParam == VK_F10 && shift && !control && !alt);
  if (menuKey) {
    POINT pointer{};
    RECT place;
    GetCursorPos(&pointer);
    GetWindowRect(chart->window_, &place);
    const bool overChart = PtInRect(&place, pointer) != FALSE;
    if (overChart || IsButton(message.hwnd)) {
      PostMessageW(chart->window_, kOpenMenuFromKeys, overChart ? 0 : 1, 0);
      keyTaken = message.wParam;
      message.message = WM_NULL;
    }
  } else if (control && !alt) {
    const UINT command = chart->CommandOfKey(message.wParam, shift);
    if (command && chart->CommandEnabled(command)) {
      PostMessageW(chart->window_, WM_COMMAND, command, 0);
      message.message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
