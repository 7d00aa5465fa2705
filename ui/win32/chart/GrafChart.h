#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/AxisTicks.h"
#include "display/ChartMenu.h"
#include "display/DegreePlot.h"
#include "display/PlotPoint.h"
#include "display/PlotView.h"
#include "display/ReadoutText.h"
#include "engine/Extended.h"
#include "ui/win32/chart/ChartPicture.h"
#include "ui/win32/chart/ReadoutMeasure.h"

class TChartCanvas;
class TChartFonts;
class TDibSurface;

// Which chart a TGrafChart is: the main window's Graf with its two curves, or the chart of the
// degree window, the error against the degree on a logarithmic axis.
enum class TGrafKind { Curves, Degrees };

// The chart, a window class of its own (kGrafClassName), painted with GDI+ into an off-screen
// bitmap that is then copied to the screen. It is no tab stop and takes no focus.
//
// Curves (the main window's Graf, 697 x 521 at 8, 8): the function curve (red, "Функция") and the
// approximation curve (blue, "Среднеквадратичное приближение") on white inside a raised 1-pixel
// bevel, the legend at the bottom, the axes with their ticks, grid and labels in the "#,##0.###"
// style with the user's separators. What it keeps and shows is decided by a TPlotView
// (display/PlotView.h): the points, the ranges, the zoom, the ticks, the points each curve
// strokes (a few per pixel column, so the 200,001 points of the heaviest run paint as fast as a
// small run); this class carries its decisions out. A rectangle dragged towards the lower right
// zooms into it, one towards the upper left shows all again; no panning, no wheel. After a run the
// pointer over the plot shows the readout, a box in the upper corner away from it and a ring on
// each curve at its x (GrafChartReadout.cpp). The menu (GrafChartMenu.cpp) opens on a right click,
// and on the Menu key or Shift+F10 while the pointer is over the chart, whichever control has the
// focus (from a button, at the plot's corner); its items' keys work from any control of the
// chart's window (GrafChartKeys.cpp).
//
// Degrees (the degree window's chart): a display/TDegreePlot drawn as the same chart draws its
// curves, with a logarithmic error axis; its menu copies or saves the picture and saves the rows
// through the command its window sets.
//
// What the chart keeps and shows can be read from outside through GrafMessages.h.
class TGrafChart {
 public:
  // Registers the window class; once, before the first chart is made.
  static void Register(HINSTANCE instance);

  TGrafChart(HWND parent, int id, int left, int top, int width, int height,
             TGrafKind kind = TGrafKind::Curves);
  ~TGrafChart();
  TGrafChart(const TGrafChart&) = delete;
  TGrafChart& operator=(const TGrafChart&) = delete;

  HWND Handle() const { return window_; }
  TGrafKind Kind() const { return kind_; }

  // Curves. The run's side: a curve emptied, a point added (after the last point whose x is not
  // greater). Neither draws: the chart is drawn once Flush has taken the points, after the run (a
  // repaint takes points that were never flushed too).
  void ClearCurve(int curve);
  void AddCurvePoint(int curve, double x, double y);
  void Flush();
  // The last run's polynomial Coef[0..N] for the readout, empty when the run did not solve its
  // normal equations. Called after every run, also one a fault ended: from then on the menu's
  // items that need a run are enabled; the readout waits for the pointer's next move.
  void SetPolynomial(std::vector<msapprox::Extended> coefficients);
  bool HasRun() const { return hasRun_; }
  // Every point of a curve as the chart keeps it.
  const std::vector<msapprox::TPlotPoint>& Points(int curve) const { return plot_.Points(curve); }
  // The zoom, as the mouse and "Показать всё" set it (TPlotView::ZoomTo and ResetZoom).
  bool ZoomTo(double x0, double x1, double y0, double y1);
  bool ResetZoom();
  bool IsZoomed() const { return plot_.IsZoomed(); }
  // The separators of the axes' labels (the user's regional settings, which the chart reads when
  // it is made); the window calls this again when the system announces changed settings.
  void SetSeparators(const msapprox::TNumberSeparators& separators);
  // What "Подробности…" and "Погрешность по степеням…" do.
  void OnDetails(std::function<void()> command) { details_ = std::move(command); }
  void OnDegreeChart(std::function<void()> command) { degreeChart_ = std::move(command); }

