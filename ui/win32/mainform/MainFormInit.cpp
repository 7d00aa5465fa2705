#include "ui/win32/mainform/MainFormInit.h"

#include <vector>

#include "display/MainFormLayout.h"
#include "display/WindowPlacement.h"
#include "display/WindowSession.h"
#include "ui/win32/analysis/DegreeWindow.h"
#include "ui/win32/analysis/DetailsWindow.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/common/Fonts.h"
#include "ui/win32/common/LocaleSettings.h"
#include "ui/win32/common/MessageBox.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/common/WindowClass.h"
#include "ui/win32/mainform/ComponentIds.h"
#include "ui/win32/mainform/RadioGroup.h"
#include "ui/win32/mainform/SpinEdit.h"

TMainForm* MainForm = nullptr;

namespace {

// A single fixed frame: title bar, system menu, minimise and close, no maximise and no sizing.
// Not WS_CLIPCHILDREN: the group box of the rule choice paints only its frame and caption, and the
// window's own background must show inside it (clipped away, the inside stayed unpainted).
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::string ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return Utf8Text(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

HMENU ControlId(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

void TMainForm::Register(HINSTANCE instance) {
  const auto icon = [instance](int size) {
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTSIZE | LR_SHARED));
  };
  RegisterWindowClass(instance, kMainFormClassName, WindowProc, GetSysColorBrush(COLOR_MENUBAR),
                      icon(0), icon(GetSystemMetrics(SM_CXSMICON)));
  TGrafChart::Register(instance);
  TSpinEdit::Register(instance);
  TDetailsWindow::Register(instance);
  TDegreeWindow::Register(instance);
}

TMainForm::TMainForm(HINSTANCE instance) : fonts_(std::make_unique<TFonts>()) {
  readingOrder_ = UserReadsRightToLeft() ? WS_EX_RTLREADING : 0;

  msapprox::TSessionFrontEnd frontEnd;
  frontEnd.RuleSelection = [this] { return ChooseMethod->ItemIndex(); };
  frontEnd.ShowBox = [this](const msapprox::TMessageBoxText& box) { ShowMessageBox(window_, box); };
  frontEnd.RunEnded = [this](bool recorded) { RunEnded(recorded); };
  executablePath_ = ExecutablePath();
  frontEnd.ExecutablePath = executablePath_;
  session_ = std::make_unique<msapprox::TWindowSession>(*this, std::move(frontEnd));

  // The outer size holds the client area, the band around it and the frame; the band is taken
  // off the client area again in WM_NCCALCSIZE.
  RECT outer{0, 0, msapprox::kClientWidth + 2 * msapprox::kInnerBorder,
             msapprox::kClientHeight + 2 * msapprox::kInnerBorder};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, readingOrder_);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Centred on the virtual screen over all monitors, in the primary monitor's coordinates.
  const msapprox::TScreenPoint place = msapprox::DesktopCentre(
      GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), width, height);
  CreateWindowExW(readingOrder_, kMainFormClassName, WideText(msapprox::kMainFormCaption).c_str(),
                  kWindowStyle, place.Left, place.Top, width, height, nullptr, nullptr, instance,
                  this);
  CreateComponents();
  SetDecimalSeparator(UserDecimalSeparator());
}

TMainForm::~TMainForm() {
  if (window_) DestroyWindow(window_);
}

HWND TMainForm::AddLabel(int id, std::string_view name) {
  const msapprox::TComponentPlace& place = msapprox::MainFormComponent(name);
  const std::wstring text = WideText(place.Text);
  // One line, never broken at a blank, and at least as wide as its caption in the font the
  // system gave for Arial: a stand-in font's glyphs may take a pixel or two more than designed.
  int width = place.Width;
  if (!text.empty()) {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, fonts_->Window());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    if (size.cx > width) width = size.cx;
  }
  HWND label = CreateWindowExW(
      readingOrder_, L"STATIC", text.c_str(),
      WS_CHILD | (place.Visible ? WS_VISIBLE : 0) | SS_LEFTNOWORDWRAP | SS_NOPREFIX, place.Left,
      place.Top, width, place.Height, window_, ControlId(id), nullptr, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Window()), FALSE);
  return label;
}

