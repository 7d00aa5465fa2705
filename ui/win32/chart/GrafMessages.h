#pragma once

#include <windows.h>

// Messages the chart answers, for whatever drives the window from outside (the window tests, an
// automation tool): what the chart has kept of the curves it received, what it shows, and its
// menu's commands. Sent to the chart's window (class kGrafClassName; the main window's chart has
// Graf's control identifier); curve 0 is the function, 1 the approximation.
inline constexpr wchar_t kGrafClassName[] = L"TGrafChart";

// wParam: the curve. Returns the number of points the curve holds.
inline constexpr UINT kGrafPointCount = WM_APP + 0x100;
// wParam: the curve, lParam: the index of a point. Return the 64 bits of the point's x or y
// double (0 for an index beyond the curve).
inline constexpr UINT kGrafPointX = WM_APP + 0x101;
inline constexpr UINT kGrafPointY = WM_APP + 0x102;
// wParam: 0 the lowest x shown, 1 the highest, 2 the lowest y, 3 the highest. Returns the 64 bits
// of that double.
inline constexpr UINT kGrafViewRange = WM_APP + 0x103;
// wParam: 0 left, 1 top, 2 right, 3 bottom. Returns that edge of the plot in the chart's client
// coordinates, in the whole pixels the mouse works on (right and bottom included in the plot).
inline constexpr UINT kGrafPlotEdge = WM_APP + 0x104;
// wParam: a window of the caller's, lParam: one of the items below. The chart sends the item to
// that window as WM_COPYDATA, dwData the lParam given (texts UTF-8 without a terminating null),
// before it returns TRUE; FALSE for an unknown item.
inline constexpr UINT kGrafQueryData = WM_APP + 0x105;
// The readout's lines, one a line ("x = 0,25"), none while it is hidden.
inline constexpr LPARAM kGrafReadoutText = 1;
// The menu as it would open now, an item a line: "-" for a separator, otherwise the item's text,
// a tab and 1 (enabled) or 0 (disabled).
inline constexpr LPARAM kGrafMenuText = 2;
// The axes' labels as drawn, a label a line: "x" or "y", then tab-separated the label's left,
// top, right and bottom in client pixels (rounded outwards) and its text. A left label broken
// into lines gives a line for each.
inline constexpr LPARAM kGrafLabelsText = 3;
// The chart as it is on the screen, its client area with the bevel, the rubber band and the
// readout, as a packed DIB (what CF_DIB holds: a BITMAPINFOHEADER and 24-bit rows bottom up). It
// stands in for PrintWindow, whose device context Wine cannot hand to another process.
inline constexpr LPARAM kGrafShownPicture = 4;
// Returns TRUE while the chart's menu is open.
inline constexpr UINT kGrafMenuOpen = WM_APP + 0x106;

// The menu's commands, the identifiers of its items; WM_COMMAND with one of them does what
// choosing the item does, when it is enabled (and nothing when not). The degree chart's menu has
// the middle three, "Сохранить точки…" saving its rows.
enum TGrafCommand : UINT {
  kGrafShowAll = 1,
  kGrafCopyImage,
  kGrafSaveImage,
  kGrafSavePoints,
  kGrafDetails,
  kGrafDegreeChart,
};
