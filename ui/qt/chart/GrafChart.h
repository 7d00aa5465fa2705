#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <QtCharts/QChartView>

#include "analysis/PointValues.h"
#include "display/PixelRect.h"
#include "display/PlotPoint.h"
#include "display/PlotView.h"

class QAction;
class QLineSeries;
class QMenu;
class QValueAxis;
class QRubberBand;
class TPointReadout;

// The chart `Graf`: the function curve (`Series1`, red, "Функция") and the approximation curve
// (`Series2`, blue, "Среднеквадратичное приближение") on a white, two-dimensional chart with the
// legend at the bottom, both axes ranging over all points of both curves and labelled in the
// "#,##0.###" style with the locale's separators (in a scientific form where that style cannot
// label the range: display/AxisTicks.h). The axes' ticks and labels: GrafChartAxes.cpp.
//
// What the chart keeps and shows is decided by a TPlotView (display/PlotView.h): the points, the
// ranges, the zoom, the ticks, the points each series gets; this class holds one and carries its
// decisions out with Qt Charts, Qt's widgets and events.
//
// A run's points are buffered and handed over once, by Flush(), so the chart is mapped and drawn
// once with everything received instead of once per point. Flush() also runs by itself from the
// event loop after the first change, so a chart whose caller never flushes still shows what it
// received at its next repaint.
//
// The chart keeps every point it received (Points()); the series get, per pixel column of the
// plot, only the points that draw the same line (TPlotView::DrawnPoints()), chosen again from all
// points whenever the view or the plot's size changes.
//
// Mouse: dragging a rectangle over the plot towards the lower right zooms into it (no
// animation); a drag towards the upper left shows all points again. There is no panning, and the
// chart takes no keyboard focus.
//
// A right click on the chart opens its menu (GrafChartMenu.cpp); so do the Menu key and Shift+F10
// while the pointer is over the chart, whichever widget has the focus. After a run, the pointer
// over the plot shows x, f(x), P(x) and f(x) − P(x) in a box at the plot's upper right corner
// (GrafChartReadout.cpp).
class TGrafChart : public QChartView {
  Q_OBJECT

 public:
  explicit TGrafChart(QWidget* parent = nullptr);
  ~TGrafChart() override;

  QLineSeries* Series1() const { return series_[0]; }
  QLineSeries* Series2() const { return series_[1]; }
  // Qt's axes, in the values shown; for a range narrower than 2^-20 in those values times
  // 2^k, where k gives a span of 1 to 2.
  QValueAxis* AxisX() const { return axisX_; }
  QValueAxis* AxisY() const { return axisY_; }

  // Buffered receiver side: curve 0 is Series1, curve 1 Series2; other indices are ignored.
  void ClearCurve(int curve);
  // Appends when x is not below the last x; otherwise inserts after the last point whose x is not
  // greater, so equal x values keep the order in which they were added.
  void AddCurvePoint(int curve, double x, double y);
  // Takes the buffered points as the curves' points, sets the axes over all of them, gives the
  // series their decimated points (one replace() each) and schedules one repaint. Does nothing
  // when nothing changed since the last Flush().
  void Flush();
  // Every point of a curve as of the last Flush(), in the order the chart keeps them.
  const std::vector<msapprox::TPlotPoint>& Points(int curve) const { return plot_.Points(curve); }

  // Shows the value rectangle [x0, x1] x [y0, y1]. Ignored when it is not finite, too narrow for
  // the axes to resolve (a span up to 1e-11 of the largest magnitude) or so wide that a 64th of
  // its span beyond it leaves the double range.
  void ZoomTo(double x0, double x1, double y0, double y1);
  // Back to all points.
  void ResetZoom();
  bool IsZoomed() const { return plot_.IsZoomed(); }

  // The values the pointer readout shows at an x of the plot: f, P and f − P of the run the chart
  // shows. Set after every run, also one that a fault ended; the readout then stays hidden until
  // the pointer moves. Until one is set (before the first run) there is no readout, and the
  // menu's items that need a run are disabled. Called once per mouse move over the plot, on this
  // thread; it must not throw.
  using TValuesAt = std::function<msapprox::TPointValues(double x)>;
  void SetValuesAt(TValuesAt valuesAt);
  bool HasRun() const { return static_cast<bool>(valuesAt_); }

