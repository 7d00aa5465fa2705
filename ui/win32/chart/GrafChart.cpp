#include "ui/win32/chart/GrafChart.h"

// GDI+'s headers use the min and max of <windows.h>, which NOMINMAX would take away.
#include <gdiplus.h>

#include <bit>
#include <cstdint>
#include <string>

#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/Fonts.h"
#include "ui/win32/common/WindowClass.h"

namespace {

struct TLegendEntry {
  const wchar_t* Title;
  Gdiplus::Color Colour;
};

const TLegendEntry kLegend[] = {
    {L"Функция", Gdiplus::Color(255, 255, 0, 0)},
    {L"Среднеквадратичное приближение", Gdiplus::Color(255, 0, 0, 255)},
};

// Legend: the line sample beside each title, the space between entries, the frame's inner margin
// left and right and above and below, the shadow's offset, and the distance to the chart's bottom.
constexpr float kMarkWidth = 20;
constexpr float kEntryGap = 12;
constexpr float kSideMargin = 6;
constexpr float kVerticalMargin = 3;
constexpr float kShadow = 2;
constexpr float kBottomMargin = 8;

}  // namespace

void TGrafChart::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kGrafClassName, WindowProc);
}

TGrafChart::TGrafChart(HWND parent, int id, int left, int top, int width, int height) {
  window_ =
      CreateWindowExW(0, kGrafClassName, L"", WS_CHILD | WS_VISIBLE, left, top, width, height,
                      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
}

void TGrafChart::ClearCurve(int curve) {
  curves_[curve].clear();
}

void TGrafChart::AddCurvePoint(int curve, double x, double y) {
  curves_[curve].emplace_back(x, y);
}

void TGrafChart::Flush() {
  InvalidateRect(window_, nullptr, TRUE);
}

void TGrafChart::SetPolynomial(std::vector<msapprox::Extended> coefficients) {
  polynomial_ = std::move(coefficients);
}

LRESULT CALLBACK TGrafChart::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* chart = WindowObject<TGrafChart>(window, message, lParam);
  if (!chart) return DefWindowProcW(window, message, wParam, lParam);
  chart->window_ = window;
  return chart->Answer(message, wParam, lParam);
}

LRESULT TGrafChart::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // WM_PAINT fills everything.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      RECT area;
      GetClientRect(window_, &area);
      Paint(dc, area);
      EndPaint(window_, &paint);
      return 0;
    }
    case kGrafPointCount:
      if (wParam > 1) return 0;
      return static_cast<LRESULT>(curves_[wParam].size());
    case kGrafPointX:
    case kGrafPointY: {
      if (wParam > 1 || lParam < 0 || static_cast<std::size_t>(lParam) >= curves_[wParam].size())
        return 0;
      const TPoint& point = curves_[wParam][static_cast<std::size_t>(lParam)];
      return std::bit_cast<LRESULT>(message == kGrafPointX ? point.first : point.second);
    }
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void TGrafChart::Paint(HDC dc, const RECT& area) {
  {
    Gdiplus::Graphics graphics(dc);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    HFONT legendFont = CreatePixelFont("Comic Sans MS");
    {
      Gdiplus::Font font(dc, legendFont);
      Gdiplus::RectF sizes[std::size(kLegend)];
      float width = 2 * kSideMargin - kEntryGap;
      float height = 0;
      for (std::size_t i = 0; i < std::size(kLegend); ++i) {
        graphics.MeasureString(kLegend[i].Title, -1, &font, Gdiplus::PointF(0, 0), &sizes[i]);
        width += kMarkWidth + 4 + sizes[i].Width + kEntryGap;
        if (sizes[i].Height > height) height = sizes[i].Height;
      }
      height += 2 * kVerticalMargin;
      const float left = (static_cast<float>(area.right) - width) / 2;
      const float top = static_cast<float>(area.bottom) - kBottomMargin - height;

      Gdiplus::SolidBrush shadow(Gdiplus::Color(255, GetRValue(GetSysColor(COLOR_WINDOW)),
                                                GetGValue(GetSysColor(COLOR_WINDOW)),
                                                GetBValue(GetSysColor(COLOR_WINDOW))));
      graphics.FillRectangle(&shadow, left + kShadow, top + kShadow, width, height);
      Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
      graphics.FillRectangle(&white, left, top, width, height);
      Gdiplus::Pen frame(Gdiplus::Color(255, 0, 0, 0), 1);
      frame.SetDashStyle(Gdiplus::DashStyleDashDotDot);
      graphics.DrawRectangle(&frame, left, top, width, height);

      Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
      float x = left + kSideMargin;
      for (std::size_t i = 0; i < std::size(kLegend); ++i) {
        const float middle = top + height / 2;
        Gdiplus::Pen mark(kLegend[i].Colour, 2);
        graphics.DrawLine(&mark, x, middle, x + kMarkWidth, middle);
        x += kMarkWidth + 4;
        graphics.DrawString(kLegend[i].Title, -1, &font, Gdiplus::PointF(x, top + kVerticalMargin),
                            &black);
        x += sizes[i].Width + kEntryGap;
      }
    }
    DeleteObject(legendFont);
  }
  // The frame: a raised bevel one pixel wide, light above and left, dark below and right.
  RECT bevel = area;
  DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_RECT);
}
