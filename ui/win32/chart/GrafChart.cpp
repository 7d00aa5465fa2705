#include "ui/win32/chart/GrafChart.h"

#include <windowsx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <vector>

#include "display/DegreeView.h"
#include "display/MessageBoxes.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/CurvesPicture.h"
#include "ui/win32/chart/DegreePicture.h"
#include "ui/win32/chart/DibSurface.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/LocaleSettings.h"
#include "ui/win32/common/MessageBox.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/common/WindowClass.h"

namespace {

// The bevel's width: the picture lies inside it.
constexpr int kBevel = 1;

std::string ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length < path.size()) return Utf8Text(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

// The characters of the texts a chart of that kind draws besides its labels' digits: the degree
// chart's axis titles and legend names ("погрешность ‖·‖₂", "наилучшая ‖f − Q‖₂"), none for Graf,
// whose texts its fonts have.
std::wstring TextCharacters(TGrafKind kind) {
  if (kind != TGrafKind::Degrees) return {};
  const msapprox::TDegreePlot plot = msapprox::DegreePlot({}, 1, 1);
  return WideText(std::string(msapprox::kDegreeAxisTitle) + msapprox::kErrorAxisTitle +
                  plot.Best.Name + plot.Computed.Name + plot.FaultName);
}

}  // namespace

void TGrafChart::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kGrafClassName, WindowProc);
}

TGrafChart::TGrafChart(HWND parent, int id, int left, int top, int width, int height,
                       TGrafKind kind)
    : kind_(kind), fonts_(std::make_unique<TChartFonts>(TextCharacters(kind))) {
  plot_.SetSeparators(UserNumberSeparators());
  if (kind_ == TGrafKind::Degrees)
    degrees_ = msapprox::DegreePlot({}, msapprox::DefaultTopDegree(0), 0);
  // No WS_TABSTOP: the Tab key passes over the chart.
  window_ =
      CreateWindowExW(0, kGrafClassName, L"", WS_CHILD | WS_VISIBLE, left, top, width, height,
                      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
  WatchKeyboard(true);
}

TGrafChart::~TGrafChart() {
  WatchKeyboard(false);
  if (window_) DestroyWindow(window_);
}

void TGrafChart::ClearCurve(int curve) {
  plot_.ClearCurve(curve);
  NoteChanges();
}

void TGrafChart::AddCurvePoint(int curve, double x, double y) {
  plot_.AddCurvePoint(curve, x, y);
  NoteChanges();
}

void TGrafChart::NoteChanges() {
  // The next repaint takes the points, should nobody flush them.
  if (changesPending_ || !plot_.HasChanges()) return;
  changesPending_ = true;
  InvalidateRect(window_, nullptr, FALSE);
}

void TGrafChart::Flush() {
  changesPending_ = false;
  if (plot_.Flush()) ApplyView();
}

bool TGrafChart::ZoomTo(double x0, double x1, double y0, double y1) {
  if (!plot_.ZoomTo(x0, x1, y0, y1)) return false;
  ApplyView();
  return true;
}

bool TGrafChart::ResetZoom() {
  if (!plot_.ResetZoom()) return false;
  ApplyView();
  return true;
}

void TGrafChart::SetSeparators(const msapprox::TNumberSeparators& separators) {
  if (separators == plot_.Separators()) return;
  plot_.SetSeparators(separators);
  ApplyView();
}

void TGrafChart::ShowDegreePlot(const msapprox::TDegreePlot& plot) {
  degrees_ = plot;
  ApplyView();
}

void TGrafChart::ApplyView() {
  // The pointer's x maps to another value now: the readout waits for the next move.
  HideReadout();
  sceneValid_ = false;
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK TGrafChart::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* chart = WindowObject<TGrafChart>(window, message, lParam);
  if (!chart) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    chart->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  chart->window_ = window;
  // No exception may cross the system's code that called this procedure: one is shown as the
  // default error report, and the window goes on.
  try {
    return chart->Answer(message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowMessageBox(GetAncestor(window, GA_ROOT), msapprox::ErrorReportBox(error, ExecutablePath()));
    return 0;
  }
}

LRESULT TGrafChart::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND:
      // WM_PAINT covers everything.
      return 1;
    case WM_PAINT:
      // Points never flushed are taken first, which marks the whole chart for repainting.
      if (changesPending_) Flush();
      Paint();
      return 0;
    case WM_PRINTCLIENT: {
      // PrintWindow and the like: the chart as it is shown, into their device context.
      if (changesPending_) Flush();
      RECT client;
      GetClientRect(window_, &client);
      Compose({&client, 1});
      BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, client.right, client.bottom, frame_->Dc(), 0, 0,
             SRCCOPY);
      return 0;
    }
    case WM_SIZE:
      scene_.reset();
      frame_.reset();
      ApplyView();
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(at);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(at);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box, a window switch): the drag ends unzoomed.
      if (reinterpret_cast<HWND>(lParam) != window_) CancelDrag();
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      HideReadout();
      return 0;
    case WM_CONTEXTMENU: {
      // From the keyboard (-1) the menu opens at the pointer, as it does for a click.
      POINT screen = at;
      if (lParam == -1) GetCursorPos(&screen);
      OpenMenu(screen);
      return 0;
    }
    case WM_COMMAND:
      Command(LOWORD(wParam));
      return 0;
    case kOpenMenuFromKeys: {
      POINT screen;
      if (wParam == 0) {
        GetCursorPos(&screen);
      } else {
        screen = PlotCorner();
      }
      OpenMenu(screen);
      return 0;
    }
    case kGrafPointCount:
    case kGrafPointX:
    case kGrafPointY:
    case kGrafViewRange:
    case kGrafPlotEdge:
    case kGrafQueryData:
      return Query(message, wParam, lParam);
    case kGrafMenuOpen:
      return menuOpen_ ? TRUE : FALSE;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void TGrafChart::EnsureScene() {
  RECT client;
  GetClientRect(window_, &client);
  // A chart shrunk to nothing still has a picture of its own, of a pixel.
  const int width = std::max(2 * kBevel + 1, int(client.right));
  const int height = std::max(2 * kBevel + 1, int(client.bottom));
  if (!scene_ || scene_->Width() != width || scene_->Height() != height) {
    scene_ = std::make_unique<TDibSurface>(width, height);
    frame_ = std::make_unique<TDibSurface>(width, height);
    sceneValid_ = false;
  }
  if (sceneValid_) return;
  {
    TChartCanvas canvas(scene_->Dc(), *fonts_);
    canvas.Offset(kBevel, kBevel);
    picture_ = PaintPicture(canvas, width - 2 * kBevel, height - 2 * kBevel);
  }
  // The frame: a raised bevel one pixel wide, light above and left, dark below and right.
  DrawEdge(scene_->Dc(), &client, BDR_RAISEDINNER, BF_RECT);
  sceneValid_ = true;
}

