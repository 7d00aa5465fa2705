#include "tests/ui/win32/WindowDriver.h"

#include <atomic>
#include <bit>
#include <cstring>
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
  HWND Found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (process == search->Process && IsWindowVisible(window) &&
      std::wstring_view(name) == search->ClassName) {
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
  const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const auto copied =
      SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return Utf8Text(std::wstring_view(text.data(), static_cast<std::size_t>(copied)));
}

void TWindowDriver::SetText(HWND control, const std::string& text) const {
  const std::wstring wide = WideText(text);
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void TWindowDriver::Click(HWND control) const {
  SendMessageW(control, BM_CLICK, 0, 0);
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

HWND TWindowDriver::FindWindowOfClass(const wchar_t* className) const {
  TSearch search{process_.dwProcessId, className};
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND TWindowDriver::FindBox() const {
  return FindWindowOfClass(L"#32770");
}

bool TWindowDriver::WaitFor(const std::function<bool()>& done) {
  for (DWORD waited = 0; waited < 20000; waited += 20) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

namespace {

LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    auto* replied = reinterpret_cast<std::string*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    replied->assign(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::string QueryChartData(HWND chart, LPARAM item) {
  // Message-only: it is never seen, and the chart's WM_COPYDATA comes to it while this thread
  // waits for the query's answer.
  static thread_local std::string replied;
  static thread_local HWND reply = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReplyProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TWindowDriverReply";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&replied));
    return window;
  }();
  replied.clear();
  SendMessageW(chart, kGrafQueryData, reinterpret_cast<WPARAM>(reply), item);
  return replied;
}

std::string TWindowDriver::ChartData(LPARAM item, HWND chart) const {
  return QueryChartData(chart ? chart : Control(kIdGraf), item);
}

TPicture TWindowDriver::ShownChart(HWND chart) const {
  return TPicture::FromPackedDib(ChartData(kGrafShownPicture, chart));
}

double TWindowDriver::ViewRange(int which) const {
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafViewRange, which, 0));
}

RECT TWindowDriver::PlotPixels() const {
  RECT plot{};
  LONG* edges[4] = {&plot.left, &plot.top, &plot.right, &plot.bottom};
  for (int i = 0; i < 4; ++i) *edges[i] = LONG(SendMessageW(Control(kIdGraf), kGrafPlotEdge, i, 0));
  return plot;
}

bool TWindowDriver::ChartMenuOpen() const {
  return SendMessageW(Control(kIdGraf), kGrafMenuOpen, 0, 0) != FALSE;
}

namespace {

// The file name field of a save dialog: the edit box of the combo box cmb13 (Explorer style) or
// the edit box edt1, anywhere among the dialog's descendants.
HWND FileNameField(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, 0x47c)) {
    if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr)) return edit;
    return combo;
  }
  return GetDlgItem(dialog, 0x480);
}

}  // namespace

bool TWindowDriver::SaveThroughDialog(const std::function<void()>& open, const std::string& path,
                                      bool confirmReplace) const {
  open();
  HWND dialog = nullptr;
  const auto found = [&] {
    dialog = FindWindowOfClass(L"#32770");
    return dialog && FileNameField(dialog);
  };
  if (!WaitFor(found)) return false;
  SetText(FileNameField(dialog), path);
  // The dialog's Save button has IDOK; its command, posted, is taken as a press.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  if (confirmReplace) {
    // The dialog's question whether to replace the file: a box it owns.
    HWND ask = nullptr;
    const auto asked = [&] {
      ask = FindWindowOfClass(L"#32770");
      return ask && GetWindow(ask, GW_OWNER) == dialog;
    };
    if (!WaitFor(asked)) return false;
    PostMessageW(ask, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(ask, IDYES)));
  }
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

TPicture TPicture::FromPackedDib(const std::string& dib) {
  TPicture picture;
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return picture;
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof(header));
  const int bytes = header.biBitCount / 8;
  if (header.biCompression != BI_RGB || (bytes != 3 && bytes != 4)) return picture;
  const int width = header.biWidth,
            height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const std::size_t rowBytes = (std::size_t(width) * bytes + 3) / 4 * 4;
  if (dib.size() < header.biSize + rowBytes * height) return picture;
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.resize(std::size_t(width) * height);
  const auto* rows = reinterpret_cast<const unsigned char*>(dib.data()) + header.biSize;
  for (int y = 0; y < height; ++y) {
    // Bottom up unless the height is negative.
    const unsigned char* row = rows + rowBytes * (header.biHeight < 0 ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row + std::size_t(x) * bytes;
      picture.Pixels[std::size_t(y) * width + x] = std::uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
    }
  }
  return picture;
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
    if (HWND box = seen ? nullptr : FindBox()) seen = ReadAndDismiss(box);
    Sleep(20);
  }
  // A command that never ended: end the program, so that the click returns.
  if (!done) TerminateProcess(process_.hProcess, 1);
  clicker.join();
  return seen;
}

std::optional<TWindowDriver::TBox> TWindowDriver::DismissBox() const {
  HWND box = nullptr;
  if (!WaitFor([&] { return (box = FindBox()) != nullptr; })) return std::nullopt;
  return ReadAndDismiss(box);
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
