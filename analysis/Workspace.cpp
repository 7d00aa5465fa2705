/*
 * Keeps returned blocks in a list under one mutex and hands them out again by size. Memory is
 * allocated and freed outside the lock, so that other threads wait only for the list work.
 */
#include "analysis/Workspace.h"

#include <algorithm>

namespace msapprox::analysis {

std::size_t TWorkspace::KeptBytes() const {
  const std::lock_guard lock(mutex_);
  std::size_t bytes = 0;
  for (const TBlock& block : kept_) bytes += block.Size;
  return bytes;
}

void TWorkspace::Release() {
  std::vector<TBlock> freed;
  {
    const std::lock_guard lock(mutex_);
    freed.swap(kept_);
  }
}

TWorkspace::TBlock TWorkspace::Take(std::size_t bytes) {
  TBlock dropped;  // freed after the lock is left
  {
    const std::lock_guard lock(mutex_);
    auto fits = kept_.end(), largest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      // With blocks of 4 and 8 MB kept, a request for 3 takes the 4; one for 10 drops the 8 and
      // allocates 10.
      if (it->Size >= bytes && (fits == kept_.end() || it->Size < fits->Size)) fits = it;
      if (largest == kept_.end() || it->Size > largest->Size) largest = it;
    }
    if (fits != kept_.end()) {
      TBlock block = std::move(*fits);
      kept_.erase(fits);
      return block;
    }
    if (largest != kept_.end()) {
      dropped = std::move(*largest);
      kept_.erase(largest);
    }
  }
  return {std::make_unique_for_overwrite<std::byte[]>(bytes), bytes};
}

void TWorkspace::GiveBack(TBlock block) {
  const std::lock_guard lock(mutex_);
  kept_.push_back(std::move(block));
}

}  // namespace msapprox::analysis
