#include "tests/ui/win32/WindowDriver.h"

#include <atomic>
#include <bit>
#include <thread>
#include <vector>

#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

// Generous for Wine on a busy machine; the runs of the tests take well under a second.
constexpr DWORD kTimeoutMs = 60000;

struct TSearch {
  DWORD Process;
  const wchar_t* ClassName;
  const wchar_t* Caption = nullptr;
  HWND Found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  wchar_t caption[256] = {};
  if (search->Caption) GetWindowTextW(window, caption, 256);
  if (process == search->Process && IsWindowVisible(window) &&
      std::wstring_view(name) == search->ClassName &&
      (!search->Caption || std::wstring_view(caption) == search->Caption)) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

}  // namespace

TWindowDriver::TWindowDriver(const std::string& executable, int showCommand) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  std::wstring commandLine = L"\"" + WideText(executable) + L"\"";
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_))
    return;
  WaitForInputIdle(process_.hProcess, kTimeoutMs);
  for (DWORD waited = 0; waited < kTimeoutMs && !window_; waited += 50) {
    TSearch search{process_.dwProcessId, kMainFormClassName};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
    window_ = search.Found;
    if (!window_) Sleep(50);
  }
  if (window_) thread_ = GetWindowThreadProcessId(window_, nullptr);
}

TWindowDriver::~TWindowDriver() {
  if (!process_.hProcess) return;
  if (Close() < 0) TerminateProcess(process_.hProcess, 1);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

int TWindowDriver::Close() {
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  window_ = nullptr;
  if (WaitForSingleObject(process_.hProcess, kTimeoutMs) != WAIT_OBJECT_0) return -1;
  DWORD status = 0;
  GetExitCodeProcess(process_.hProcess, &status);
  return static_cast<int>(status);
}

HWND TWindowDriver::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(thread_, &info);
  return info.hwndFocus;
}

void TWindowDriver::WaitForFocus(HWND control) const {
  for (int waited = 0; waited < 10000 && Focus() != control; waited += 20) Sleep(20);
}

std::string TWindowDriver::Text(HWND control) const {
  // A text that grows between the two messages comes cut to the length asked for: a copy that
  // fills the buffer is asked for again with more room.
  auto size = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 2;
  for (;;) {
    std::vector<wchar_t> text(size);
    const auto copied =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (static_cast<std::size_t>(copied) + 1 < size)
      return Utf8Text(std::wstring_view(text.data(), static_cast<std::size_t>(copied)));
    size *= 2;
  }
}

void TWindowDriver::SetText(HWND control, const std::string& text) const {
  const std::wstring wide = WideText(text);
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void TWindowDriver::Click(HWND control) const {
  SendMessageW(control, BM_CLICK, 0, 0);
}

void TWindowDriver::MouseClick(HWND control, int x, int y) const {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

HWND TWindowDriver::FindBox() const {
  return TopLevel(L"#32770");
}

HWND TWindowDriver::TopLevel(const wchar_t* className, const wchar_t* caption) const {
  TSearch search{process_.dwProcessId, className, caption};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND TWindowDriver::WaitForTopLevel(const wchar_t* className, const wchar_t* caption) const {
  for (DWORD waited = 0; waited < kTimeoutMs; waited += 20) {
    if (HWND found = TopLevel(className, caption)) return found;
    Sleep(20);
  }
  return nullptr;
}

std::optional<TWindowDriver::TBox> TWindowDriver::Press(HWND button) const {
  // The click returns only when its command has, after any box it shows has been dismissed; it
  // is sent from a thread of its own while this one looks for the box.
  std::atomic<bool> done = false;
  std::thread clicker([&] {
    SendMessageW(button, BM_CLICK, 0, 0);
    done = true;
  });
  std::optional<TBox> seen;
  for (DWORD waited = 0; !done && waited < kTimeoutMs; waited += 20) {
    if (HWND box = seen ? nullptr : FindBox()) {
      TBox read;
      read.Caption = Text(box);
      HWND ok = nullptr;
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = ClassOf(child);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (name == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
          // A box without an icon may keep the icon's control, showing none.
          read.Icon = read.Icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        } else if (name == L"Static" && IsWindowVisible(child) && !Text(child).empty()) {
          read.Text = Text(child);
        } else if (name == L"Button" && GetDlgCtrlID(child) == IDOK) {
          // By its identifier: the button's caption follows the system's language ("ОК").
          ok = child;
        }
      }
      seen = read;
      if (ok) SendMessageW(ok, BM_CLICK, 0, 0);
    }
    Sleep(20);
  }
  // A command that never ended: end the program, so that the click returns.
  if (!done) TerminateProcess(process_.hProcess, 1);
  clicker.join();
  return seen;
}

int TWindowDriver::PointCount(int curve) const {
  return static_cast<int>(SendMessageW(Control(kIdGraf), kGrafPointCount, curve, 0));
}

double TWindowDriver::PointX(int curve, int index) const {
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafPointX, curve, index));
}

double TWindowDriver::PointY(int curve, int index) const {
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafPointY, curve, index));
}