  // Degrees. The plot to show; the chart is repainted with it.
  void ShowDegreePlot(const msapprox::TDegreePlot& plot);
  // What "Сохранить точки…" does, and whether it can be chosen (the degree window's rows shown).
  void OnSaveRows(std::function<void()> command) { saveRows_ = std::move(command); }
  void SetRowsSavable(bool savable) { rowsSavable_ = savable; }

 private:
  // Posted by the keyboard hook: open the menu at the pointer (wParam 0) or at the plot's upper
  // left corner (1).
  static constexpr UINT kOpenMenuFromKeys = WM_APP + 0x1ff;

  struct TMenuItem {
    UINT Command;
    std::string Text;
    msapprox::TMenuShortcut Shortcut;
    bool SeparatorBefore;
    bool Enabled;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Query(UINT message, WPARAM wParam, LPARAM lParam);

  // Painting (GrafChart.cpp). The picture is painted into scene_ when it is out of date; a
  // repaint copies the parts to repaint to frame_, draws the rubber band, the readout's rings and
  // its box over them there and copies them to the screen.
  void NoteChanges();
  void ApplyView();
  void EnsureScene();
  // The parts of frame_ in `parts` made up from the picture and what lies over it.
  void Compose(std::span<const RECT> parts);
  void Paint();
  // The picture without the bevel, width x height, as the canvas draws it.
  TChartPicture PaintPicture(TChartCanvas& canvas, int width, int height);
  // The plot in client coordinates: exactly, and in the whole pixels it covers.
  msapprox::TPixelRect PlotInClient() const;
  msapprox::TPixelRect PlotPixels() const;

  // The mouse's zoom and its rubber band (GrafChart.cpp).
  void MouseDown(POINT at);
  void MouseMove(POINT at);
  void MouseUp(POINT at);
  void CancelDrag();
  RECT BandRect() const;
  void InvalidateBand();

  // The menu and its commands (GrafChartMenu.cpp).
  std::vector<TMenuItem> MenuItems() const;
  bool CommandEnabled(UINT command) const;
  std::string MenuText() const;
  void OpenMenu(POINT screen);
  void Command(UINT command);
  void PictureSize(int& width, int& height) const;
  std::unique_ptr<TDibSurface> Picture();
  void CopyImage();
  void SaveImage();
  void SavePoints();

  // The keys from the window's controls (GrafChartKeys.cpp).
  void WatchKeyboard(bool watch);
  static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
  // The command of a key of this chart's menu; 0 for none.
  UINT CommandOfKey(WPARAM key, bool shift) const;
  // The plot's upper left corner on the screen.
  POINT PlotCorner() const;

  // The readout (GrafChartReadout.cpp).
  void UpdateReadout(POINT at);
  void HideReadout();
  std::string ReadoutSeparator() const;
  // Adds the box's and the rings' pixels, as last shown, to the region.
  void AddReadoutPixels(HRGN region) const;
  std::string ReadoutText() const;
  void PaintReadout(HDC dc);

  HWND window_ = nullptr;
  TGrafKind kind_;
  msapprox::TPlotView plot_;
  std::optional<msapprox::TDegreePlot> degrees_;
  bool hasRun_ = false;
  bool rowsSavable_ = false;
  std::function<void()> details_, degreeChart_, saveRows_;

  std::unique_ptr<TChartFonts> fonts_;
  std::unique_ptr<TDibSurface> scene_, frame_;
  bool sceneValid_ = false;
  bool changesPending_ = false;
  // Where the last picture put its plot and labels, in its own coordinates (the bevel's inside).
  TChartPicture picture_;

  bool dragging_ = false;
  POINT dragOrigin_{}, dragEnd_{};
  bool menuOpen_ = false;
  bool trackingLeave_ = false;
  // Where the last move over the chart was.
  std::optional<POINT> lastPointer_;

  std::vector<msapprox::Extended> polynomial_;
  bool readoutShown_ = false;
  std::array<std::string, 4> readoutValues_;
  // The box as laid out for its values (its width kept while it is shown and after), its place
  // and the rings on the curves, all as last shown.
  msapprox::TReadoutLayout readoutLayout_;
  RECT readoutBox_{};
  std::vector<msapprox::TReadoutMark> readoutMarks_;
  std::optional<TReadoutMeasure> readoutMeasure_;
  // The labels' column and the "=" signs, which stay from move to move, on white.
  std::unique_ptr<TDibSurface> readoutLabels_;
  // Each curve's ring, drawn once.
  std::unique_ptr<TDibSurface> readoutRings_[2];
};
