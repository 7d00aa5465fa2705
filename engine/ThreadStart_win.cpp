// The Windows half of StartThread: a std::thread as it is. Windows has no signal masks (its C
// library calls a SIGINT handler on a thread of the console's, SIGTERM only on the thread that
// raises it), and a 64-bit process's address space holds the stacks of any number of threads.
#include "engine/ThreadStart.h"

#include <thread>
#include <utility>

namespace msapprox {

struct TThread::THandle {
  std::thread Thread;
};

void TThread::TDeleteHandle::operator()(THandle* handle) const {
  delete handle;
}

void TThread::Join() {
  if (!handle_) return;
  handle_->Thread.join();
  handle_.reset();
}

namespace detail {

TThread StartSystemThread(std::function<void()> body) {
  TThread::THandlePtr handle(new TThread::THandle());
  handle->Thread = std::thread(std::move(body));
  return TThread(std::move(handle));
}

}  // namespace detail
}  // namespace msapprox
