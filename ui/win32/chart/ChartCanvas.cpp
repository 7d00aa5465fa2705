#include "ui/win32/chart/ChartCanvas.h"

// GDI+'s headers use the min and max of <windows.h>, which NOMINMAX would take away.
#include <gdiplus.h>
#include <objbase.h>

#include <algorithm>
#include <vector>

#include "display/MainFormLayout.h"
#include "ui/win32/common/Fonts.h"
#include "ui/win32/common/WideText.h"

namespace {

Gdiplus::Color ColourOf(msapprox::TRgb rgb) {
  return Gdiplus::Color(255, rgb.Red, rgb.Green, rgb.Blue);
}

Gdiplus::RectF RectOf(const msapprox::TPixelRect& rect) {
  return Gdiplus::RectF(float(rect.Left), float(rect.Top), float(rect.Width), float(rect.Height));
}

Gdiplus::DashStyle DashOf(TLineDash dash) {
  switch (dash) {
    case TLineDash::Dash:
      return Gdiplus::DashStyleDash;
    case TLineDash::DashDotDot:
      return Gdiplus::DashStyleDashDotDot;
    case TLineDash::Solid:
      break;
  }
  return Gdiplus::DashStyleSolid;
}

// A polyline goes to GDI+ in pieces of this many points (each sharing its first point with the
// last of the one before). Wine 8's GDI+ widens a pen's whole path into one region, at a cost that
// grows with the square of its segments where they cross: 2,600 points zigzagging over the plot
// took 2.7 s in one call and 43 ms in pieces of 64, and the heaviest run's smooth curve 3.8 and
// 4.3 ms. The pieces' ends overlap in their square caps, which a 2-pixel pen does not show.
constexpr std::size_t kPolylinePiece = 64;

}  // namespace

// The fonts and what measures in them: a memory device context compatible with the screen, as
// the pictures are drawn on such contexts, and a Graphics on it with the same text settings.
struct TChartFonts::TImpl {
  class TMeasure : public msapprox::TTextMeasure {
   public:
    TMeasure(const TImpl& fonts, int index) : fonts_(fonts), index_(index) {}
    double TextWidth(std::string_view text) const override {
      const std::wstring wide = WideText(text);
      Gdiplus::RectF box;
      fonts_.Measuring->MeasureString(wide.c_str(), INT(wide.size()), fonts_.Fonts[index_].get(),
                                      Gdiplus::PointF(0, 0), &fonts_.Format, &box);
      return box.Width;
    }
    double LineHeight() const override { return lineHeight_; }
    double AverageCharWidth() const override { return averageWidth_; }

    double lineHeight_ = 0;
    double averageWidth_ = 0;

   private:
    const TImpl& fonts_;
    int index_;
  };

  explicit TImpl(std::wstring_view sample);
  ~TImpl();

  HDC Dc = nullptr;
  HFONT Handles[2] = {};
  std::unique_ptr<Gdiplus::Font> Fonts[2];
  std::unique_ptr<Gdiplus::Graphics> Measuring;
  // Typographic: no padding around the text, so that measured widths are drawn widths; trailing
  // spaces count (" = " of the readout); one line.
  Gdiplus::StringFormat Format{Gdiplus::StringFormat::GenericTypographic()};
  std::vector<std::unique_ptr<TMeasure>> Measures;
};

