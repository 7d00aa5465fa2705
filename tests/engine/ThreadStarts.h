#pragma once

#include <atomic>
#include <cstdlib>

#include "engine/ThreadStart.h"

namespace msapprox::test {

// While it lives, StartThread starts `allowed` threads and refuses every later start as the
// system refuses one (a process limit such as prlimit --nproc), counting the starts asked for.
class TLimitedThreadStarts {
 public:
  explicit TLimitedThreadStarts(int allowed) : allowed_(allowed) {
    SetThreadStartCheck([this] { return ++asked_ <= allowed_; });
  }
  ~TLimitedThreadStarts() { SetThreadStartCheck({}); }
  TLimitedThreadStarts(const TLimitedThreadStarts&) = delete;
  TLimitedThreadStarts& operator=(const TLimitedThreadStarts&) = delete;

  int Asked() const { return asked_; }

 private:
  const int allowed_;
  std::atomic<int> asked_{0};
};

// Sets MSAPPROX_THREADS, or removes it for nullptr.
inline void SetThreadsVariable(const char* value) {
#if defined(_WIN32)
  _putenv_s("MSAPPROX_THREADS", value ? value : "");
#else
  if (value)
    setenv("MSAPPROX_THREADS", value, 1);
  else
    unsetenv("MSAPPROX_THREADS");
#endif
}

}  // namespace msapprox::test
