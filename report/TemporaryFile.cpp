#include "report/TemporaryFile.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace msapprox::detail {

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

constexpr std::string_view kPrefix = ".msapprox-";

// 65 random bits as 13 characters of [0-9a-v].
std::string RandomName() {
  static std::random_device device;
  std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  std::string name(kPrefix);
  for (int i = 0; i < 13; ++i, bits >>= 5) name += "0123456789abcdefghijklmnopqrstuv"[bits & 31];
  return name;
}

#ifdef _WIN32
constexpr std::size_t kLongestPath = 32768;  // the longest path Windows allows, in UTF-16 units
#endif

// Named temporary files for the signal handler to remove. A fixed table, so that the handler
// only reads memory that exists for the whole process: a slot is Taken by one temporary file,
// and Armed while the file's name is filled in and the file exists. More than four named
// temporary files at once go without the handler's cleanup.
struct TCleanupSlot {
  std::atomic<bool> Taken{false};
  std::atomic<bool> Armed{false};
#ifdef _WIN32
  std::atomic<int> Descriptor{-1};
  std::array<wchar_t, kLongestPath> Path{};
#else
  int Folder = -1;
  std::array<char, 32> Name{};
#endif
};
std::array<TCleanupSlot, 4> cleanupSlots;

#ifdef _WIN32
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM};
#else
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kCleanupSignals)];
#endif

extern "C" void RemoveTemporaryFiles(int signal) {
  for (TCleanupSlot& slot : cleanupSlots) {
    if (!slot.Armed.load()) continue;
#ifdef _WIN32
    // An open file cannot be deleted here: close it first.
    const int descriptor = slot.Descriptor.exchange(-1);
    if (descriptor >= 0) _close(descriptor);
    _wunlink(slot.Path.data());
#else
    unlinkat(slot.Folder, slot.Name.data(), 0);
#endif
  }
  // Then end as the signal would have ended the process.
#ifdef _WIN32
  std::signal(signal, SIG_DFL);
#else
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i)
    if (kCleanupSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
#endif
  std::raise(signal);
}

void InstallCleanupHandlers() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
#ifdef _WIN32
  for (const int signal : kCleanupSignals) std::signal(signal, RemoveTemporaryFiles);
#else
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFiles;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
    sigaction(kCleanupSignals[i], nullptr, &previousActions[i]);
    // A signal the process ignores (nohup) stays ignored.
    if (previousActions[i].sa_handler != SIG_IGN) sigaction(kCleanupSignals[i], &action, nullptr);
  }
#endif
}

#ifndef _WIN32
// Keeps the cleanup signals away while a temporary file gets or loses its name, so that the
// handler never sees a half-done step.
class TSignalsHeld {
 public:
  TSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kCleanupSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};
#endif

TCleanupSlot* TakeCleanupSlot() {
  InstallCleanupHandlers();
  for (TCleanupSlot& slot : cleanupSlots) {
    bool expected = false;
    if (slot.Taken.compare_exchange_strong(expected, true)) return &slot;
  }
  return nullptr;
}

void ReleaseCleanupSlot(TCleanupSlot*& slot) {
  if (!slot) return;
  slot->Armed = false;
  slot->Taken = false;
  slot = nullptr;
}

}  // namespace

struct TTemporaryFile::TPlatform {
#ifdef _WIN32
  std::filesystem::path Folder;
  std::filesystem::path Path;
#else
  int Folder = -1;   // O_PATH descriptor of the folder
  std::string Name;  // empty for an unnamed file
#endif
  TCleanupSlot* Slot = nullptr;
  bool Moved = false;
};

TTemporaryFile::TTemporaryFile() : platform_(std::make_unique<TPlatform>()) {}

#ifndef _WIN32

std::unique_ptr<TTemporaryFile> TTemporaryFile::Create(const std::string& folder, bool allowUnnamed,
                                                       std::error_code& error) {
  std::unique_ptr<TTemporaryFile> file(new TTemporaryFile());
  TPlatform& platform = *file->platform_;
  platform.Folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (platform.Folder < 0) {
    error = LastError();
    return nullptr;
  }
#ifdef O_TMPFILE
  // The unnamed file gets its name through /proc/self/fd, which must be there.
  if (allowUnnamed && access("/proc/self/fd", X_OK) == 0) {
    file->descriptor_ = openat(platform.Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file->descriptor_ >= 0) return file;
    // Without support in the kernel or the file system: a named file instead.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error = LastError();
      return nullptr;
    }
  }
