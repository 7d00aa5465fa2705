// The POSIX half of TTemporaryFile: the folder held open by an O_PATH descriptor and every name
// taken relative to it, the unnamed O_TMPFILE file where the kernel and the file system have it,
// and the named one removed by a handler of SIGINT, SIGTERM and SIGHUP, kept out of every change
// of a name by the signal mask of the thread that makes it and by the cleanup gate.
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
#include <time.h>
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
TCleanupGate cleanupGate;

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kCleanupSignals)];

// The wait for a name's change on another thread: a millisecond at a time (nanosleep may be
// called in a signal handler), five seconds at most, for a change is a system call or two.
void Pause() {
  const timespec millisecond{0, 1000000};
  nanosleep(&millisecond, nullptr);
}
constexpr int kPatience = 5000;

extern "C" void RemoveTemporaryFiles(int signal) {
  const int savedErrno = errno;
  cleanupGate.Close(Pause, kPatience);
  cleanupSlots.ForEachArmed(
      [](const TCleanupTarget& target) { unlinkat(target.Folder, target.Name.data(), 0); });
  // Then end as the signal would have ended the process: raised again with the action that was
  // there before, it waits until this handler returns (which holds it), and then ends the
  // process unless that action was a handler of its own.
  bool ends = true;
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    if (kCleanupSignals[i] != signal) continue;
    sigaction(signal, &previousActions[i], nullptr);
    ends = previousActions[i].sa_handler == SIG_DFL;
  }
  std::raise(signal);
  if (!ends) cleanupGate.Open();
  errno = savedErrno;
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

// A temporary file gets or loses its name: the cleanup signals are held on this thread, and the
// handler, should another thread take one of them meanwhile, waits until the change is done, so
// that it never sees a half-done step.
class TNameChange {
 public:
  TNameChange() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kCleanupSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
    cleanupGate.Enter(Pause);
  }
  ~TNameChange() {
    cleanupGate.Leave();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  TNameChange(const TNameChange&) = delete;
  TNameChange& operator=(const TNameChange&) = delete;

 private:
  sigset_t previous_;
};

// Gives the unnamed file `descriptor` the name `name` in `folder`: at once where no file has that
// name, so that it never has another; otherwise under a temporary name first, renamed over the
// file there, since a link cannot replace one.
std::error_code NameUnnamedFile(int folder, int descriptor, const std::filesystem::path& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
  if (errno != EEXIST) return LastError();
  std::string linked;
  if (const std::error_code error = CreateWithFreshName([&](const std::string& candidate) {
        if (linkat(AT_FDCWD, self.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) != 0)
          return false;
        linked = candidate;
        return true;
      }))
    return error;
  if (renameat(folder, linked.c_str(), folder, name.c_str()) != 0) {
    const std::error_code error = LastError();
    unlinkat(folder, linked.c_str(), 0);
    return error;
  }
  return {};
}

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
  // Also for an unnamed file: a signal that another thread takes while it gets its name then waits
  // for the name, instead of ending the process with the file under a temporary one.
  InstallCleanupHandlers();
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
  platform.Slot = cleanupSlots.Take();
  error = CreateWithFreshName([&](const std::string& name) {
    const TNameChange change;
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
    const TNameChange change;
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
    const TNameChange change;
    if (platform.Name.empty()) {
      if (const std::error_code error = NameUnnamedFile(platform.Folder, descriptor_, name))
        return error;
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
