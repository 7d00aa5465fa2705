/*
 * Computes a centred window's top-left corner.
 */
#include "ui/qt/mainform/WindowPlacement.h"

#include <algorithm>

QPoint DesktopCentre(QSize desktop, QSize window) {
  const int left = (desktop.width() - window.width()) / 2;
  const int top = (desktop.height() - window.height()) / 2;
  // 768 - 800 gives -16, raised to 0.
  return QPoint(std::max(left, 0), std::max(top, 0));
}
