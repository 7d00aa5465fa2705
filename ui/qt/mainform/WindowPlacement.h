#pragma once

#include <QPoint>
#include <QSize>

// Where a window of outer size `window` (client area, inner border and frame) goes when it is
// first shown on a desktop of size `desktop` (the virtual screen over all monitors): left =
// (desktop width - window width) / 2 and top = (desktop height - window height) / 2, the fraction
// dropped, a negative result becoming 0 so that a window larger than the desktop keeps its title
// bar on screen. The result is in screen coordinates, whose origin is the primary monitor's
// top-left corner.
QPoint DesktopCentre(QSize desktop, QSize window);
