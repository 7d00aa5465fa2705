#include "ui/qt/common/ProcessSettings.h"

#include <csignal>

void UseWindowProcessSettings() {
  std::signal(SIGPIPE, SIG_IGN);
}
