#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <system_error>

namespace msapprox::detail {

// What the POSIX and the Windows halves of TTemporaryFile (TemporaryFile_posix.cpp,
// TemporaryFile_win.cpp) share: the temporary names and the table the signal handler reads.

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

}  // namespace msapprox::detail
