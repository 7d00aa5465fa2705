#pragma once

namespace msapprox {

// A position or a size in pixels of the screen.
struct TScreenPoint {
  int Left = 0;
  int Top = 0;
  bool operator==(const TScreenPoint&) const = default;
};

// Where a window of outer size windowWidth x windowHeight (client area, inner border and frame)
// goes when it is first shown on a desktop of desktopWidth x desktopHeight (the virtual screen
// over all monitors): left = (desktop width - window width) / 2 and top = (desktop height - window
// height) / 2, the fraction dropped, a negative result becoming 0 so that a window larger than
// the desktop keeps its title bar on screen. The result is in screen coordinates, whose origin is
// the primary monitor's top-left corner.
TScreenPoint DesktopCentre(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight);

}  // namespace msapprox
