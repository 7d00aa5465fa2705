#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "engine/Extended.h"

// The chart Graf, a window class of its own (kGrafClassName) on the main window, 697 x 521 at
// 8, 8. It is the display side of the run's two curves: curve 0 the function (red, "Функция"),
// curve 1 the approximation (blue, "Среднеквадратичное приближение"). It keeps the points it
// receives and draws, once after each run, its white background inside a raised 1-pixel bevel
// and the legend of both curves at its bottom edge. It is no tab stop.
//
// What the chart has kept can be read from outside through the messages of GrafMessages.h.
class TGrafChart {
 public:
  using TPoint = std::pair<double, double>;

  // Registers the window class; once, before the first chart is made.
  static void Register(HINSTANCE instance);

  TGrafChart(HWND parent, int id, int left, int top, int width, int height);
  TGrafChart(const TGrafChart&) = delete;
  TGrafChart& operator=(const TGrafChart&) = delete;

  HWND Handle() const { return window_; }

  // The run's side: a curve emptied, a point added after the curve's earlier ones. Neither draws:
  // the chart is drawn when Flush has marked it for repainting, after the run.
  void ClearCurve(int curve);
  void AddCurvePoint(int curve, double x, double y);
  void Flush();

  // The last run's polynomial Coef[0..N], for the pointer readout; empty when the run did not
  // solve its normal equations.
  void SetPolynomial(std::vector<msapprox::Extended> coefficients);

  const std::vector<TPoint>& Curve(int curve) const { return curves_[curve]; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& area);

  HWND window_ = nullptr;
  std::vector<TPoint> curves_[2];
  std::vector<msapprox::Extended> polynomial_;
};