TChartFonts::TImpl::TImpl(std::wstring_view sample) {
  Dc = CreateCompatibleDC(nullptr);
  Handles[0] = CreatePixelFont(msapprox::kWindowFontFamily, msapprox::kFontHeight, sample);
  Handles[1] =
      CreatePixelFont(msapprox::kLegendFontFamilies[0], msapprox::kLegendFontPixels, sample);
  Measuring = std::make_unique<Gdiplus::Graphics>(Dc);
  Measuring->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  Format.SetFormatFlags(Format.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                        Gdiplus::StringFormatFlagsNoWrap);
  for (int i = 0; i < 2; ++i) {
    Fonts[i] = std::make_unique<Gdiplus::Font>(Dc, Handles[i]);
    auto measure = std::make_unique<TMeasure>(*this, i);
    // Ascent and descent of the face the mapper chose, at the font's size.
    Gdiplus::FontFamily family;
    Fonts[i]->GetFamily(&family);
    const INT style = Fonts[i]->GetStyle();
    measure->lineHeight_ = double(Fonts[i]->GetSize()) *
                           (family.GetCellAscent(style) + family.GetCellDescent(style)) /
                           family.GetEmHeight(style);
    HGDIOBJ old = SelectObject(Dc, Handles[i]);
    TEXTMETRICW metrics{};
    GetTextMetricsW(Dc, &metrics);
    SelectObject(Dc, old);
    measure->averageWidth_ = metrics.tmAveCharWidth;
    Measures.push_back(std::move(measure));
  }
}

TChartFonts::TImpl::~TImpl() {
  Measuring.reset();
  for (auto& font : Fonts) font.reset();
  for (HFONT handle : Handles) DeleteObject(handle);
  DeleteDC(Dc);
}

TChartFonts::TChartFonts(std::wstring_view sample) : impl_(std::make_unique<TImpl>(sample)) {}
TChartFonts::~TChartFonts() = default;

const msapprox::TTextMeasure& TChartFonts::Measure(TChartFont font) const {
  return *impl_->Measures[font == TChartFont::Legend ? 1 : 0];
}

struct TChartCanvas::TImpl {
  std::unique_ptr<Gdiplus::Graphics> Graphics;
  const TChartFonts::TImpl& Fonts;

  Gdiplus::Font* FontOf(TChartFont font) const {
    return Fonts.Fonts[font == TChartFont::Legend ? 1 : 0].get();
  }
};

namespace {

std::unique_ptr<TChartCanvas::TImpl> NewCanvas(std::unique_ptr<Gdiplus::Graphics> graphics,
                                               const TChartFonts::TImpl& fonts) {
  graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  return std::unique_ptr<TChartCanvas::TImpl>(new TChartCanvas::TImpl{std::move(graphics), fonts});
}

}  // namespace

TChartCanvas::TChartCanvas(HDC dc, const TChartFonts& fonts)
    : impl_(NewCanvas(std::make_unique<Gdiplus::Graphics>(dc), fonts.Impl())) {}

