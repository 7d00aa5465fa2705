#include "tests/ui/win32/AnalysisDriver.h"

#include <commctrl.h>
#include <dlgs.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

constexpr DWORD kTimeoutMs = 60000;

// A piece of the program's memory for one message's data, freed when the object goes.
class TRemoteMemory {
 public:
  TRemoteMemory(HANDLE process, std::size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
  }
  ~TRemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;

  void* Address(std::size_t offset = 0) const { return static_cast<char*>(address_) + offset; }
  void Write(const void* data, std::size_t size, std::size_t offset = 0) const {
    WriteProcessMemory(process_, Address(offset), data, size, nullptr);
  }
  void Read(void* data, std::size_t size, std::size_t offset = 0) const {
    ReadProcessMemory(process_, Address(offset), data, size, nullptr);
  }

 private:
  HANDLE process_;
  void* address_;
};

void SetRowState(const TWindowDriver& driver, HWND list, int row, UINT state) {
  TRemoteMemory memory(driver.Process(), sizeof(LVITEMW));
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = state;
  memory.Write(&item, sizeof(item));
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(memory.Address()));
}

}  // namespace

std::optional<TWindowDriver::TBox> StartRun(const TWindowDriver& driver, const char* a,
                                            const char* b, const char* n, const char* m, int rule) {
  driver.SetText(driver.Control(kIdGetA), a);
  driver.SetText(driver.Control(kIdGetB), b);
  driver.SetText(driver.Control(kIdGetN), n);
  driver.SetText(driver.Control(kIdGetM), m);
  driver.Click(driver.Control(rule));
  return driver.Press(driver.Control(kIdStart));
}

int ListRowCount(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListText(const TWindowDriver& driver, HWND list, int row, int column) {
  constexpr int kChars = 256;
  TRemoteMemory memory(driver.Process(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.cchTextMax = kChars;
  item.pszText = static_cast<wchar_t*>(memory.Address(sizeof(LVITEMW)));
  memory.Write(&item, sizeof(item));
  const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(memory.Address()));
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  memory.Read(text.data(), text.size() * sizeof(wchar_t), sizeof(LVITEMW));
  return Utf8Text(text);
}

void SelectListRows(const TWindowDriver& driver, HWND list, const std::vector<int>& rows) {
  // -1: every row.
  SetRowState(driver, list, -1, 0);
  for (const int row : rows) SetRowState(driver, list, row, LVIS_SELECTED);
}

DWORD ClipboardSequence() {
  return GetClipboardSequenceNumber();
}

std::string ClipboardText() {
  std::string text;
  for (int tries = 0; tries < 100 && !OpenClipboard(nullptr); ++tries) Sleep(20);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8Text(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void WaitForClipboardChange(DWORD before) {
  for (DWORD waited = 0; waited < kTimeoutMs && ClipboardSequence() == before; waited += 20)
    Sleep(20);
}

bool AnswerSaveDialog(const TWindowDriver& driver, const std::string& caption,
                      const std::string& fileName, int typeIndex, TSaveDialogView* shown) {
  HWND dialog = driver.WaitForTopLevel(L"#32770", WideText(caption).c_str());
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
    TRemoteMemory folder(driver.Process(), kChars * sizeof(wchar_t));
    const auto length =
        SendMessageW(dialog, CDM_GETFOLDERPATH, kChars, reinterpret_cast<LPARAM>(folder.Address()));
    std::wstring text(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    folder.Read(text.data(), text.size() * sizeof(wchar_t));
    // The length counts the terminating null.
    if (!text.empty()) text.pop_back();
    shown->Folder = Utf8Text(text);
    shown->Name = driver.Text(name);
    const auto count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
      const auto length = SendMessageW(types, CB_GETLBTEXTLEN, i, 0);
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      shown->Types.push_back(Utf8Text(item));
    }
  }
  driver.SetText(name, fileName);
  // A choice in the type list, told to the dialog as the list tells it when the user picks an
  // item: the selection changed, and the choice made (Wine's dialog takes the type on the
  // latter).
  SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(typeIndex), 0);
  for (const WORD notice : {CBN_SELCHANGE, CBN_SELENDOK})
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), reinterpret_cast<LPARAM>(types));
  // Posted: the press returns only when the dialog does.
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  for (DWORD waited = 0; waited < kTimeoutMs; waited += 20) {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
    Sleep(20);
  }
  return false;
}

HWND WaitForOwnedWindow(const TWindowDriver& driver, HWND owner) {
  struct TSearch {
    DWORD Process;
    HWND Owner;
    HWND Found = nullptr;
  } search{GetProcessId(driver.Process()), owner};
  for (DWORD waited = 0; waited < kTimeoutMs && !search.Found; waited += 20) {
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* search = reinterpret_cast<TSearch*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process != search->Process || GetWindow(window, GW_OWNER) != search->Owner ||
              !IsWindowVisible(window))
            return TRUE;
          search->Found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.Found) Sleep(20);
  }
  return search.Found;
}

std::string BoxText(const TWindowDriver& driver, HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") == 0 && IsWindowVisible(child) && !driver.Text(child).empty())
      return driver.Text(child);
  }
  return {};
}

int RunProgram(const std::string& executable, const std::string& arguments) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + WideText(executable) + L"\" " + WideText(arguments);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process))
    return -1;
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, kTimeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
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
