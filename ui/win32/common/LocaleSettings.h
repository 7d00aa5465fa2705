#pragma once

#include <string>

#include "display/AxisTicks.h"

// What the window takes from the user's regional settings.

// The decimal separator, UTF-8, "." when the settings give none. The error field writes its
// figure with it; the input fields always take a point.
std::string UserDecimalSeparator();

// The decimal and the thousands separator (LOCALE_SDECIMAL, LOCALE_STHOUSAND), which the chart's
// axis labels use.
msapprox::TNumberSeparators UserNumberSeparators();

// Whether the user's locale reads right to left: its ANSI code page holds right-to-left letters
// (Hebrew 1255, Arabic 1256). Only the reading order of texts follows it; positions and alignment
// stay as designed.
bool UserReadsRightToLeft();
