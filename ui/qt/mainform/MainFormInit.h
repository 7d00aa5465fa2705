#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "display/WindowSession.h"
#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "report/RunRecord.h"
#include "ui/qt/common/ErrorBoxes.h"
#include "ui/qt/common/FreedMemory.h"

class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class TDegreeWindow;
class TDetailsWindow;
class TGrafChart;
class TRadioGroup;
class TSpinEdit;

// The program's one window, "Среднеквадратичное приближение": the input fields, the rule choice,
// the Start command, the chart and the error field. Its session (display/WindowSession) holds the
// approximation state for the window's whole life and runs the Start command on the fields' texts;
// the window is the run's curve receiver (curves go to the chart, the error figure to Edit1) and
// shows the session's boxes.
//
// The window is 713 x 680 pixels of client area inside a 5-pixel band of its background, of fixed
// size, and is centred on the desktop when first shown. Component positions are relative to the
// client area (ClientArea()).
//
// Keys: Enter and keypad Enter press Start while it has the focus (and only then); the chart's
// commands have keys that work anywhere in the window, shown in its menu, and Shift+F10 or the
// Menu key on Start or a rule's option opens that menu (display/ChartMenu.h).
class TMainForm : public QWidget, public msapprox::TCurveReceiver {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 713;
  static constexpr int kClientHeight = 680;
  static constexpr int kInnerBorder = 5;

  // readingOrder: right to left only on a right-to-left system locale (see ReadingOrder()); the
  // window's positions never mirror.
  explicit TMainForm(Qt::LayoutDirection readingOrder, QWidget* parent = nullptr);
  // The reading order of the system locale.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The components, in the order in which the window owns them. Series1 and Series2 are the
  // chart's two curves. The application manifest is no object here: the Windows executable
  // carries it as a resource (app/msapprox.rc).
  QLabel* LEnterAB = nullptr;
  QLabel* LA = nullptr;
  QLabel* LB = nullptr;
  QLabel* LEnterN = nullptr;
  QLabel* LN = nullptr;
  QLineEdit* GetA = nullptr;
  QLineEdit* GetB = nullptr;
  TGrafChart* Graf = nullptr;
  QLineSeries* Series1 = nullptr;
  QLineSeries* Series2 = nullptr;
  TRadioGroup* ChooseMethod = nullptr;
  QLabel* LEnterM = nullptr;
  QLabel* Lm = nullptr;
  TSpinEdit* GetN = nullptr;
  TSpinEdit* GetM = nullptr;
  QLabel* LS0 = nullptr;
  QLabel* LSN = nullptr;
  QPushButton* Start = nullptr;
  QLabel* LP = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;

  // The Start command: CheckInput(), and BuildGraphs() when it allows a run. An exception from
  // either ends the command and is shown by the default error report; the window stays usable.
  void StartClick();
  // Reads the four input fields and the rule selection into the state and decides whether a run
  // may start. A missing, unreadable or reversed interval shows the input-error box. Throws
  // FloatingPointFault when an interval end overflows in its conversion.
  bool CheckInput();
  // The run on the current state; the chart is drawn once afterwards, also when the run ends in a
  // fault (with the points received until then).
  void BuildGraphs();

  // The approximation state and engine (interval, degree, segments, coefficients, matrix).
  msapprox::TApproximation& State() { return session_.State(); }

  // The curve receiver: curve 0 is Series1, curve 1 Series2.
  void ClearCurve(int curve) override;
  void AddCurvePoint(int curve, double x, double y) override;
  void ShowErrorFigure(msapprox::Extended figure) override;
  void ShowNoErrorFigure() override;

  // Shows a message box and returns when it has been dismissed (ShowMessageBox owned by this
  // window unless replaced).
  std::function<void(const TMessageBox&)> ShowBox;

  // The decimal separator of the error text and of the spin edits' typing filter: the system
  // locale's, read at start and again when the system announces changed settings.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(const std::string& separator);

  QWidget* ClientArea() const { return client_; }

  // The analysis windows, opened from the chart's menu ("Подробности…", "Погрешность по
  // степеням…"). They are given the run as a value, TRunRecord, after every run while they are
  // open, and never read the state. One of each exists; it belongs to this window and is closed
  // with it.
  //
  // "Подробности расчёта": opens the window, or brings it to the front, showing the last run. The
  // run's figures (analysis) are computed only for this window: after every run while it is open,
  // and here for a run made while it was closed.
  void ShowDetails();
  // "Погрешность по степеням": opens the window, or brings it to the front; it computes the error
  // against the degree for the last run's inputs.
  void ShowDegreeChart();
  // The last run (completed or ended by a fault), nothing before the first one. Its Diagnostics
  // are there only once the details window has asked for them.
  const std::optional<msapprox::TRunRecord>& LastRun() const { return session_.LastRun(); }
  // The windows once they have been opened; nullptr before.
  TDetailsWindow* DetailsWindow() const { return details_; }
  TDegreeWindow* DegreeWindow() const { return degree_; }

 signals:
  // After every run, completed or ended by a fault, once LastRun() holds it and the open analysis
  // windows show it; before the fault's error report.
  void RunFinished();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  // Enter on Start, the chart's menu from the keyboard on Start and the rule's options
  // (MainFormKeys.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpWindow(Qt::LayoutDirection readingOrder);
  void CreateComponents();
  void UseReadingOrderStyle();
  void SetTabOrder();
  // The keys beyond the controls' own (MainFormKeys.cpp).
  void SetUpKeys();
  // Accessible names and descriptions, the labels tied to their fields (MainFormAccessibility.cpp).
  void SetUpAccessibility();
  // The chart's accessible description of the last run, after every run and when the decimal
  // separator changes.
  void DescribeChart();
  // The four input fields' texts as they show them.
  msapprox::TFieldTexts FieldTexts() const;
  // After every run, however it ended: a recorded run (completed, or ended by a fault) goes to the
  // open analysis windows and RunFinished; then the chart takes what it received.
  void RunEnded(bool recorded);
  // The chart takes the points it received, and its pointer readout the run's polynomial.
  void ShowRunOnChart();
  // Moves the window's outer frame, as far as it is known, to the desktop's centre.
  void Centre();
  // Centres the window again, once, when it first knows the frame a window manager added.
  void CentreWithFrame();

  msapprox::TWindowSession session_;
  QWidget* client_ = nullptr;
  std::string decimalSeparator_ = ".";
  bool placed_ = false;
  // The outer size the window was last centred with, and whether it has been centred with the
  // frame a window manager added.
  QSize centredSize_;
  bool framePlaced_ = false;

  TDetailsWindow* details_ = nullptr;
  TDegreeWindow* degree_ = nullptr;
  // Given back after every run and every sweep shown.
  TFreedMemory freedMemory_;
};

// The one window of the program, set by the program entry when it creates it.
extern TMainForm* MainForm;
