// The POSIX half of StartThread: pthread_create with a stack of its own size, and the termination
// signals blocked on the creating thread for the moment of the start, since a new thread inherits
// its creator's signal mask and so has them blocked from its first instruction.
#include "engine/ThreadStart.h"

#include <csignal>
#include <exception>
#include <system_error>
#include <utility>

#include <pthread.h>

namespace msapprox {

struct TThread::THandle {
  pthread_t Id;
};

void TThread::TDeleteHandle::operator()(THandle* handle) const {
  delete handle;
}

void TThread::Join() {
  if (!handle_) return;
  pthread_join(handle_->Id, nullptr);
  handle_.reset();
}

namespace {

constexpr std::size_t kStackSize = std::size_t{1} << 20;

// Blocks SIGINT, SIGTERM and SIGHUP on the calling thread for its lifetime.
class TTerminationSignalsBlocked {
 public:
  TTerminationSignalsBlocked() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~TTerminationSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  TTerminationSignalsBlocked(const TTerminationSignalsBlocked&) = delete;
  TTerminationSignalsBlocked& operator=(const TTerminationSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

extern "C" void* RunBody(void* body) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  try {
    (*owned)();
  } catch (...) {
    std::terminate();  // as std::thread does
  }
  return nullptr;
}

}  // namespace

namespace detail {

TThread StartSystemThread(std::function<void()> body) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  TThread::THandlePtr handle(new TThread::THandle());
  pthread_attr_t attributes;
  if (const int failed = pthread_attr_init(&attributes))
    throw std::system_error(failed, std::generic_category());
  pthread_attr_setstacksize(&attributes, kStackSize);
  int failed;
  {
    const TTerminationSignalsBlocked blocked;
    failed = pthread_create(&handle->Id, &attributes, RunBody, owned.get());
  }
  pthread_attr_destroy(&attributes);
  if (failed) throw std::system_error(failed, std::generic_category());
  owned.release();  // the thread's own now
  return TThread(std::move(handle));
}

}  // namespace detail
}  // namespace msapprox
