#pragma once

#include <array>
#include <string>
#include <string_view>

// The chart's context menu: its items in order, separators between the groups, which of them
// can be chosen, and the key of each, which works anywhere in the main window and is shown beside
// its entry.
//
// From the keyboard, Shift+F10 and the Menu key open the menu: at the pointer while it is over
// the chart, whatever has the focus; otherwise when the focus is on a control without a context
// menu of its own (the Start button, the rule's options; the text fields keep theirs), at the
// plot's upper left corner.

namespace msapprox {

enum class TChartMenuItem { ShowAll, CopyImage, SaveImage, SavePoints, Details, DegreeChart };

// A command's key: Ctrl, with Shift where given, and an upper-case Latin letter or a digit. Keys
// the text fields use themselves are left to them (Ctrl+C copies a field's text, Ctrl+E, Ctrl+D
// and Ctrl+K edit it under X11), so each of these works with the focus in a field as well.
struct TMenuShortcut {
  char Key = 0;  // none
  bool Shift = false;
  constexpr bool operator==(const TMenuShortcut&) const = default;
};

// "Ctrl+S", "Ctrl+Shift+C": as Qt's portable key text reads it and as a Windows menu writes it
// after the entry's tab; empty for none.
inline std::string ShortcutText(TMenuShortcut shortcut) {
  if (shortcut.Key == 0) return {};
  return std::string(shortcut.Shift ? "Ctrl+Shift+" : "Ctrl+") + shortcut.Key;
}

struct TChartMenuEntry {
  TChartMenuItem Item;
  std::string_view Text;
  // A separator goes before this entry.
  bool SeparatorBefore = false;
  TMenuShortcut Shortcut;
};

// The usual keys where a command has one: Ctrl+S saves, Ctrl+Shift+S saves the other kind of
// file, Ctrl+Shift+C copies a picture where Ctrl+C copies text, Ctrl+0 shows the whole picture
// again, Ctrl+I asks for a thing's properties; the degree chart's G stands for its graph.
inline constexpr std::array<TChartMenuEntry, 6> kChartMenu = {{
    {TChartMenuItem::ShowAll, "Показать всё", false, {'0'}},
    {TChartMenuItem::CopyImage, "Копировать изображение", true, {'C', true}},
    {TChartMenuItem::SaveImage, "Сохранить изображение…", false, {'S'}},
    {TChartMenuItem::SavePoints, "Сохранить точки…", false, {'S', true}},
    {TChartMenuItem::Details, "Подробности…", true, {'I'}},
    {TChartMenuItem::DegreeChart, "Погрешность по степеням…", false, {'G'}},
}};

// The key of an item; the degree window's chart gives its copy and save commands the same.
constexpr TMenuShortcut ChartMenuShortcut(TChartMenuItem item) {
  for (const TChartMenuEntry& entry : kChartMenu) {
    if (entry.Item == item) return entry.Shortcut;
  }
  return {};
}

// "Показать всё" while the chart is zoomed; the others once a run is shown (also one a fault
// ended).
constexpr bool ChartMenuItemEnabled(TChartMenuItem item, bool zoomed, bool hasRun) {
  return item == TChartMenuItem::ShowAll ? zoomed : hasRun;
}

}  // namespace msapprox
