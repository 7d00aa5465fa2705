// The POSIX half of TTemporaryFile: the folder held open by an O_PATH descriptor and every name
// taken relative to it, the unnamed O_TMPFILE file where the kernel and the file system have it,
// and the named one removed by a handler of SIGINT, SIGTERM and SIGHUP.
#include "report/TemporaryFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/SystemError.h"
#include "report/TemporaryFileParts.h"

namespace msapprox::detail {

namespace {

// What the signal handler removes: a name in a folder held open.
struct TCleanupTarget {
  int Folder = -1;
  std::array<char, 32> Name{};
};
TCleanupSlots<TCleanupTarget> cleanupSlots;
using TCleanupSlot = TCleanupSlots<TCleanupTarget>::TSlot;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kCleanupSignals)];

extern "C" void RemoveTemporaryFiles(int signal) {
  cleanupSlots.ForEachArmed(
      [](const TCleanupTarget& target) { unlinkat(target.Folder, target.Name.data(), 0); });
  // Then end as the signal would have ended the process.
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i)
    if (kCleanupSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  std::raise(signal);
}

void InstallCleanupHandlers() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFiles;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
    sigaction(kCleanupSignals[i], nullptr, &previousActions[i]);
    // A signal the process ignores (nohup) stays ignored.
    if (previousActions[i].sa_handler != SIG_IGN) sigaction(kCleanupSignals[i], &action, nullptr);
  }
}

TCleanupSlot* TakeCleanupSlot() {
  InstallCleanupHandlers();
  return cleanupSlots.Take();
}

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

}  // namespace

struct TTemporaryFile::TPlatform {
  int Folder = -1;   // O_PATH descriptor of the folder
  std::string Name;  // empty for an unnamed file
  TCleanupSlot* Slot = nullptr;
  bool Moved = false;
};

TTemporaryFile::TTemporaryFile() : platform_(std::make_unique<TPlatform>()) {}

std::unique_ptr<TTemporaryFile> TTemporaryFile::Create(const std::filesystem::path& folder,
                                                       bool allowUnnamed, std::error_code& error) {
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
  error = CreateWithFreshName([&](const std::string& name) {
    TSignalsHeld held;
    file->descriptor_ = openat(platform.Folder, name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file->descriptor_ < 0) return false;
    platform.Name = name;
    if (TCleanupSlot* slot = platform.Slot) {
      slot->Target.Folder = platform.Folder;
      std::copy(name.begin(), name.end(), slot->Target.Name.begin());
      slot->Target.Name[name.size()] = '\0';
      slot->Armed = true;
    }
    return true;
  });
  if (error) return nullptr;
  return file;
}

TTemporaryFile::~TTemporaryFile() {
  TPlatform& platform = *platform_;
  {
    TSignalsHeld held;
    if (!platform.Name.empty() && !platform.Moved)
      unlinkat(platform.Folder, platform.Name.c_str(), 0);
    TCleanupSlots<TCleanupTarget>::Release(platform.Slot);
  }
  if (descriptor_ >= 0) close(descriptor_);
  if (platform.Folder >= 0) close(platform.Folder);
}

std::error_code TTemporaryFile::SetMode(unsigned mode) {
  if (fchmod(descriptor_, static_cast<mode_t>(mode)) == 0) return {};
  // A file system without permission bits (FAT, on a USB stick or through FUSE) refuses them for
  // the file just created: ENOSYS from fusefat, EPERM from the kernel's vfat, ENOTSUP elsewhere.
  // Its files all have the bits the volume gives them, so the file is written without.
  if (errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS || errno == EPERM) return {};
  return LastError();
}

std::error_code TTemporaryFile::MoveTo(const std::filesystem::path& name) {
  TPlatform& platform = *platform_;
  if (fsync(descriptor_) != 0) return LastError();
  {
    TSignalsHeld held;
    if (platform.Name.empty()) {
      // An unnamed file cannot replace another at once: it gets a temporary name first.
      const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
      std::string linked;
      if (const std::error_code error = CreateWithFreshName([&](const std::string& candidate) {
            if (linkat(AT_FDCWD, self.c_str(), platform.Folder, candidate.c_str(),
                       AT_SYMLINK_FOLLOW) != 0)
              return false;
            linked = candidate;
            return true;
          }))
        return error;
      if (renameat(platform.Folder, linked.c_str(), platform.Folder, name.c_str()) != 0) {
        const std::error_code error = LastError();
        unlinkat(platform.Folder, linked.c_str(), 0);
        return error;
      }
    } else {
      if (renameat(platform.Folder, platform.Name.c_str(), platform.Folder, name.c_str()) != 0)
        return LastError();
      TCleanupSlots<TCleanupTarget>::Release(platform.Slot);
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

}  // namespace msapprox::detail
