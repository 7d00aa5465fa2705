#include "ui/qt/common/ProcessSettings.h"

#include <csignal>

#include <QPixmapCache>

#include <malloc.h>

namespace {

constexpr int kOwnMappingThreshold = 256 * 1024;
constexpr int kPixmapCacheKilobytes = 2048;

}  // namespace

void UseWindowProcessSettings() {
  std::signal(SIGPIPE, SIG_IGN);
  // Setting the threshold also ends glibc's own raising of it and of the trim threshold.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingThreshold);
}

void UseWindowCacheLimits() {
  QPixmapCache::setCacheLimit(kPixmapCacheKilobytes);
}