TChartPicture TGrafChart::PaintPicture(TChartCanvas& canvas, int width, int height) {
  if (kind_ == TGrafKind::Degrees)
    return PaintDegreePicture(canvas, *fonts_, *degrees_, width, height);
  return PaintCurvesPicture(canvas, *fonts_, plot_, width, height);
}

void TGrafChart::Compose(std::span<const RECT> parts) {
  EnsureScene();
  for (const RECT& r : parts)
    BitBlt(frame_->Dc(), r.left, r.top, r.right - r.left, r.bottom - r.top, scene_->Dc(), r.left,
           r.top, SRCCOPY);
  // What lies over the picture is drawn whole; outside the parts it only reaches frame_, which
  // every repaint makes up from the picture again where it copies from it.
  if (dragging_) {
    const RECT band = BandRect();
    DrawFocusRect(frame_->Dc(), &band);
  }
  if (readoutShown_) PaintReadout(frame_->Dc());
}

void TGrafChart::Paint() {
  // The rectangles of the region to repaint rather than the one around them all: a move of the
  // pointer repaints the readout's box in a corner of the plot and its rings on the curves, which
  // with the pixels between them would be most of the plot.
  std::vector<RECT> parts;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(window_, region, FALSE) > NULLREGION) {
    std::vector<char> data(GetRegionData(region, 0, nullptr));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (!data.empty() && GetRegionData(region, DWORD(data.size()), header)) {
      const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
      parts.assign(rects, rects + header->rdh.nCount);
    }
  }
  DeleteObject(region);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  if (parts.empty()) parts.push_back(paint.rcPaint);
  // The picture as painted last, then what lies over it, off screen; then onto the screen, so
  // that nothing flickers.
  Compose(parts);
  for (const RECT& r : parts)
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, frame_->Dc(), r.left, r.top,
           SRCCOPY);
  EndPaint(window_, &paint);
}

msapprox::TPixelRect TGrafChart::PlotInClient() const {
  msapprox::TPixelRect plot = picture_.Plot;
  plot.Left += kBevel;
  plot.Top += kBevel;
  return plot;
}

msapprox::TPixelRect TGrafChart::PlotPixels() const {
  const msapprox::TPixelRect plot = PlotInClient();
  const double left = std::floor(plot.Left), top = std::floor(plot.Top);
  return {left, top, std::ceil(plot.Right()) - left, std::ceil(plot.Bottom()) - top};
}