#endif
  platform.Slot = TakeCleanupSlot();
  for (int attempt = 0; attempt < 100; ++attempt) {
    TSignalsHeld held;
    const std::string name = RandomName();
    file->descriptor_ = openat(platform.Folder, name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file->descriptor_ >= 0) {
      platform.Name = name;
      if (TCleanupSlot* slot = platform.Slot) {
        slot->Folder = platform.Folder;
        std::copy(name.begin(), name.end(), slot->Name.begin());
        slot->Name[name.size()] = '\0';
        slot->Armed = true;
      }
      return file;
    }
    if (errno != EEXIST) break;
  }
  error = LastError();
  return nullptr;
}

TTemporaryFile::~TTemporaryFile() {
  TPlatform& platform = *platform_;
  {
    TSignalsHeld held;
    if (!platform.Name.empty() && !platform.Moved)
      unlinkat(platform.Folder, platform.Name.c_str(), 0);
    ReleaseCleanupSlot(platform.Slot);
  }
  if (descriptor_ >= 0) close(descriptor_);
  if (platform.Folder >= 0) close(platform.Folder);
}

std::error_code TTemporaryFile::SetMode(unsigned mode) {
  if (fchmod(descriptor_, static_cast<mode_t>(mode)) != 0) return LastError();
  return {};
}

std::error_code TTemporaryFile::MoveTo(const std::string& name) {
  TPlatform& platform = *platform_;
  if (fsync(descriptor_) != 0) return LastError();
  {
    TSignalsHeld held;
    if (platform.Name.empty()) {
      // An unnamed file cannot replace another at once: it gets a temporary name first.
      const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
      std::string linked;
      for (int attempt = 0; attempt < 100 && linked.empty(); ++attempt) {
        const std::string candidate = RandomName();
        if (linkat(AT_FDCWD, self.c_str(), platform.Folder, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
            0)
          linked = candidate;
        else if (errno != EEXIST)
          return LastError();
      }
      if (linked.empty()) return std::make_error_code(std::errc::file_exists);
      if (renameat(platform.Folder, linked.c_str(), platform.Folder, name.c_str()) != 0) {
        const std::error_code error = LastError();
        unlinkat(platform.Folder, linked.c_str(), 0);
        return error;
      }
    } else {
      if (renameat(platform.Folder, platform.Name.c_str(), platform.Folder, name.c_str()) != 0)
        return LastError();
      ReleaseCleanupSlot(platform.Slot);
    }
    platform.Moved = true;
  }
  // The rename itself reaches the disk with the folder.
  const int folder = openat(platform.Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (close(descriptor) != 0) return LastError();
  return {};
}

#else  // _WIN32

namespace {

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

std::unique_ptr<TTemporaryFile> TTemporaryFile::Create(const std::string& folder, bool,
                                                       std::error_code& error) {
  std::unique_ptr<TTemporaryFile> file(new TTemporaryFile());
  TPlatform& platform = *file->platform_;
  platform.Folder = std::filesystem::path(folder);
  platform.Slot = TakeCleanupSlot();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path = platform.Folder / RandomName();
    if (path.native().size() >= kLongestPath) {
      error = std::make_error_code(std::errc::filename_too_long);
      return nullptr;
    }
    int descriptor = -1;
    if (_wsopen_s(&descriptor, path.c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) == 0) {
      file->descriptor_ = descriptor;
      platform.Path = path;
      if (TCleanupSlot* slot = platform.Slot) {
        std::copy(path.native().begin(), path.native().end(), slot->Path.begin());
        slot->Path[path.native().size()] = L'\0';
        slot->Descriptor = descriptor;
        slot->Armed = true;
      }
      return file;
    }
    if (errno != EEXIST) break;
  }
  error = LastError();
  return nullptr;
}

TTemporaryFile::~TTemporaryFile() {
  TPlatform& platform = *platform_;
  int descriptor = descriptor_;
  if (platform.Slot) descriptor = platform.Slot->Descriptor.exchange(-1);
  ReleaseCleanupSlot(platform.Slot);
  if (descriptor >= 0) _close(descriptor);
  if (!platform.Moved && !platform.Path.empty()) _wunlink(platform.Path.c_str());
}

std::error_code TTemporaryFile::SetMode(unsigned) {
  return {};
}

std::error_code TTemporaryFile::MoveTo(const std::string& name) {
  TPlatform& platform = *platform_;
  if (_commit(descriptor_) != 0) return LastError();
  // Windows renames no open file: close it first.
  const int descriptor = platform.Slot ? platform.Slot->Descriptor.exchange(-1) : descriptor_;
  descriptor_ = -1;
  if (descriptor >= 0 && _close(descriptor) != 0) return LastError();
  const std::filesystem::path target = platform.Folder / std::filesystem::path(name);
  if (!MoveFileExW(platform.Path.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return WindowsError(GetLastError());
  platform.Moved = true;
  ReleaseCleanupSlot(platform.Slot);
  return {};
}

#endif

}  // namespace msapprox::detail
