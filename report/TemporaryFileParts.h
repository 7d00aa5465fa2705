#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <system_error>

namespace msapprox::detail {

// What the POSIX and the Windows halves of TTemporaryFile (TemporaryFile_posix.cpp,
// TemporaryFile_win.cpp) share: the temporary names, the table the signal handler reads and the
// gate that keeps it out of a name's change.

// ".msapprox-" and 65 random bits as 13 characters of [0-9a-v]: 23 bytes of ASCII, the same in
// every code page, whatever the final name's length.
std::string TemporaryName();

// Calls create(name) with fresh temporary names until it returns true, or until it returns false
// with errno other than EEXIST, whose failure is then given. After 100 names that were taken
// already: file_exists.
std::error_code CreateWithFreshName(const std::function<bool(const std::string& name)>& create);

// Named temporary files for the signal handler to remove. A fixed table, so that the handler
// only reads memory that exists for the whole process: a slot is Taken by one temporary file,
// and Armed while its Target (what the handler needs to remove it) is filled in and the file
// exists. More than four named temporary files at once go without the handler's cleanup.
template <class TTarget>
class TCleanupSlots {
 public:
  struct TSlot {
    std::atomic<bool> Taken{false};
    std::atomic<bool> Armed{false};
    TTarget Target{};
  };

  // A free slot, or nullptr when every one is taken.
  TSlot* Take() {
    for (TSlot& slot : slots_) {
      bool expected = false;
      if (slot.Taken.compare_exchange_strong(expected, true)) return &slot;
    }
    return nullptr;
  }
  // Disarms the slot and gives it back; nothing for nullptr.
  static void Release(TSlot*& slot) {
    if (!slot) return;
    slot->Armed = false;
    slot->Taken = false;
    slot = nullptr;
  }
  // Calls remove(target) for every armed slot: the signal handler's work.
  template <class TRemove>
  void ForEachArmed(TRemove remove) {
    for (TSlot& slot : slots_)
      if (slot.Armed.load()) remove(slot.Target);
  }

 private:
  std::array<TSlot, 4> slots_;
};

// The stretches in which a named temporary file is made, renamed or removed, against the signal
// handler that removes such files: the handler runs outside all of them, whichever thread the
// signal reached. On POSIX the thread in a stretch holds the signals, so that the handler runs
// on another thread (the main thread, or one of a toolkit's, which hold none) or after it; on
// Windows the SIGINT handler runs on a thread of the console's. Either way the handler closes the
// gate, so that no stretch begins, and waits until the open ones have ended. Every operation is
// a lock-free atomic one, as a signal handler needs.
class TCleanupGate {
 public:
  // A stretch begins. While the gate is closed the process is ending: `pause` until it has.
  template <class TPause>
  void Enter(TPause pause) {
    for (;;) {
      int state = state_.load();
      if (state & kClosed)
        pause();
      else if (state_.compare_exchange_weak(state, state + 1))
        return;
    }
  }
  void Leave() { state_.fetch_sub(1); }

  // The handler's side: closes the gate and waits, at most `patience` pauses, until no stretch is
  // open.
  template <class TPause>
  void Close(TPause pause, int patience) {
    state_.fetch_or(kClosed);
    for (int i = 0; i < patience && (state_.load() & ~kClosed) != 0; ++i) pause();
  }
  // Opens the gate again after a handler that let the process go on.
  void Open() { state_.fetch_and(~kClosed); }

 private:
  static constexpr int kClosed = 1 << 30;
  std::atomic<int> state_{0};  // kClosed and the number of open stretches
};

}  // namespace msapprox::detail
