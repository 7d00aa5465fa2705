#include "ui/win32/analysis/DetailsWindow.h"

#include "ui/win32/analysis/AnalysisFonts.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/common/ClipboardText.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/export/SaveDialog.h"
#include "ui/win32/export/SavedFile.h"

namespace {

const msapprox::TDetailsCaptions& kCaptions = msapprox::kDetailsCaptions;

// The warning's band: a light yellow with a darker frame, as the Qt window draws it.
constexpr COLORREF kWarningBackground = RGB(0xff, 0xf0, 0xc0);
constexpr COLORREF kWarningFrame = RGB(0xc0, 0x80, 0x00);
// The figures' meanings in a dark grey beside their black titles and values.
constexpr COLORREF kMeaningColour = RGB(0x50, 0x50, 0x50);

// Every character the window's texts may hold, for the choice of its font.
std::wstring SampleText() {
  std::string text = msapprox::NoRunDetails().Status;
  for (const std::string_view caption :
       {kCaptions.InputsLabel, kCaptions.StatusLabel, kCaptions.FiguresBox,
        kCaptions.CoefficientsBox, kCaptions.Save, kCaptions.Close})
    text += caption;
  for (const msapprox::TDetailsFigure& figure : msapprox::DetailsFigures()) {
    text += figure.Title;
    text += figure.Meaning;
  }
  msapprox::TRunRecord conditioned;
  conditioned.Diagnostics.emplace().ConditionEstimate = 1e30;
  text += msapprox::RunDetails(conditioned, ",").Warning;
  return WideText(text);
}

HMENU ControlId(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

void TDetailsWindow::Register(HINSTANCE instance) {
  RegisterFrameClass(instance, kDetailsWindowClassName);
}

TDetailsWindow::TDetailsWindow(HWND owner, std::string executablePath)
    : TAnalysisWindow(std::move(executablePath)),
      fonts_(std::make_unique<TAnalysisFonts>(SampleText())),
      warningBrush_(CreateSolidBrush(kWarningBackground)) {
  CreateFrame(owner, kDetailsWindowClassName, kCaptions.Title, 900, 700);
  CreateControls();
  ShowNoRun();
}

TDetailsWindow::~TDetailsWindow() {
  DestroyFrame();
  DeleteObject(warningBrush_);
}

HWND TDetailsWindow::AddControl(const wchar_t* className, int id, const wchar_t* text, DWORD style,
                                HFONT font, DWORD extendedStyle) {
  HWND control = CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0,
                                 0, 10, 10, window_, ControlId(id), nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// In the order of the window's reading; the order of the children is the keyboard's tab order
// (the table, "Сохранить…", "Закрыть": the texts are no tab stops, they take the focus from the
// mouse to have their text selected).
void TDetailsWindow::CreateControls() {
  const HFONT text = fonts_->Text();
  // The texts to select and copy are read-only edit boxes without a frame; the others statics.
  const DWORD selectable = ES_READONLY | ES_AUTOHSCROLL;
  const DWORD wrapped = SS_LEFT | SS_NOPREFIX;
  inputsLabel_ =
      AddControl(L"STATIC", -1, WideText(kCaptions.InputsLabel).c_str(), SS_NOPREFIX, text);
  inputs_ = AddControl(L"EDIT", kIdDetailsInputs, L"", selectable, text);
  statusLabel_ =
      AddControl(L"STATIC", -1, WideText(kCaptions.StatusLabel).c_str(), SS_NOPREFIX, text);
  status_ = AddControl(L"STATIC", kIdDetailsStatus, L"", wrapped, text);

  figuresBox_ = AddControl(L"BUTTON", -1, WideText(kCaptions.FiguresBox).c_str(),
                           BS_GROUPBOX | WS_CLIPSIBLINGS, text);
  int index = 0;
  for (const msapprox::TDetailsFigure& figure : msapprox::DetailsFigures()) {
    titles_.push_back(
        AddControl(L"STATIC", -1, WideText(figure.Title).c_str(), SS_NOPREFIX, fonts_->Bold()));
    values_.push_back(AddControl(L"EDIT", kIdDetailsFigure + index, L"", selectable, text));
    meanings_.push_back(AddControl(L"STATIC", -1, WideText(figure.Meaning).c_str(), wrapped, text));
    ++index;
  }
  for (HWND value : values_) SendMessageW(value, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SendMessageW(inputs_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);

  warning_ = AddControl(L"STATIC", kIdDetailsWarning, L"", wrapped, text);

  coefficientsBox_ = AddControl(L"BUTTON", -1, WideText(kCaptions.CoefficientsBox).c_str(),
                                BS_GROUPBOX | WS_CLIPSIBLINGS, text);
  // A virtual list (LVS_OWNERDATA): it asks for the texts of the rows it shows, so 501 rows cost
  // nothing to fill.
  table_ = AddControl(
      WC_LISTVIEWW, kIdDetailsCoefficients, L"",
      WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      fonts_->Fixed(), WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(table_,
                                    LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  // The header in the window's font, the rows in the fixed one.
  SendMessageW(ListView_GetHeader(table_), WM_SETFONT, reinterpret_cast<WPARAM>(text), FALSE);
  // Both columns right-aligned. The list view keeps its first column left-aligned whatever
  // format it is given; a column inserted after a first one keeps its format when that first
  // one is deleted, so a stand-in column goes first and is deleted afterwards.
  const std::wstring headers[] = {L"", WideText(kCaptions.IndexHeader),
                                  WideText(kCaptions.ValueHeader)};
  for (int column = 0; column < 3; ++column) {
    LVCOLUMNW header{};
    header.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    header.fmt = LVCFMT_RIGHT;
    header.cx = 100;
    header.pszText = const_cast<wchar_t*>(headers[column].c_str());
    ListView_InsertColumn(table_, column, &header);
  }
  ListView_DeleteColumn(table_, 0);
  noCoefficients_ = AddControl(L"STATIC", kIdDetailsNoCoefficients, L"", wrapped, text);

  save_ = AddControl(L"BUTTON", kIdDetailsSave, WideText(kCaptions.Save).c_str(),
                     WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, text);
  close_ = AddControl(L"BUTTON", kIdDetailsClose, WideText(kCaptions.Close).c_str(),
                      WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, text);

  // The frames go below the controls inside them in the order of siblings, so that their
  // WS_CLIPSIBLINGS keeps their painting off them. They are no tab stops: the tab order stays.
  for (HWND box : {figuresBox_, coefficientsBox_})
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TDetailsWindow::ShowNoRun() {
  run_.reset();
  Show(msapprox::NoRunDetails());
}

void TDetailsWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  run_ = run;
  separator_ = separator;
  Show(msapprox::RunDetails(run, separator));
}

void TDetailsWindow::Show(const msapprox::TRunDetails& details) {
  details_ = details;
  SetWindowTextUtf8(inputs_, details.Inputs);
  SetWindowTextUtf8(status_, details.Status);
  for (std::size_t i = 0; i < values_.size(); ++i)
    SetWindowTextUtf8(values_[i], details.FigureValues.at(i));
  SetWindowTextUtf8(warning_, details.Warning);
  ShowWindow(warning_, details.Warning.empty() ? SW_HIDE : SW_SHOWNA);

  indexTexts_.clear();
  valueTexts_.clear();
  for (const msapprox::TCoefficientRow& row : details.Coefficients) {
    indexTexts_.push_back(WideText(row.Index));
    valueTexts_.push_back(WideText(row.Value));
  }
  // A new run's rows start unselected, at the top.
  ListView_SetItemState(table_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(table_, static_cast<int>(details.Coefficients.size()), 0);
  if (!details.Coefficients.empty()) ListView_EnsureVisible(table_, 0, FALSE);
  InvalidateRect(table_, nullptr, TRUE);
  const bool rows = !details.Coefficients.empty();
  SetWindowTextUtf8(noCoefficients_, details.NoCoefficients);
  ShowWindow(noCoefficients_, rows ? SW_HIDE : SW_SHOWNA);
  ShowWindow(table_, rows ? SW_SHOWNA : SW_HIDE);
  // The focus on a table that is hidden would be lost to the keyboard.
  if (!rows && GetFocus() == table_) SetFocus(close_);
  EnableWindow(save_, details.CanSave);

  RECT client;
  GetClientRect(window_, &client);
  Arrange(client.right, client.bottom, true);
  InvalidateRect(window_, nullptr, TRUE);
}

HWND TDetailsWindow::FirstControl() const {
  return IsWindowVisible(table_) ? table_ : close_;
}

void TDetailsWindow::Opening() {
  if (sized_) return;
  SizeToContent();
  sized_ = true;
}

bool TDetailsWindow::IsDialogKey(MSG& message) {
  if (!IsOwnMessage(message)) return false;
  // Ctrl+C comes as the character 3 once the key has been translated (TranslateMessage, which
  // the dialog manager calls): anywhere in the window it copies the table, except in a text
  // whose selection the user made, which copies that itself.
  if (message.message == WM_CHAR && message.wParam == 3) {
    DWORD start = 0, end = 0;
    HWND focus = GetFocus();
    wchar_t className[16] = {};
    if (focus) GetClassNameW(focus, className, 16);
    if (focus && lstrcmpiW(className, L"Edit") == 0)
      SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    if (start == end) {
      CopyCoefficients();
      return true;
    }
    return false;
  }
  return TAnalysisWindow::IsDialogKey(message);
}

void TDetailsWindow::CopyCoefficients() {
  std::vector<int> selected;
  for (int row = ListView_GetNextItem(table_, -1, LVNI_SELECTED); row != -1;
       row = ListView_GetNextItem(table_, row, LVNI_SELECTED))
    selected.push_back(row);
  const std::string text = msapprox::CoefficientsClipboardText(details_.Coefficients, selected);
  if (!text.empty()) SetClipboardText(window_, text);
}

void TDetailsWindow::SaveAs() {
  if (!run_) return;
  // The run shown when the user asked: a Start in the main window while the dialog is open
  // changes the window, not the file asked for.
  const msapprox::TRunRecord run = *run_;
  const std::string separator = separator_;
  const std::optional<TSaveTarget> target = AskSaveTarget(window_, msapprox::DetailsSaveOffer());
  if (!target) return;
  const auto format = static_cast<msapprox::TDetailsFormat>(target->Type);
  std::string reason;
  if (!WriteSavedFile(target->Path, msapprox::DetailsFileContent(run, separator, format), reason))
    ShowSaveFailure(window_, reason);
}

void TDetailsWindow::CoefficientText(NMLVDISPINFOW& item) {
  if (!(item.item.mask & LVIF_TEXT)) return;
  const auto row = static_cast<std::size_t>(item.item.iItem);
  const std::vector<std::wstring>& texts = item.item.iSubItem == 0 ? indexTexts_ : valueTexts_;
  // The list view copies the text out before it asks again.
  item.item.pszText =
      row < texts.size() ? const_cast<wchar_t*>(texts[row].c_str()) : const_cast<wchar_t*>(L"");
}

LRESULT TDetailsWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) Arrange(LOWORD(lParam), HIWORD(lParam), true);
      return 0;
    case WM_GETMINMAXINFO: {
      // At least the texts and three rows of the table at the current width.
      RECT client;
      GetClientRect(window_, &client);
      RECT outer{0, 0, 480, Arrange(client.right, client.bottom, false)};
      AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      PaintWarningBand(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == table_ && header->code == LVN_GETDISPINFOW)
        CoefficientText(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return 0;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kIdDetailsSave) SaveAs();
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kIdDetailsClose)
        SendMessageW(window_, WM_CLOSE, 0, 0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT TDetailsWindow::ControlColour(HDC dc, HWND control) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (control == warning_) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, kWarningBackground);
    return reinterpret_cast<LRESULT>(warningBrush_);
  }
  for (HWND meaning : meanings_) {
    if (control == meaning) SetTextColor(dc, kMeaningColour);
  }
  // The labels and the read-only texts on the window's background.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TDetailsWindow::PaintWarningBand(HDC dc) {
  if (details_.Warning.empty() || IsRectEmpty(&warningBand_)) return;
  FillRect(dc, &warningBand_, warningBrush_);
  HBRUSH frame = CreateSolidBrush(kWarningFrame);
  FrameRect(dc, &warningBand_, frame);
  DeleteObject(frame);
}
