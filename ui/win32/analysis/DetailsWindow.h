#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/RunDetails.h"
#include "report/RunRecord.h"
#include "ui/win32/analysis/AnalysisWindow.h"

class TAnalysisFonts;

// "Подробности расчёта", native Win32: the texts of display/RunDetails (the last run's inputs and
// outcome, every figure with its title and meaning, the conditioning warning on a light yellow
// band, the coefficients in a list view of two columns, k and Coef[k]); Ctrl+C copies the selected
// rows of the table (all when none is selected) as tab-separated text, "Сохранить…" writes the
// whole run as JSON or the coefficients as CSV, "Закрыть" closes the window.
//
// An analysis window (TAnalysisWindow), the table taking the extra room; sized to its content
// within the screen's working area when first opened. It sees a run only as the value TRunRecord
// that the main window hands over, with its figures.
class TDetailsWindow : public TAnalysisWindow {
 public:
  // Registers the window class; once, before the first window is made.
  static void Register(HINSTANCE instance);

  // Made hidden, with no run shown. The program's executable (UTF-8) names the error report of
  // an exception that ends one of the window's commands.
  TDetailsWindow(HWND owner, std::string executablePath);
  ~TDetailsWindow() override;

  // Shows a run: its figures are those of run.Diagnostics (computed by the caller).
  void ShowRun(const msapprox::TRunRecord& run, const std::string& decimalSeparator);
  // Before the first run.
  void ShowNoRun();

  // Ctrl+C, then the dialog manager's keys.
  bool IsDialogKey(MSG& message) override;

 private:
  static constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

  HWND FirstControl() const override;
  // Sized to its content the first time.
  void Opening() override;
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  HWND AddControl(const wchar_t* className, int id, const wchar_t* text, DWORD style, HFONT font,
                  DWORD extendedStyle = 0);
  void Show(const msapprox::TRunDetails& details);
  void CopyCoefficients();
  void SaveAs();
  LRESULT ControlColour(HDC dc, HWND control);
  void PaintWarningBand(HDC dc);
  // The coefficient table's texts, asked for row by row (the list view holds none itself).
  void CoefficientText(NMLVDISPINFOW& item);

  // DetailsLayout.cpp: the places of the controls in a client area of width x height; returns
  // the height the window needs beside the table's rows (the table at its least).
  int Arrange(int width, int height, bool move);
  // The client area that shows everything, within the screen's working area.
  SIZE ContentSize();
  void SizeToContent();

  std::unique_ptr<TAnalysisFonts> fonts_;
  HWND inputsLabel_ = nullptr;
  HWND inputs_ = nullptr;
  HWND statusLabel_ = nullptr;
  HWND status_ = nullptr;
  HWND figuresBox_ = nullptr;
  // Per figure of DetailsFigures(): title, value, meaning.
  std::vector<HWND> titles_;
  std::vector<HWND> values_;
  std::vector<HWND> meanings_;
  HWND warning_ = nullptr;
  RECT warningBand_{};
  HWND coefficientsBox_ = nullptr;
  HWND table_ = nullptr;
  HWND noCoefficients_ = nullptr;
  HWND save_ = nullptr;
  HWND close_ = nullptr;
  HBRUSH warningBrush_ = nullptr;
  bool sized_ = false;

  std::optional<msapprox::TRunRecord> run_;
  std::string separator_ = ".";
  msapprox::TRunDetails details_;
  // The table's texts in UTF-16, for the list view's requests.
  std::vector<std::wstring> indexTexts_;
  std::vector<std::wstring> valueTexts_;
};
