#pragma once

#include <windows.h>

// Messages the chart Graf answers, for whatever drives the window from outside (the window tests,
// an automation tool): what the chart has kept of the curves it received. Sent to the chart's
// window (class kGrafClassName, control identifier Graf's); curve 0 is the function, 1 the
// approximation.
inline constexpr wchar_t kGrafClassName[] = L"TGrafChart";

// wParam: the curve. Returns the number of points the curve holds.
inline constexpr UINT kGrafPointCount = WM_APP + 0x100;
// wParam: the curve, lParam: the index of a point. Return the 64 bits of the point's x or y
// double (0 for an index beyond the curve).
inline constexpr UINT kGrafPointX = WM_APP + 0x101;
inline constexpr UINT kGrafPointY = WM_APP + 0x102;
