#pragma once

#include <span>
#include <string_view>

namespace msapprox {

// The main window as designed: its caption, its client area and every component's place, kind
// and caption, for the front ends to build the same window from. Positions are pixels relative to
// the client area's top-left corner, at 96 pixels per inch, never rescaled.

inline constexpr std::string_view kMainFormCaption = "Среднеквадратичное приближение";
inline constexpr int kClientWidth = 713;
inline constexpr int kClientHeight = 680;
// A band of the window's background between the frame and the client area, on all four sides.
inline constexpr int kInnerBorder = 5;

// Character height in pixels of the window's font (Arial) and of the four input fields' font
// (Comic Sans MS); both Cyrillic (Windows charset 204), black, regular.
inline constexpr int kFontHeight = 15;
inline constexpr std::string_view kWindowFontFamily = "Arial";
inline constexpr std::string_view kInputFontFamily = "Comic Sans MS";
inline constexpr int kCyrillicCharset = 204;

enum class TComponentKind { Label, Edit, SpinEdit, Chart, RadioGroup, Button };

struct TComponentPlace {
  std::string_view Name;
  TComponentKind Kind;
  int Left, Top, Width, Height;
  // UTF-8; the radio group's frame caption, empty for fields and the chart.
  std::string_view Text;
  // LS0 and LSN are hidden; LP is shown but lies below the client area.
  bool Visible = true;
};

// The components in the order of the window's description, in which a front end creates them, so
// that a later one lies on top of an earlier one where they overlap. The tab order is kTabOrder's.
std::span<const TComponentPlace> MainFormComponents();

// The component of that name; there is one for every name of MainFormComponents().
const TComponentPlace& MainFormComponent(std::string_view name);

// The rule options of ChooseMethod, top to bottom: 0 the trapezoid rule, 1 Simpson's rule.
inline constexpr std::string_view kRuleItems[] = {"Метод трапеций", "Метод Симпсона"};

// The field names in tab order, each with the tab stop's place in that order. The rule options
// come between GetN and GetM, only the selected one a tab stop (none before the first choice).
inline constexpr std::string_view kTabOrder[] = {"GetA", "GetB",  "GetN", "ChooseMethod",
                                                 "GetM", "Start", "Edit1"};

struct TItemPlace {
  int Left, Top, Width, Height;
  bool operator==(const TItemPlace&) const = default;
};

// Where option `index` of `count` lies inside a radio group of groupWidth x groupHeight whose
// caption is captionHeight high (one line of its font): the height below the caption, less a
// 5-pixel bottom margin, shared equally by the options, any remainder split above and below them,
// 8 pixels from the frame on either side. Relative to the group's top-left corner.
TItemPlace RadioItemPlace(int groupWidth, int groupHeight, int captionHeight, int count, int index);

}  // namespace msapprox
