#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"

namespace msapprox {
class TWindowSession;
}
class TDegreeWindow;
class TDetailsWindow;
class TFonts;
class TGrafChart;
class TRadioGroup;
class TSpinEdit;

// The program's one window, "Среднеквадратичное приближение", native Win32: the input fields, the
// rule choice, the Start command, the chart and the error field. Through its session it holds the
// approximation state for its whole life, and it is the run's curve receiver: curves go to the
// chart, the error figure to Edit1.
//
// The window has a fixed single frame with the system menu, minimise and close, and a client area
// of 713 x 680 pixels inside a 5-pixel band of its background (the band is part of the frame, so
// that GetClientRect gives the designed size and the components' places are client coordinates).
// It is centred on the virtual screen when first shown. Its background, that of its labels and of
// the rule choice, is the system's menu-bar colour; the four input fields are white.
class TMainForm : public msapprox::TCurveReceiver {
 public:
  // Registers the window classes of the window, its chart and its spin edits' buttons; once.
  static void Register(HINSTANCE instance);

  explicit TMainForm(HINSTANCE instance);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  HWND Handle() const { return window_; }

  // Shows the window the way the program was launched: normal, minimised or maximised.
  void Show(int showCommand);

  // Keyboard navigation between the controls (Tab, the arrow keys in the rule choice, Enter),
  // done by the dialog manager, and the analysis windows' keys (Ctrl+C in the details); true when
  // the message has been handled so.
  bool IsNavigationMessage(MSG& message);

  // The components, in the order in which the window owns them. The chart's two curves are
  // Graf's; the application manifest is the executable's resource (data/windows/msapprox.rc).
  HWND LEnterAB = nullptr;
  HWND LA = nullptr;
  HWND LB = nullptr;
  HWND LEnterN = nullptr;
  HWND LN = nullptr;
  HWND GetA = nullptr;
  HWND GetB = nullptr;
  std::unique_ptr<TGrafChart> Graf;
  std::unique_ptr<TRadioGroup> ChooseMethod;
  HWND LEnterM = nullptr;
  HWND Lm = nullptr;
  std::unique_ptr<TSpinEdit> GetN;
  std::unique_ptr<TSpinEdit> GetM;
  HWND LS0 = nullptr;
  HWND LSN = nullptr;
  HWND Start = nullptr;
  HWND LP = nullptr;
  HWND Edit1 = nullptr;
  HWND Label1 = nullptr;

  // The Start command: CheckInput(), and BuildGraphs() when it allows a run. An exception from
  // either ends the command and is shown by the default error report; the window stays usable.
  void StartClick();
  // Reads the four input fields and the rule selection into the state and decides whether a run
  // may start; a missing, unreadable or reversed interval shows the input-error box.
  bool CheckInput();
  // The run on the current state; the chart is drawn once afterwards, also when a fault ends it.
  void BuildGraphs();

  // The approximation state and engine.
  msapprox::TApproximation& State();

  // The analysis windows, "Подробности расчёта" and "Погрешность по степеням", from the chart's
  // menu (and the messages kShowDetailsMessage, kShowDegreeChartMessage): opened, or brought to
  // the front, with the last run; one of each, owned by the main window and closed with it. Each
  // follows every run while it is open; the run's figures are computed only for the details.
  void ShowDetails();
  void ShowDegreeChart();

  // The curve receiver: curve 0 is the function, curve 1 the approximation.
  void ClearCurve(int curve) override;
  void AddCurvePoint(int curve, double x, double y) override;
  void ShowErrorFigure(msapprox::Extended figure) override;
  void ShowNoErrorFigure() override;

  // The decimal separator of the error text and of the spin edits' typing filter: the user's
  // regional setting, read at start and again when the system announces changed settings.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(std::string separator);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateComponents();
  HWND AddLabel(int id, std::string_view name);
  HWND AddEdit(int id, std::string_view name, HFONT font);
  void OnCommand(int id, int code);
  // The band between the frame and the client area, in the window's background.
  void PaintInnerBorder();
  // The colours of the labels, the rule choice and the fields, asked by each before it paints.
  LRESULT ControlColour(UINT message, HDC dc, HWND control);
  // After every run, also one a fault ended: the open analysis windows take the run (when it was
  // recorded), the chart what it received, and its readout the run's polynomial.
  void RunEnded(bool recorded);
  void ShowRunOnChart();

  HWND window_ = nullptr;
  std::unique_ptr<TFonts> fonts_;
  std::unique_ptr<msapprox::TWindowSession> session_;
  // Made when first opened.
  std::unique_ptr<TDetailsWindow> details_;
  std::unique_ptr<TDegreeWindow> degree_;
  std::string decimalSeparator_ = ".";
  // UTF-8; the default error report's caption is its title.
  std::string executablePath_;
  // The control that had the focus when the window was last deactivated.
  HWND focusOnLeave_ = nullptr;
  // WS_EX_RTLREADING where the user's locale reads right to left, else 0.
  DWORD readingOrder_ = 0;
};

// The one window of the program, set by the program entry when it creates it.
extern TMainForm* MainForm;