void TGrafChart::MouseDown(POINT at) {
  if (kind_ != TGrafKind::Curves || !PlotPixels().Contains(at.x, at.y)) return;
  dragging_ = true;
  dragOrigin_ = dragEnd_ = at;
  SetCapture(window_);
  HideReadout();
  InvalidateBand();
}

void TGrafChart::MouseMove(POINT at) {
  // The system also sends a move where the pointer stays, when the windows under it change (a
  // message box that closes over the chart): the readout hidden by a run waits for a real move.
  const bool moved = !lastPointer_ || lastPointer_->x != at.x || lastPointer_->y != at.y;
  lastPointer_ = at;
  if (!dragging_) {
    if (moved || readoutShown_) UpdateReadout(at);
    return;
  }
  InvalidateBand();
  const msapprox::TPixelPoint end = msapprox::TPlotView::ClampToPlot({at.x, at.y}, PlotPixels());
  dragEnd_ = {end.X, end.Y};
  InvalidateBand();
}

void TGrafChart::MouseUp(POINT at) {
  if (!dragging_) return;
  dragging_ = false;
  InvalidateBand();
  if (GetCapture() == window_) ReleaseCapture();
  const msapprox::TPixelPoint end = msapprox::TPlotView::ClampToPlot({at.x, at.y}, PlotPixels());
  if (plot_.FinishDrag({dragOrigin_.x, dragOrigin_.y}, end, PlotInClient())) ApplyView();
  UpdateReadout(at);
}

void TGrafChart::CancelDrag() {
  if (!dragging_) return;
  dragging_ = false;
  InvalidateBand();
  if (GetCapture() == window_) ReleaseCapture();
}

RECT TGrafChart::BandRect() const {
  return {std::min(dragOrigin_.x, dragEnd_.x), std::min(dragOrigin_.y, dragEnd_.y),
          std::max(dragOrigin_.x, dragEnd_.x) + 1, std::max(dragOrigin_.y, dragEnd_.y) + 1};
}

void TGrafChart::InvalidateBand() {
  const RECT band = BandRect();
  InvalidateRect(window_, &band, FALSE);
}

LRESULT TGrafChart::Query(UINT message, WPARAM wParam, LPARAM lParam) {
  if (changesPending_) Flush();
  switch (message) {
    case kGrafPointCount:
      return wParam > 1 ? 0 : LRESULT(plot_.Points(int(wParam)).size());
    case kGrafPointX:
    case kGrafPointY: {
      if (wParam > 1) return 0;
      const auto& points = plot_.Points(int(wParam));
      if (lParam < 0 || std::size_t(lParam) >= points.size()) return 0;
      const msapprox::TPlotPoint& point = points[std::size_t(lParam)];
      return std::bit_cast<LRESULT>(message == kGrafPointX ? point.X : point.Y);
    }
    case kGrafViewRange: {
      const msapprox::TValueRange range = wParam < 2 ? plot_.ViewX() : plot_.ViewY();
      return std::bit_cast<LRESULT>(wParam % 2 == 0 ? range.Lo : range.Hi);
    }
    case kGrafPlotEdge: {
      EnsureScene();
      const msapprox::TPixelRect plot = PlotPixels();
      const double edges[4] = {plot.Left, plot.Top, plot.Right() - 1, plot.Bottom() - 1};
      return wParam < 4 ? LRESULT(edges[wParam]) : 0;
    }
    case kGrafQueryData: {
      std::string text;
      if (lParam == kGrafReadoutText) {
        text = ReadoutText();
      } else if (lParam == kGrafMenuText) {
        text = MenuText();
      } else if (lParam == kGrafShownPicture) {
        // Made up as a repaint of the whole chart makes it up for the screen.
        RECT client;
        GetClientRect(window_, &client);
        Compose({&client, 1});
        text = frame_->PackedDib();
      } else if (lParam == kGrafLabelsText) {
        EnsureScene();
        for (const TDrawnLabel& label : picture_.Labels) {
          const msapprox::TPixelRect& box = label.Box;
          text += std::string(1, label.Axis) + '\t' +
                  std::to_string(int(std::floor(box.Left)) + kBevel) + '\t' +
                  std::to_string(int(std::floor(box.Top)) + kBevel) + '\t' +
                  std::to_string(int(std::ceil(box.Right())) + kBevel) + '\t' +
                  std::to_string(int(std::ceil(box.Bottom())) + kBevel) + '\t' + label.Text + '\n';
        }
      } else {
        return FALSE;
      }
      COPYDATASTRUCT data{ULONG_PTR(lParam), DWORD(text.size()), text.data()};
      SendMessageW(reinterpret_cast<HWND>(wParam), WM_COPYDATA, WPARAM(window_),
                   reinterpret_cast<LPARAM>(&data));
      return TRUE;
    }
    default:
      return 0;
  }
}
