#include "ui/win32/mainform/SpinEdit.h"

#include <commctrl.h>

#include "ui/win32/common/WideText.h"
#include "ui/win32/common/WindowClass.h"

namespace {

constexpr wchar_t kButtonsClassName[] = L"TSpinButtons";
// Width of the button column inside the field's right edge.
constexpr int kButtonWidth = 16;
constexpr UINT_PTR kRepeatTimer = 1;

}  // namespace

void TSpinEdit::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kButtonsClassName, ButtonsProc);
}

TSpinEdit::TSpinEdit(HWND parent, int id, int left, int top, int width, int height, HFONT font,
                     msapprox::TSpinRange range, DWORD extendedStyle)
    : range_(range) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  // WS_CLIPCHILDREN keeps the edit box's painting off its arrow buttons.
  edit_ = CreateWindowExW(
      WS_EX_CLIENTEDGE | extendedStyle, L"EDIT", std::to_wstring(range.Min).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPCHILDREN | ES_AUTOHSCROLL, left, top,
      width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowSubclass(edit_, EditProc, 0, reinterpret_cast<DWORD_PTR>(this));

  RECT inside;
  GetClientRect(edit_, &inside);
  buttons_ =
      CreateWindowExW(0, kButtonsClassName, L"", WS_CHILD | WS_VISIBLE, inside.right - kButtonWidth,
                      0, kButtonWidth, inside.bottom, edit_, nullptr, instance, this);
  // The text stops short of the buttons.
  SendMessageW(edit_, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, kButtonWidth + 1));
}

void TSpinEdit::StepBy(int delta) {
  const std::string text = msapprox::SpinSteppedText(WindowTextUtf8(edit_), delta, range_);
  SetWindowTextUtf8(edit_, text);
  // The caret after the new number, as after typing it.
  SendMessageW(edit_, EM_SETSEL, text.size(), text.size());
}

LRESULT CALLBACK TSpinEdit::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
  auto* spin = reinterpret_cast<TSpinEdit*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, EditProc, 0);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return spin->EditMessage(message, wParam, lParam);
}

LRESULT TSpinEdit::EditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(edit_, message, wParam, lParam);
      // The dialog manager would take Enter for the window's default command; the field wants it,
      // to refuse it with a beep as it refuses any other character it does not take.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
          key->wParam == VK_RETURN)
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        StepBy(wParam == VK_UP ? +1 : -1);
        return 0;
      }
      break;
    case WM_CHAR: {
      // One UTF-16 unit a message: a character beyond the basic plane comes as two halves, each
      // refused on its own (such a character is refused anyway).
      const wchar_t typed = static_cast<wchar_t>(wParam);
      if (!msapprox::SpinTakesTypedText(Utf8Text(std::wstring_view(&typed, 1)),
                                        decimalSeparator_)) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    }
    case WM_PAINT: {
      // The system's edit box paints its whole client area, the arrow buttons' corner included,
      // whatever WS_CLIPCHILDREN says (seen under Wine: the buttons vanished once the field had
      // been typed into); they are drawn again over it.
      const LRESULT result = DefSubclassProc(edit_, message, wParam, lParam);
      RedrawWindow(buttons_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      return result;
    }
    case WM_KILLFOCUS: {
      // Only a move to another control of the window leaves the field; the window losing the
      // focus to another application or to a message box does not.
      HWND next = reinterpret_cast<HWND>(wParam);
      if (next && IsChild(GetParent(edit_), next)) {
        if (const auto corrected = msapprox::SpinCorrectedText(WindowTextUtf8(edit_), range_))
          SetWindowTextUtf8(edit_, *corrected);
      }
      break;
    }
    default:
      break;
  }
  return DefSubclassProc(edit_, message, wParam, lParam);
}

LRESULT CALLBACK TSpinEdit::ButtonsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* spin = WindowObject<TSpinEdit>(window, message, lParam);
  if (!spin) return DefWindowProcW(window, message, wParam, lParam);
  spin->buttons_ = window;
  return spin->ButtonsMessage(message, wParam, lParam);
}

int TSpinEdit::ButtonAt(LPARAM point) const {
  RECT area;
  GetClientRect(buttons_, &area);
  const POINT p{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  if (!PtInRect(&area, p)) return 0;
  return p.y < area.bottom / 2 ? +1 : -1;
}

LRESULT TSpinEdit::ButtonsMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(buttons_, &paint);
      PaintButtons(dc);
      EndPaint(buttons_, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press moves the focus into the field first: a field left by it has been corrected, and
      // this one steps with the focus in it.
      if (GetFocus() != edit_) SetFocus(edit_);
      pressed_ = ButtonAt(lParam);
      onPressed_ = pressed_ != 0;
      if (pressed_ == 0) return 0;
      SetCapture(buttons_);
      SetTimer(buttons_, kRepeatTimer, msapprox::kSpinRepeatDelayMs, nullptr);
      InvalidateRect(buttons_, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (pressed_ != 0 && onPressed_ != (ButtonAt(lParam) == pressed_)) {
        onPressed_ = !onPressed_;
        InvalidateRect(buttons_, nullptr, FALSE);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && pressed_ != 0) {
        if (onPressed_) StepBy(pressed_);
        // After the first delay the steps come at the shorter interval.
        SetTimer(buttons_, kRepeatTimer, msapprox::kSpinRepeatIntervalMs, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
      if (pressed_ != 0) {
        const int released = ButtonAt(lParam) == pressed_ ? pressed_ : 0;
        EndPress();
        if (released != 0) StepBy(released);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box, a window switch): the press ends unstepped.
      if (pressed_ != 0 && reinterpret_cast<HWND>(lParam) != buttons_) EndPress();
      return 0;
    default:
      return DefWindowProcW(buttons_, message, wParam, lParam);
  }
}

void TSpinEdit::EndPress() {
  pressed_ = 0;
  onPressed_ = false;
  KillTimer(buttons_, kRepeatTimer);
  if (GetCapture() == buttons_) ReleaseCapture();
  InvalidateRect(buttons_, nullptr, FALSE);
}

void TSpinEdit::PaintButtons(HDC dc) {
  RECT area;
  GetClientRect(buttons_, &area);
  RECT up = area;
  up.bottom = area.bottom / 2;
  RECT down = area;
  down.top = up.bottom;
  const auto pushed = [this](int button) {
    return pressed_ == button && onPressed_ ? DFCS_PUSHED : 0u;
  };
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | pushed(+1));
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | pushed(-1));
}
