#include "ui/win32/mainform/RadioGroup.h"

#include <string>

#include "ui/win32/common/Fonts.h"
#include "ui/win32/common/WideText.h"

namespace {

HWND CreateButton(HWND parent, int id, std::string_view text, DWORD style, DWORD extendedStyle,
                  int left, int top, int width, int height, HFONT font) {
  HWND button = CreateWindowExW(
      extendedStyle, L"BUTTON", WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, left, top,
      width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return button;
}

}  // namespace

TRadioGroup::TRadioGroup(HWND parent, int id, const msapprox::TComponentPlace& place, HFONT font,
                         DWORD extendedStyle)
    : parent_(parent), place_(place), font_(font), extendedStyle_(extendedStyle) {
  frame_ = CreateButton(parent, id, place.Text, BS_GROUPBOX | WS_CLIPSIBLINGS, extendedStyle,
                        place.Left, place.Top, place.Width, place.Height, font);
}

void TRadioGroup::CreateItems(int firstId) {
  firstId_ = firstId;
  const int captionHeight = LineHeight(frame_, font_);
  for (int i = 0; i < 2; ++i) {
    const msapprox::TItemPlace item =
        msapprox::RadioItemPlace(place_.Width, place_.Height, captionHeight, 2, i);
    // Automatic radio buttons check themselves and uncheck the other when clicked; WS_GROUP on
    // the first (and on the control after the second) makes the two one group for the arrow keys.
    items_[i] = CreateButton(parent_, firstId + i, msapprox::kRuleItems[i],
                             BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), extendedStyle_,
                             place_.Left + item.Left, place_.Top + item.Top, item.Width,
                             item.Height, font_);
  }
  // The frame goes below its options in the order of siblings, so that WS_CLIPSIBLINGS keeps its
  // painting off them. It is no tab stop, so the tab order stays.
  SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < 2; ++i)
    if (SendMessageW(items_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
  return -1;
}

void TRadioGroup::ItemClicked() {
  const int selected = ItemIndex();
  for (int i = 0; i < 2; ++i) {
    LONG_PTR style = GetWindowLongPtrW(items_[i], GWL_STYLE);
    style = i == selected ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    SetWindowLongPtrW(items_[i], GWL_STYLE, style);
  }
}
