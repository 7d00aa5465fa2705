#pragma once

#include <windows.h>

// The analysis windows' class names, control identifiers (GetDlgCtrlID) and commands, by which
// the windows tell their children apart and a tool that drives the program from outside (the
// window tests, an automation tool) finds them; and the main window's messages that open them.

inline constexpr wchar_t kDetailsWindowClassName[] = L"TDetailsWindow";
inline constexpr wchar_t kDegreeWindowClassName[] = L"TDegreeWindow";
inline constexpr wchar_t kSweepProgressClassName[] = L"TSweepProgress";

// Sent or posted to the main window: the chart menu's "Подробности…" and "Погрешность по
// степеням…" (TMainForm::ShowDetails, ShowDegreeChart), for tools that drive the program.
inline constexpr UINT kShowDetailsMessage = WM_APP + 0x200;
inline constexpr UINT kShowDegreeChartMessage = WM_APP + 0x201;

// "Подробности расчёта". The figures' values are kIdDetailsFigure + their index in
// display/DetailsFigures(); the coefficient table is a list view (report style) with the columns
// k and Coef[k], replaced by kIdDetailsNoCoefficients when there are none.
enum TDetailsControlId : int {
  kIdDetailsInputs = 301,
  kIdDetailsStatus,
  kIdDetailsWarning,
  kIdDetailsCoefficients,
  kIdDetailsNoCoefficients,
  kIdDetailsSave,
  kIdDetailsClose,
  kIdDetailsFigure = 320,
};

// "Погрешность по степеням": the top degree's field and its up-down control, the chart (a
// TGrafChart, which answers ui/win32/chart/GrafMessages.h' messages and takes its menu's commands
// as WM_COMMAND), the status line, "Пересчитать".
enum TDegreeControlId : int {
  kIdDegreeTop = 401,
  kIdDegreeTopArrows,
  kIdDegreeChart,
  kIdDegreeStatus,
  kIdDegreeComputeAgain,
};

// The sweep's progress window: its text and bar; its "Отменить" button is IDCANCEL.
enum TProgressControlId : int {
  kIdProgressText = 421,
  kIdProgressBar,
};