HWND TMainForm::AddEdit(int id, std::string_view name, HFONT font) {
  const msapprox::TComponentPlace& place = msapprox::MainFormComponent(name);
  // Every field starts a group of its own, so that the arrow keys of the rule choice stay in it.
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE | readingOrder_, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                              place.Left, place.Top, place.Width, place.Height, window_,
                              ControlId(id), nullptr, nullptr);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return edit;
}

// In the order of the window's description, except that the rule options follow GetN: the order
// of the children is the dialog manager's tab order (GetA, GetB, GetN, the selected rule, GetM,
// Start, Edit1). No two components overlap, so the order of the others changes nothing on screen.
void TMainForm::CreateComponents() {
  LEnterAB = AddLabel(kIdLEnterAB, "LEnterAB");
  LA = AddLabel(kIdLA, "LA");
  LB = AddLabel(kIdLB, "LB");
  LEnterN = AddLabel(kIdLEnterN, "LEnterN");
  LN = AddLabel(kIdLN, "LN");
  // Its background is the window's, as every label's (WM_CTLCOLORSTATIC).
  LEnterM = AddLabel(kIdLEnterM, "LEnterM");
  Lm = AddLabel(kIdLm, "Lm");
  // Three labels that are never seen: two hidden, one below the client area's bottom edge.
  LS0 = AddLabel(kIdLS0, "LS0");
  LSN = AddLabel(kIdLSN, "LSN");
  LP = AddLabel(kIdLP, "LP");
  Label1 = AddLabel(kIdLabel1, "Label1");

  GetA = AddEdit(kIdGetA, "GetA", fonts_->Input());
  GetB = AddEdit(kIdGetB, "GetB", fonts_->Input());

  // The chart reads as designed whatever the reading order.
  const msapprox::TComponentPlace& graf = msapprox::MainFormComponent("Graf");
  Graf =
      std::make_unique<TGrafChart>(window_, kIdGraf, graf.Left, graf.Top, graf.Width, graf.Height);
  Graf->OnDetails([this] { ShowDetails(); });
  Graf->OnDegreeChart([this] { ShowDegreeChart(); });

  ChooseMethod = std::make_unique<TRadioGroup>(window_, kIdChooseMethod,
                                               msapprox::MainFormComponent("ChooseMethod"),
                                               fonts_->Window(), readingOrder_);

  const msapprox::TComponentPlace& n = msapprox::MainFormComponent("GetN");
  GetN = std::make_unique<TSpinEdit>(window_, kIdGetN, n.Left, n.Top, n.Width, n.Height,
                                     fonts_->Input(), msapprox::kDegreeRange, readingOrder_);
  ChooseMethod->CreateItems(kIdTrapezoidRule);
  const msapprox::TComponentPlace& m = msapprox::MainFormComponent("GetM");
  GetM = std::make_unique<TSpinEdit>(window_, kIdGetM, m.Left, m.Top, m.Width, m.Height,
                                     fonts_->Input(), msapprox::kSegmentRange, readingOrder_);

  // No default button: Enter in a field does not press it. A press gives it the focus before its
  // click, so a spin edit left by that press has been corrected when it is read.
  const msapprox::TComponentPlace& start = msapprox::MainFormComponent("Start");
  Start = CreateWindowExW(readingOrder_, L"BUTTON", WideText(start.Text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, start.Left,
                          start.Top, start.Width, start.Height, window_, ControlId(kIdStart),
                          nullptr, nullptr);
  SendMessageW(Start, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Window()), FALSE);

  Edit1 = AddEdit(kIdEdit1, "Edit1", fonts_->Window());
}

void TMainForm::Show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  // The first field has the focus, as the dialog manager gives it to the first tab stop; set here
  // too, since the window need not be activated when it is shown (another program in front).
  if (!IsIconic(window_)) SetFocus(GetA);
}

bool TMainForm::IsNavigationMessage(MSG& message) {
  if (details_ && details_->IsDialogKey(message)) return true;
  if (degree_ && degree_->IsDialogKey(message)) return true;
  return IsDialogMessageW(window_, &message) != 0;
}

void TMainForm::SetDecimalSeparator(std::string separator) {
  decimalSeparator_ = std::move(separator);
  GetN->SetDecimalSeparator(decimalSeparator_);
  GetM->SetDecimalSeparator(decimalSeparator_);
}
