// The POSIX half of the careful file writer's calls: file descriptors, opened blocking or not, the
// names of open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) and the access check of the
// real user.
#include "report/OutputFilePlatform.h"

#include <charconv>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/SystemError.h"

namespace msapprox::detail {

// The cap of 1 GiB (1073741824) keeps the count within int, so a larger request is taken only in
// part and the caller has to go on from the returned count.
int WriteSome(int descriptor, const char* data, std::size_t size) {
  return static_cast<int>(write(descriptor, data, size > (1u << 30) ? (1u << 30) : size));
}

int CloseDescriptor(int descriptor) {
  return close(descriptor);
}

int DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  // The rest of the path must be a number to its last character: "/dev/fd/3" gives 3, while
  // "/dev/fd/3x" stops before the end and "/dev/fd/" has no digits, so both give -1.
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    int descriptor = -1;
    const char* end = path.data() + path.size();
    const auto [last, code] = std::from_chars(path.data() + prefix.size(), end, descriptor);
    if (code == std::errc() && last == end && last != path.data() + prefix.size())
      return descriptor;
  }
  return -1;
}

int DuplicateDescriptor(int descriptor) {
  return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

// Without O_CREAT, a path that has vanished fails instead of becoming a new regular file; O_NOCTTY
// keeps a terminal from becoming the process's controlling one.
int OpenForWriting(const std::filesystem::path& path, bool blocking) {
  return open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (blocking ? 0 : O_NONBLOCK));
}

int WaitForRoom(int descriptor, int milliseconds) {
  pollfd wait{descriptor, POLLOUT, 0};
  return poll(&wait, 1, milliseconds);
}

// A rename needs write permission on the folder, not on the file, so the file's own permission is
// asked here, for the effective user. On failure `mode` is left untouched.
std::error_code ReplaceableFileMode(const std::filesystem::path& file, unsigned& mode) {
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return LastError();
  mode = info.st_mode & 07777;
  return {};
}

}  // namespace msapprox::detail
