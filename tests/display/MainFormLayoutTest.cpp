// The designed window: the components fit the client area without covering each other (a typo in
// a place shows here before it shows on screen), the tab order names focusable components, and
// the radio group's options share the height below its caption.
#include <gtest/gtest.h>

#include <string>

#include "display/MainFormLayout.h"

namespace {

using msapprox::MainFormComponent;
using msapprox::MainFormComponents;
using msapprox::RadioItemPlace;
using msapprox::TComponentKind;
using msapprox::TComponentPlace;
using msapprox::TItemPlace;

bool Overlap(const TComponentPlace& p, const TComponentPlace& q) {
  return p.Left < q.Left + q.Width && q.Left < p.Left + p.Width && p.Top < q.Top + q.Height &&
         q.Top < p.Top + p.Height;
}

TEST(MainFormLayout, SeenComponentsLieInsideTheClientAreaApart) {
  for (const TComponentPlace& p : MainFormComponents()) {
    const bool inside = p.Left >= 0 && p.Top >= 0 && p.Left + p.Width <= msapprox::kClientWidth &&
                        p.Top + p.Height <= msapprox::kClientHeight;
    if (p.Name == "LP") {
      EXPECT_GE(p.Top, msapprox::kClientHeight) << "LP is never seen";
      continue;
    }
    if (!p.Visible) continue;
    EXPECT_TRUE(inside) << p.Name;
    for (const TComponentPlace& q : MainFormComponents()) {
      if (&q != &p && q.Visible && q.Name != "LP") {
        EXPECT_FALSE(Overlap(p, q)) << p.Name << " " << q.Name;
      }
    }
  }
}

TEST(MainFormLayout, TabOrderNamesFocusableComponentsOnce) {
  std::string seen;
  for (std::string_view name : msapprox::kTabOrder) {
    const TComponentPlace& p = MainFormComponent(name);
    EXPECT_NE(p.Kind, TComponentKind::Label) << name;
    EXPECT_NE(p.Kind, TComponentKind::Chart) << name;
    EXPECT_EQ(seen.find("/" + std::string(name) + "/"), std::string::npos) << name;
    seen += "/" + std::string(name) + "/";
  }
  EXPECT_THROW(MainFormComponent("Series1"), std::invalid_argument);
}

TEST(RadioItemPlace, SharesTheHeightBelowTheCaption) {
  struct TCase {
    int Width, Height, Caption, Count, Index;
    TItemPlace Expected;
  };
  const TCase cases[] = {
      // 89 - 17 - 5 = 67 pixels: two options of 33, the odd pixel split (half of it dropped).
      {257, 89, 17, 2, 0, {8, 17, 241, 33}},
      {257, 89, 17, 2, 1, {8, 50, 241, 33}},
      // 66 pixels: two of 33 right below the caption.
      {257, 89, 18, 2, 1, {8, 51, 241, 33}},
      // 68 pixels in three: 22 each, 2 left over, 1 above.
      {100, 89, 16, 3, 2, {8, 61, 84, 22}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RadioItemPlace(c.Width, c.Height, c.Caption, c.Count, c.Index), c.Expected)
        << c.Height << " " << c.Caption << " " << c.Index;
}

}  // namespace