  // The chart's menu, its items in this order: "Показать всё"; "Копировать изображение",
  // "Сохранить изображение…", "Сохранить точки…"; "Подробности…", "Погрешность по степеням…"
  // (separators between the groups). "Показать всё" is enabled while the chart is zoomed, the
  // others once a run is shown.
  QMenu* ContextMenu() const { return menu_; }
  // Opens the menu at a global position, as a right click does.
  void OpenContextMenu(QPoint globalPosition);

  // The readout box (a child of the viewport), hidden while it shows nothing; and the x it shows.
  const TPointReadout* Readout() const { return readout_; }
  std::optional<double> ReadoutX() const { return readoutX_; }

  // The labels the axes show now, lowest value first.
  QStringList XLabels() const;
  QStringList YLabels() const;
  // Where the bottom axis' labels are drawn, in the viewport's coordinates.
  QList<QRectF> XLabelRects() const;
  // The locale whose separators the labels use: the widget's own when one was set with
  // setLocale(), otherwise the system's.
  QLocale LabelLocale() const;

 signals:
  // "Подробности…" and "Погрешность по степеням…" were chosen.
  void DetailsRequested();
  void DegreeChartRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  // Sets both axes to the view's ranges with ticks for the resulting plot area, then gives the
  // series their points: the series are empty while axes and layout change, so Qt Charts maps
  // and strokes the points once, for the final plot area.
  void ApplyView();
  // Chooses the ticks of both axes for the view's ranges and the plot area, and sets Qt's axes.
  void UpdateTicks();
  // Qt Charts draws no axis line, grid or ticks for an axis narrower than about 1e-12 (its
  // curves it still draws): such a range goes to Qt scaled by 2^QtScale(), a span of 1 to 2.
  static int QtScale(msapprox::TValueRange range);
  // The plot area in the viewport's coordinates: exactly, as Qt Charts maps values onto it, and
  // in the whole pixels it covers (for the pointer and the readout's place).
  msapprox::TPixelRect PlotInViewport() const;
  QRectF PlotAreaInViewport() const;
  msapprox::TPixelRect PlotPixels() const;
  QPoint ClampToPlot(QPoint p) const;
  void ApplyMargins();
  void UseWidgetFontForLabels();
  void PostFlush();
  // The chart's edges in the scene, between which the bottom labels stay.
  msapprox::TChartEdges ChartEdges() const;
  // The part of the scene the viewport shows.
  QRectF VisibleScene() const;

  msapprox::TPlotView plot_;
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
  QLineSeries* series_[2] = {nullptr, nullptr};
  bool flushPosted_ = false;
  // The binary exponents by which the axes' ranges and the series' points go to Qt Charts.
  int scaleX_ = 0, scaleY_ = 0;

  QRubberBand* rubberBand_ = nullptr;
  QPoint dragOrigin_;
  bool dragging_ = false;

  // The menu (GrafChartMenu.cpp).
  void CreateMenu();
  void UpdateMenuStates();
  // Whether a key press or a context menu event, for whichever widget, asks for this chart's
  // menu from the keyboard: the Menu key or Shift+F10 in this chart's window with the pointer
  // over the chart.
  bool IsKeyboardMenuRequest(QObject* watched, QEvent* event) const;
  void CancelDrag();
  void SavePointsAs();
  QMenu* menu_ = nullptr;
  // The menu's actions in the order of msapprox::kChartMenu.
  QList<QAction*> menuActions_;

  // The readout (GrafChartReadout.cpp): shown for a viewport position over the plot, hidden
  // otherwise.
  void CreateReadout();
  void UpdateReadout(QPointF viewportPosition);
  void HideReadout();
  void PlaceReadout();
  TValuesAt valuesAt_;
  TPointReadout* readout_ = nullptr;
  std::optional<double> readoutX_;
};
