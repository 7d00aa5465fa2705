/*
 * Centres a window within the desktop's size.
 */
#include "display/WindowPlacement.h"

#include <algorithm>

namespace msapprox {

TScreenPoint DesktopCentre(int desktopWidth, int desktopHeight, int windowWidth,
                           int windowHeight) {
  // Widths 1920 and 800 give 560; 800 and 1000 give -100, raised to 0.
  return {std::max((desktopWidth - windowWidth) / 2, 0),
          std::max((desktopHeight - windowHeight) / 2, 0)};
}

}  // namespace msapprox