TChartCanvas::TChartCanvas(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TChartCanvas::~TChartCanvas() = default;

void TChartCanvas::SetAntialias(bool on) {
  impl_->Graphics->SetSmoothingMode(on ? Gdiplus::SmoothingModeAntiAlias
                                       : Gdiplus::SmoothingModeNone);
}

void TChartCanvas::Offset(double dx, double dy) {
  impl_->Graphics->TranslateTransform(float(dx), float(dy));
}

void TChartCanvas::Clip(const msapprox::TPixelRect& rect) {
  impl_->Graphics->SetClip(RectOf(rect), Gdiplus::CombineModeReplace);
}

void TChartCanvas::Unclip() {
  impl_->Graphics->ResetClip();
}

void TChartCanvas::Fill(const msapprox::TPixelRect& rect, msapprox::TRgb colour) {
  Gdiplus::SolidBrush brush(ColourOf(colour));
  impl_->Graphics->FillRectangle(&brush, RectOf(rect));
}

void TChartCanvas::Frame(const msapprox::TPixelRect& rect, msapprox::TRgb colour, double width,
                         TLineDash dash) {
  Gdiplus::Pen pen(ColourOf(colour), float(width));
  pen.SetDashStyle(DashOf(dash));
  impl_->Graphics->DrawRectangle(&pen, RectOf(rect));
}

void TChartCanvas::Line(double x0, double y0, double x1, double y1, msapprox::TRgb colour,
                        double width, TLineDash dash) {
  Gdiplus::Pen pen(ColourOf(colour), float(width));
  pen.SetDashStyle(DashOf(dash));
  impl_->Graphics->DrawLine(&pen, float(x0), float(y0), float(x1), float(y1));
}

void TChartCanvas::Polyline(std::span<const msapprox::TPlotPoint> points, msapprox::TRgb colour,
                            double width) {
  if (points.empty()) return;
  const bool onePlace = std::all_of(points.begin(), points.end(), [&](const auto& p) {
    return p.X == points.front().X && p.Y == points.front().Y;
  });
  if (onePlace) {
    // A path of no length has no direction for its caps: GDI+ draws nothing for it.
    Fill({points.front().X - width / 2, points.front().Y - width / 2, width, width}, colour);
    return;
  }
  std::vector<Gdiplus::PointF> at;
  at.reserve(points.size());
  for (const msapprox::TPlotPoint& p : points) at.emplace_back(float(p.X), float(p.Y));
  Gdiplus::Pen pen(ColourOf(colour), float(width));
  pen.SetStartCap(Gdiplus::LineCapSquare);
  pen.SetEndCap(Gdiplus::LineCapSquare);
  pen.SetLineJoin(Gdiplus::LineJoinBevel);
  for (std::size_t start = 0; start + 1 < at.size(); start += kPolylinePiece - 1) {
    const std::size_t count = std::min(kPolylinePiece, at.size() - start);
    impl_->Graphics->DrawLines(&pen, at.data() + start, INT(count));
  }
}

void TChartCanvas::Triangle(msapprox::TPlotPoint centre, double size, msapprox::TRgb colour) {
  const float x = float(centre.X), y = float(centre.Y), half = float(size / 2);
  const Gdiplus::PointF corners[3] = {{x, y - half}, {x + half, y + half}, {x - half, y + half}};
  Gdiplus::SolidBrush brush(ColourOf(colour));
  impl_->Graphics->FillPolygon(&brush, corners, 3);
}

void TChartCanvas::Ring(msapprox::TPlotPoint centre, double radius, msapprox::TRgb colour,
                        double width) {
  Gdiplus::Pen pen(ColourOf(colour), float(width));
  impl_->Graphics->DrawEllipse(&pen, float(centre.X - radius), float(centre.Y - radius),
                               float(2 * radius), float(2 * radius));
}

void TChartCanvas::Text(std::string_view text, const msapprox::TPixelRect& box, TChartFont font,
                        msapprox::TRgb colour, TTextAlign align) {
  const std::wstring wide = WideText(text);
  Gdiplus::StringFormat format(&impl_->Fonts.Format);
  format.SetAlignment(align == TTextAlign::Left     ? Gdiplus::StringAlignmentNear
                      : align == TTextAlign::Centre ? Gdiplus::StringAlignmentCenter
                                                    : Gdiplus::StringAlignmentFar);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  // Glyphs that overhang their advance (italic-like tails) are not cut at the box.
  format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsNoClip);
  Gdiplus::SolidBrush brush(ColourOf(colour));
  // A layout box lower than the font's line spacing holds no line at all (Wine 8 drew nothing in
  // a box of the line's ascent and descent): the box reaches down at least a line.
  Gdiplus::RectF layout = RectOf(box);
  Gdiplus::Font* gdiplusFont = impl_->FontOf(font);
  layout.Height = std::max(layout.Height, gdiplusFont->GetHeight(impl_->Graphics.get()) + 1);
  impl_->Graphics->DrawString(wide.c_str(), INT(wide.size()), gdiplusFont, layout, &format, &brush);
}

void TChartCanvas::TurnedText(std::string_view text, double cx, double cy, TChartFont font,
                              msapprox::TRgb colour) {
  const std::wstring wide = WideText(text);
  Gdiplus::Graphics& graphics = *impl_->Graphics;
  Gdiplus::RectF box;
  graphics.MeasureString(wide.c_str(), INT(wide.size()), impl_->FontOf(font), Gdiplus::PointF(0, 0),
                         &impl_->Fonts.Format, &box);
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.TranslateTransform(float(cx), float(cy));
  graphics.RotateTransform(-90);
  Gdiplus::SolidBrush brush(ColourOf(colour));
  graphics.DrawString(wide.c_str(), INT(wide.size()), impl_->FontOf(font),
                      Gdiplus::PointF(-box.Width / 2, -box.Height / 2), &impl_->Fonts.Format,
                      &brush);
  graphics.Restore(state);
}

