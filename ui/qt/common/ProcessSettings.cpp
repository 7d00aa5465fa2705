#include "ui/qt/common/ProcessSettings.h"

#include <csignal>

#include <malloc.h>

void UseWindowProcessSettings() {
  std::signal(SIGPIPE, SIG_IGN);
  // Leaves glibc's own raising of its mapping and trim thresholds as it is.
  mallopt(M_ARENA_MAX, 1);
}
