#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace msapprox::analysis {

// Large blocks kept from one computation to the next. A degree sweep or a run's figures make
// blocks of several megabytes (the factors' copies, the conversion's tables); made and freed anew
// each time on a thread other than the window's, they were left in that thread's arena of the C
// library, which gives back none of it while the thread lives. A workspace owned by whoever
// repeats the computation (the sweep queue, the window's session) hands the same blocks out again,
// so that the memory stays at one computation's need and its pages are not faulted in again.
//
// A block is taken for a size and comes back when its TKeptArray goes: the smallest kept block
// that is large enough, else a new one, for which the largest kept block that is too small is
// freed. So the workspace keeps no more blocks than were taken at once, none larger than the
// largest asked for. Its blocks may be taken and given back on any thread.
class TWorkspace {
 public:
  TWorkspace() = default;
  TWorkspace(const TWorkspace&) = delete;
  TWorkspace& operator=(const TWorkspace&) = delete;

  // The bytes of the blocks kept now, not counting those taken.
  std::size_t KeptBytes() const;
  // Frees the kept blocks; those taken now are kept again when they come back.
  void Release();

  struct TBlock {
    std::unique_ptr<std::byte[]> Data;
    std::size_t Size = 0;
  };
  TBlock Take(std::size_t bytes);
  void GiveBack(TBlock block);

 private:
  mutable std::mutex mutex_;
  std::vector<TBlock> kept_;
};

// `count` uninitialised T in a block of `workspace`, or in one of its own without one, given back
// to the workspace on destruction. T is trivially copyable and destructible, so that its objects
// begin to exist in the block as it is written.
template <class T>
class TKeptArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  TKeptArray() = default;
  TKeptArray(std::size_t count, TWorkspace* workspace)
      : workspace_(workspace),
        block_(workspace ? workspace->Take(count * sizeof(T))
                         : TWorkspace::TBlock{
                               std::make_unique_for_overwrite<std::byte[]>(count * sizeof(T)),
                               count * sizeof(T)}) {}
  TKeptArray(TKeptArray&& other) noexcept
      : workspace_(other.workspace_), block_(std::exchange(other.block_, {})) {}
  TKeptArray& operator=(TKeptArray&& other) noexcept {
    if (this != &other) {
      Reset();
      workspace_ = other.workspace_;
      block_ = std::exchange(other.block_, {});
    }
    return *this;
  }
  ~TKeptArray() { Reset(); }

  T* get() const { return reinterpret_cast<T*>(block_.Data.get()); }
  T& operator[](std::size_t i) const { return get()[i]; }
  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return block_.Data != nullptr; }

 private:
  void Reset() {
    if (workspace_ && block_.Data) workspace_->GiveBack(std::move(block_));
    block_ = {};
  }

  TWorkspace* workspace_ = nullptr;
  TWorkspace::TBlock block_;
};

}  // namespace msapprox::analysis