std::string RecordEmf(HDC reference, int width, int height, const TChartFonts& fonts,
                      const std::function<void(TChartCanvas&)>& paint, std::string& reason) {
  // EMF+ records with their GDI equivalents where GDI+ writes them, so that programs that play
  // only GDI records still show what they can (Wine 8 writes the EMF+ records alone).
  Gdiplus::Metafile metafile(reference, Gdiplus::RectF(0, 0, float(width), float(height)),
                             Gdiplus::MetafileFrameUnitPixel, Gdiplus::EmfTypeEmfPlusDual,
                             L"msapprox");
  if (metafile.GetLastStatus() != Gdiplus::Ok) {
    reason = "GDI+ не записывает метафайлы (состояние " +
             std::to_string(int(metafile.GetLastStatus())) + ")";
    return {};
  }
  {
    auto graphics = std::make_unique<Gdiplus::Graphics>(&metafile);
    if (graphics->GetLastStatus() != Gdiplus::Ok) {
      reason = "GDI+ не рисует в метафайл";
      return {};
    }
    TChartCanvas canvas(NewCanvas(std::move(graphics), fonts.Impl()));
    paint(canvas);
  }
  // The recording ends with its Graphics; the metafile's handle is then its to give away.
  HENHMETAFILE handle = metafile.GetHENHMETAFILE();
  const UINT size = handle ? GetEnhMetaFileBits(handle, 0, nullptr) : 0;
  std::string bytes(size, '\0');
  if (size) GetEnhMetaFileBits(handle, size, reinterpret_cast<BYTE*>(bytes.data()));
  if (handle) DeleteEnhMetaFile(handle);
  if (bytes.empty()) reason = "GDI+ не записал метафайл";
  return bytes;
}

void PaintPremultiplied(void* pixels, int width, int height, int stride, const TChartFonts& fonts,
                        const std::function<void(TChartCanvas&)>& paint) {
  Gdiplus::Bitmap bitmap(width, height, stride, PixelFormat32bppPARGB, static_cast<BYTE*>(pixels));
  // The canvas ends before the bitmap, which then has its drawing in the pixels.
  TChartCanvas canvas(NewCanvas(std::make_unique<Gdiplus::Graphics>(&bitmap), fonts.Impl()));
  paint(canvas);
}

std::string EncodePng(const void* pixels, int width, int height, int stride, std::string& reason) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<BYTE> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  const CLSID* png = nullptr;
  if (size && Gdiplus::GetImageEncoders(count, size, encoders) == Gdiplus::Ok) {
    for (UINT i = 0; i < count; ++i)
      if (std::wstring_view(encoders[i].MimeType) == L"image/png") png = &encoders[i].Clsid;
  }
  if (!png) {
    reason = "в GDI+ нет кодировщика PNG";
    return {};
  }
  Gdiplus::Bitmap bitmap(width, height, stride, PixelFormat32bppRGB,
                         static_cast<BYTE*>(const_cast<void*>(pixels)));
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) {
    reason = "не хватает памяти для рисунка";
    return {};
  }
  std::string bytes;
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (bitmap.Save(stream, png, nullptr) == Gdiplus::Ok &&
      stream->Stat(&stat, STATFLAG_NONAME) == S_OK &&
      GetHGlobalFromStream(stream, &memory) == S_OK) {
    const void* data = GlobalLock(memory);
    bytes.assign(static_cast<const char*>(data), std::size_t(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
  } else {
    reason = "GDI+ не смог записать рисунок в PNG";
  }
  stream->Release();
  return bytes;
}
