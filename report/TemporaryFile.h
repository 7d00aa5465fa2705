#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

namespace msapprox::detail {

// The temporary file that a replaced file is written to, in the folder of the file it replaces.
// Unnamed where the system allows it (Linux O_TMPFILE): a new file is then linked under its own
// name at once, and one that replaces a file gets a temporary name only for the two system calls
// of its link and rename. Otherwise named ".msapprox-" and 13 random letters and digits, 23 bytes
// whatever the final name's length (which may be the 255 bytes a folder entry allows), created
// exclusively without following a symlink. A named file is removed by a handler of SIGINT,
// SIGTERM and SIGHUP (SIGINT and SIGTERM on Windows) for as long as it exists; the handler waits
// while a thread makes, renames or removes a name, so that it never meets a half-done step. Only
// what ends a process without a handler (SIGKILL, TerminateProcess) can leave a named file.
//
// One half for each system, chosen by CMake: TemporaryFile_posix.cpp and TemporaryFile_win.cpp
// (paths reach the system as UTF-16 there), over what TemporaryFile.cpp gives both.
class TTemporaryFile {
 public:
  static std::unique_ptr<TTemporaryFile> Create(const std::filesystem::path& folder,
                                                bool allowUnnamed, std::error_code& error);
  // Removes the file if it was not moved into place.
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }
  // Gives the file these permission bits (POSIX; nothing on Windows). On a file system that keeps
  // none (FAT), which refuses them with ENOTSUP, ENOSYS or EPERM, the file stays as it is and no
  // failure is given.
  std::error_code SetMode(unsigned mode);
  // Flushes the content to disk, closes the file and renames it to `name` in its folder,
  // replacing the file of that name.
  std::error_code MoveTo(const std::filesystem::path& name);

  struct TPlatform;

 private:
  TTemporaryFile();
  int descriptor_ = -1;
  std::unique_ptr<TPlatform> platform_;
};

}  // namespace msapprox::detail
