// The chart menu's keys: every command has one, no two share one, and none is a key that the
// window's text fields use themselves (where the field would win or lose its own editing).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "display/ChartMenu.h"

namespace {

TEST(ChartMenu, EveryCommandHasAKeyOfItsOwnThatNoTextFieldUses) {
  // Copy, paste, cut, undo, redo, select all; and under X11 the line edits' Emacs keys.
  const std::set<std::string> fieldKeys = {"Ctrl+C",       "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y",
                                           "Ctrl+Shift+Z", "Ctrl+A", "Ctrl+E", "Ctrl+D", "Ctrl+K",
                                           "Ctrl+H",       "Ctrl+B", "Ctrl+F", "Ctrl+U"};
  std::set<std::string> seen;
  for (const msapprox::TChartMenuEntry& entry : msapprox::kChartMenu) {
    const std::string key = msapprox::ShortcutText(entry.Shortcut);
    EXPECT_FALSE(key.empty()) << entry.Text;
    EXPECT_TRUE(seen.insert(key).second) << key << " twice";
    EXPECT_FALSE(fieldKeys.contains(key)) << key << " is a text field's";
  }
  EXPECT_EQ(msapprox::ShortcutText({'S', true}), "Ctrl+Shift+S");
  EXPECT_EQ(msapprox::ShortcutText({}), "");
}

}  // namespace
