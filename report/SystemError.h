#pragma once

#include <cerrno>
#include <system_error>

namespace msapprox::detail {

// The failure of the C library call that just failed, from errno.
inline std::error_code LastError() {
  return {errno, std::generic_category()};
}

}  // namespace msapprox::detail
