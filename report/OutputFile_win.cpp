// The Windows half of the careful file writer's calls: the C library's descriptors, opened
// through its UTF-16 calls.
#include "report/OutputFilePlatform.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <share.h>

#include "report/SystemError.h"

namespace msapprox::detail {

int WriteSome(int descriptor, const char* data, std::size_t size) {
  const unsigned piece = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
  return _write(descriptor, data, piece);
}

int CloseDescriptor(int descriptor) {
  return _close(descriptor);
}

int DescriptorNamed(const std::string&) {
  return -1;
}

// Windows names no open descriptors (DescriptorNamed), so nothing asks for a copy.
int DuplicateDescriptor(int) {
  errno = ENOSYS;
  return -1;
}

// The C library has no writes that do not block: `blocking` changes nothing here.
int OpenForWriting(const std::filesystem::path& path, bool) {
  int descriptor = -1;
  if (_wsopen_s(&descriptor, path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) !=
      0)
    return -1;
  return descriptor;
}

int WaitForRoom(int, int) {
  return 1;
}

std::error_code ReplaceableFileMode(const std::filesystem::path& file, unsigned& mode) {
  mode = 0;
  if (_waccess(file.c_str(), 2) != 0) return LastError();
  return {};
}

}  // namespace msapprox::detail
