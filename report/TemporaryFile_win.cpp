// The Windows half of TTemporaryFile: a named file only (Windows has no unnamed ones), opened and
// renamed through the UTF-16 calls, so that a folder's name reaches the system whatever the ANSI
// code page holds, and removed by a handler of SIGINT and SIGTERM, which the cleanup gate keeps
// out of every change of its name.
#include "report/TemporaryFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include "report/SystemError.h"
#include "report/TemporaryFileParts.h"

namespace msapprox::detail {

namespace {

constexpr std::size_t kLongestPath = 32768;  // the longest path Windows allows, in UTF-16 units

// What the signal handler removes: the file by its whole path, after closing it.
struct TCleanupTarget {
  std::atomic<int> Descriptor{-1};
  std::array<wchar_t, kLongestPath> Path{};
};
TCleanupSlots<TCleanupTarget> cleanupSlots;
using TCleanupSlot = TCleanupSlots<TCleanupTarget>::TSlot;
TCleanupGate cleanupGate;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM};

// The wait for a name's change on another thread: a millisecond at a time, five seconds at most.
void Pause() {
  Sleep(1);
}
constexpr int kPatience = 5000;

// A temporary file gets or loses its name: the handler, which for SIGINT runs on a thread of the
// console's, waits until the change is done.
class TNameChange {
 public:
  TNameChange() { cleanupGate.Enter(Pause); }
  ~TNameChange() { cleanupGate.Leave(); }
  TNameChange(const TNameChange&) = delete;
  TNameChange& operator=(const TNameChange&) = delete;
};

extern "C" void RemoveTemporaryFiles(int signal) {
  cleanupGate.Close(Pause, kPatience);
  cleanupSlots.ForEachArmed([](TCleanupTarget& target) {
    // An open file cannot be deleted here: close it first.
    const int descriptor = target.Descriptor.exchange(-1);
    if (descriptor >= 0) _close(descriptor);
    _wunlink(target.Path.data());
  });
  // Then end as the signal would have ended the process.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

TCleanupSlot* TakeCleanupSlot() {
  static std::atomic<bool> installed{false};
  if (!installed.exchange(true))
    for (const int signal : kCleanupSignals) std::signal(signal, RemoveTemporaryFiles);
  return cleanupSlots.Take();
}

std::error_code WindowsError(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    default:
      return {static_cast<int>(code), std::system_category()};
  }
}

}  // namespace

struct TTemporaryFile::TPlatform {
  std::filesystem::path Folder;
  std::filesystem::path Path;
  TCleanupSlot* Slot = nullptr;
  bool Moved = false;
};

TTemporaryFile::TTemporaryFile() : platform_(std::make_unique<TPlatform>()) {}

std::unique_ptr<TTemporaryFile> TTemporaryFile::Create(const std::filesystem::path& folder, bool,
                                                       std::error_code& error) {
  std::unique_ptr<TTemporaryFile> file(new TTemporaryFile());
  TPlatform& platform = *file->platform_;
  platform.Folder = folder;
  // Every temporary name is as long as this one.
  if ((folder / TemporaryName()).native().size() >= kLongestPath) {
    error = std::make_error_code(std::errc::filename_too_long);
    return nullptr;
  }
  platform.Slot = TakeCleanupSlot();
  error = CreateWithFreshName([&](const std::string& name) {
    const std::filesystem::path path = folder / name;
    const TNameChange change;
    int descriptor = -1;
    if (_wsopen_s(&descriptor, path.c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) != 0)
      return false;
    file->descriptor_ = descriptor;
    platform.Path = path;
    if (TCleanupSlot* slot = platform.Slot) {
      std::copy(path.native().begin(), path.native().end(), slot->Target.Path.begin());
      slot->Target.Path[path.native().size()] = L'\0';
      slot->Target.Descriptor = descriptor;
      slot->Armed = true;
    }
    return true;
  });
  if (error) return nullptr;
  return file;
}

TTemporaryFile::~TTemporaryFile() {
  TPlatform& platform = *platform_;
  const TNameChange change;
  int descriptor = descriptor_;
  if (platform.Slot) descriptor = platform.Slot->Target.Descriptor.exchange(-1);
  TCleanupSlots<TCleanupTarget>::Release(platform.Slot);
  if (descriptor >= 0) _close(descriptor);
  if (!platform.Moved && !platform.Path.empty()) _wunlink(platform.Path.c_str());
}

std::error_code TTemporaryFile::SetMode(unsigned) {
  return {};
}

std::error_code TTemporaryFile::MoveTo(const std::filesystem::path& name) {
  TPlatform& platform = *platform_;
  if (_commit(descriptor_) != 0) return LastError();
  const TNameChange change;
  // Windows renames no open file: close it first.
  const int descriptor =
      platform.Slot ? platform.Slot->Target.Descriptor.exchange(-1) : descriptor_;
  descriptor_ = -1;
  if (descriptor >= 0 && _close(descriptor) != 0) return LastError();
  const std::filesystem::path target = platform.Folder / name;
  if (!MoveFileExW(platform.Path.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return WindowsError(GetLastError());
  platform.Moved = true;
  TCleanupSlots<TCleanupTarget>::Release(platform.Slot);
  return {};
}

}  // namespace msapprox::detail
