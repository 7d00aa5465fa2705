// The part of the temporary file that both systems share: its random names and the tries for a
// free one. The system calls are in TemporaryFile_posix.cpp and TemporaryFile_win.cpp.
#include "report/TemporaryFileParts.h"

#include <cerrno>
#include <cstdint>
#include <random>

#include "report/SystemError.h"

namespace msapprox::detail {

std::string TemporaryName() {
  static std::random_device device;
  std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  std::string name(".msapprox-");
  for (int i = 0; i < 13; ++i, bits >>= 5) name += "0123456789abcdefghijklmnopqrstuv"[bits & 31];
  return name;
}

std::error_code CreateWithFreshName(const std::function<bool(const std::string& name)>& create) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (create(TemporaryName())) return {};
    if (errno != EEXIST) return LastError();
  }
  return std::make_error_code(std::errc::file_exists);
}

}  // namespace msapprox::detail
