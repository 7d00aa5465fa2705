#pragma once

#include <array>
#include <string_view>

// The chart's context menu: its items in order, separators between the groups, and which of them
// can be chosen.

namespace msapprox {

enum class TChartMenuItem { ShowAll, CopyImage, SaveImage, SavePoints, Details, DegreeChart };

struct TChartMenuEntry {
  TChartMenuItem Item;
  std::string_view Text;
  // A separator goes before this entry.
  bool SeparatorBefore = false;
};

inline constexpr std::array<TChartMenuEntry, 6> kChartMenu = {{
    {TChartMenuItem::ShowAll, "Показать всё"},
    {TChartMenuItem::CopyImage, "Копировать изображение", true},
    {TChartMenuItem::SaveImage, "Сохранить изображение…"},
    {TChartMenuItem::SavePoints, "Сохранить точки…"},
    {TChartMenuItem::Details, "Подробности…", true},
    {TChartMenuItem::DegreeChart, "Погрешность по степеням…"},
}};

// "Показать всё" while the chart is zoomed; the others once a run is shown (also one a fault
// ended).
constexpr bool ChartMenuItemEnabled(TChartMenuItem item, bool zoomed, bool hasRun) {
  return item == TChartMenuItem::ShowAll ? zoomed : hasRun;
}

}  // namespace msapprox
