// Where the window goes when first shown: centred on the virtual desktop, the half pixel dropped,
// never above or left of the desktop's origin.
#include <gtest/gtest.h>

#include "display/WindowPlacement.h"

namespace {

using msapprox::DesktopCentre;
using msapprox::TScreenPoint;

TEST(DesktopCentre, CentresAndKeepsTheTitleBarOnScreen) {
  struct TCase {
    const char* Name;
    int DesktopWidth, DesktopHeight, WindowWidth, WindowHeight;
    TScreenPoint Expected;
  };
  const TCase cases[] = {
      {"larger desktop", 1024, 768, 733, 719, {145, 24}},
      {"odd differences drop the half", 1025, 769, 722, 690, {151, 39}},
      {"two monitors side by side", 3840, 1080, 733, 719, {1553, 180}},
      {"narrower desktop", 640, 800, 733, 719, {0, 40}},
      {"lower desktop", 1280, 600, 733, 719, {273, 0}},
      {"smaller both ways", 640, 480, 733, 719, {0, 0}},
  };
  for (const TCase& c : cases) {
    const TScreenPoint p =
        DesktopCentre(c.DesktopWidth, c.DesktopHeight, c.WindowWidth, c.WindowHeight);
    EXPECT_EQ(p.Left, c.Expected.Left) << c.Name;
    EXPECT_EQ(p.Top, c.Expected.Top) << c.Name;
  }
}

}  // namespace
