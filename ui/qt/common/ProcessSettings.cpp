#include "ui/qt/common/ProcessSettings.h"

#include <csignal>

#include <QPixmapCache>

namespace {

constexpr int kPixmapCacheKilobytes = 2048;

}  // namespace

void UseWindowProcessSettings() {
  std::signal(SIGPIPE, SIG_IGN);
  QPixmapCache::setCacheLimit(kPixmapCacheKilobytes);
}
