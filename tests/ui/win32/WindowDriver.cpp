#include "tests/ui/win32/WindowDriver.h"

#include <commctrl.h>
#include <dlgs.h>

#include <atomic>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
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
  HWND Owner = nullptr;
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
      (!search->Caption || std::wstring_view(caption) == search->Caption) &&
      (!search->Owner || GetWindow(window, GW_OWNER) == search->Owner)) {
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

TRemoteMemory::TRemoteMemory(HANDLE process, std::size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

TRemoteMemory::~TRemoteMemory() {
  VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

void TRemoteMemory::Write(const void* data, std::size_t size, std::size_t offset) const {
  WriteProcessMemory(process_, Address(offset), data, size, nullptr);
}

void TRemoteMemory::Read(void* data, std::size_t size, std::size_t offset) const {
  ReadProcessMemory(process_, Address(offset), data, size, nullptr);
}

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
  window_ = WaitFor([&] { return TopLevel(kMainFormClassName); });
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

HWND TWindowDriver::TopLevel(const wchar_t* className, const wchar_t* caption, HWND owner) const {
  TSearch search{process_.dwProcessId, className, caption, owner};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

bool TWindowDriver::ReachesProcessMemory() const {
  const char written[] = "msapprox";
  char read[sizeof written] = {};
  TRemoteMemory memory(Process(), sizeof written);
  return memory.Address() &&
         WriteProcessMemory(Process(), memory.Address(), written, sizeof written, nullptr) &&
         ReadProcessMemory(Process(), memory.Address(), read, sizeof read, nullptr) &&
         std::string_view(read, sizeof read) == std::string_view(written, sizeof written);
}

HWND TWindowDriver::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(thread_, &info);
  return info.hwndFocus;
}

void TWindowDriver::WaitForFocus(HWND control) const {
  // Held for five looks in a row (100 ms): when a box closes, the window manager may take the
  // window's activation away once more after the focus came back, and give it back later.
  int held = 0;
  WaitFor([&] {
    held = Focus() == control ? held + 1 : 0;
    return held >= 5;
  });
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
    if (HWND box = seen ? nullptr : TopLevel(L"#32770")) seen = ReadAndDismiss(box);
    Sleep(20);
  }
  // A command that never ended: end the program, so that the click returns.
  if (!done) TerminateProcess(process_.hProcess, 1);
  clicker.join();
  return seen;
}

std::optional<TWindowDriver::TBox> TWindowDriver::StartRun(const char* a, const char* b,
                                                           const char* n, const char* m,
                                                           int rule) const {
  SetText(Control(kIdGetA), a);
  SetText(Control(kIdGetB), b);
  SetText(Control(kIdGetN), n);
  SetText(Control(kIdGetM), m);
  Click(Control(rule));
  return Press(Control(kIdStart));
}

void TWindowDriver::TypeKeys(const std::vector<WORD>& modifiers, WORD key) {
  std::vector<INPUT> inputs;
  const auto add = [&inputs](WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (const WORD modifier : modifiers) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
    add(*modifier, KEYEVENTF_KEYUP);
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TWindowDriver::MouseClick(HWND control, int x, int y) const {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

bool TWindowDriver::AnswerSaveDialog(const std::string& caption, const std::string& fileName,
                                     int type, TSaveDialogView* shown, bool confirmReplace) const {
  HWND dialog = WaitFor([&] { return TopLevel(L"#32770", WideText(caption).c_str()); });
  if (!dialog) return false;
  // The name field: an edit box (edt1) in the dialog of the explorer style as Wine makes it, the
  // edit box of a combo box (cmb13) in Windows' own.
  HWND name = GetDlgItem(dialog, edt1);
  if (!name) {
    HWND combo = GetDlgItem(dialog, cmb13);
    name = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0));
    if (!name) name = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  }
  HWND types = GetDlgItem(dialog, cmb1);
  if (shown) {
    constexpr int kChars = MAX_PATH;
    TRemoteMemory folder(Process(), kChars * sizeof(wchar_t));
    const auto length =
        SendMessageW(dialog, CDM_GETFOLDERPATH, kChars, reinterpret_cast<LPARAM>(folder.Address()));
    std::wstring text(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    folder.Read(text.data(), text.size() * sizeof(wchar_t));
    // The length counts the terminating null.
    if (!text.empty()) text.pop_back();
    shown->Folder = Utf8Text(text);
    shown->Name = Text(name);
    const auto count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
      const auto length = SendMessageW(types, CB_GETLBTEXTLEN, i, 0);
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      shown->Types.push_back(Utf8Text(item));
    }
  }
  SetText(name, fileName);
  // A choice in the type list, told to the dialog as the list tells it when the user picks an
  // item: the selection changed, and the choice made (Wine's dialog takes the type on the
  // latter).
  SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
  for (const WORD notice : {CBN_SELCHANGE, CBN_SELENDOK})
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), reinterpret_cast<LPARAM>(types));
  // Posted: the press returns only when the dialog does.
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  if (confirmReplace) {
    // The question is a box that the dialog owns.
    HWND ask = WaitFor([&] { return TopLevel(L"#32770", nullptr, dialog); });
    if (!ask) return false;
    PostMessageW(GetDlgItem(ask, IDYES), BM_CLICK, 0, 0);
  }
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

std::optional<TWindowDriver::TBox> TWindowDriver::DismissBox() const {
  HWND box = WaitFor([&] { return TopLevel(L"#32770"); });
  if (!box) return std::nullopt;
  return ReadAndDismiss(box);
}

TWindowDriver::TBox TWindowDriver::ReadAndDismiss(HWND box) const {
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
  if (ok) SendMessageW(ok, BM_CLICK, 0, 0);
  return read;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(std::filesystem::path(WideText(path)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TTemporaryFolder::TTemporaryFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (L"msapprox-window-tests-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
       std::to_wstring(GetTickCount64()));
  std::filesystem::create_directories(folder);
  path_ = Utf8Text(folder.wstring());
}

TTemporaryFolder::~TTemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(WideText(path_)), ignored);
}

THeldFile::THeldFile(const std::string& path, const std::string& content)
    : handle_(CreateFileW(WideText(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  DWORD written = 0;
  if (Held()) WriteFile(handle_, content.data(), DWORD(content.size()), &written, nullptr);
}

THeldFile::~THeldFile() {
  if (Held()) CloseHandle(handle_);
}
