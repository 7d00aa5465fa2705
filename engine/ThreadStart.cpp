// What starting a thread does on every system: the check that tests set to refuse starts, and the
// thread object's moves.
#include "engine/ThreadStart.h"

#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

namespace msapprox {

namespace {

std::mutex checkMutex;
std::function<bool()> startCheck;

}  // namespace

TThread::TThread() = default;

TThread::TThread(THandlePtr handle) : handle_(std::move(handle)) {}

TThread::~TThread() {
  Join();
}

TThread::TThread(TThread&& other) noexcept = default;

TThread& TThread::operator=(TThread&& other) noexcept {
  if (this != &other) {
    Join();
    handle_ = std::move(other.handle_);
  }
  return *this;
}

TThread StartThread(std::function<void()> body) {
  {
    std::lock_guard lock(checkMutex);
    if (startCheck && !startCheck())
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  return detail::StartSystemThread(std::move(body));
}

void SetThreadStartCheck(std::function<bool()> mayStart) {
  std::lock_guard lock(checkMutex);
  startCheck = std::move(mayStart);
}

}  // namespace msapprox
