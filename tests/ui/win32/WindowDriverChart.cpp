// The window driver's side of the charts: their query messages (ui/win32/chart/GrafMessages.h),
// the texts and pictures they send back, and the pictures decoded.
#include <bit>
#include <cstring>

#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    auto* replied = reinterpret_cast<std::string*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Copied at once, because the data is valid only while the message is handled, and by its
    // length, because a picture's bytes may include nulls.
    replied->assign(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::string QueryChartData(HWND chart, LPARAM item) {
  // Message-only: it is never seen, and the chart's WM_COPYDATA comes to it while this thread
  // waits for the query's answer.
  static thread_local std::string replied;
  // Made at a thread's first query and reused by its later ones. The window holds the address of
  // this thread's `replied`, so threads do not mix their answers. On a second thread the
  // registration fails because the class exists already, and the window is made from that class.
  static thread_local HWND reply = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReplyProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TWindowDriverReply";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&replied));
    return window;
  }();
  // Without this, a chart that sends nothing back would seem to give the previous answer again.
  replied.clear();
  SendMessageW(chart, kGrafQueryData, reinterpret_cast<WPARAM>(reply), item);
  return replied;
}

RECT QueryPlotPixels(HWND chart) {
  RECT plot{};
  LONG* edges[4] = {&plot.left, &plot.top, &plot.right, &plot.bottom};
  // The index sent selects the edge: 0 left, 1 top, 2 right, 3 bottom.
  for (int i = 0; i < 4; ++i) *edges[i] = LONG(SendMessageW(chart, kGrafPlotEdge, i, 0));
  return plot;
}

TPicture TPicture::FromPackedDib(const std::string& dib) {
  TPicture picture;
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return picture;
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof(header));
  const int bytes = header.biBitCount / 8;
  // 24 bits give 3 bytes a pixel and 32 give 4; 16 bits give 2 and so an empty picture.
  if (header.biCompression != BI_RGB || (bytes != 3 && bytes != 4)) return picture;
  const int width = header.biWidth,
            height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // Rows of a DIB are padded to a multiple of four bytes: 5 pixels of 3 bytes take 15, so (15 + 3)
  // / 4 * 4 = 16.
  const std::size_t rowBytes = (std::size_t(width) * bytes + 3) / 4 * 4;
  if (dib.size() < header.biSize + rowBytes * height) return picture;
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.resize(std::size_t(width) * height);
  // The header's own biSize, not sizeof(header), leads to the pixels, as longer header versions
  // exist.
  const auto* rows = reinterpret_cast<const unsigned char*>(dib.data()) + header.biSize;
  for (int y = 0; y < height; ++y) {
    // Bottom up unless the height is negative.
    const unsigned char* row = rows + rowBytes * (header.biHeight < 0 ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row + std::size_t(x) * bytes;
      // Stored as blue, green, red: the bytes 11 22 33 (hex) become 0x332211. A fourth byte is
      // skipped.
      picture.Pixels[std::size_t(y) * width + x] = std::uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
    }
  }
  return picture;
}

int TWindowDriver::PointCount(int curve) const {
  return static_cast<int>(SendMessageW(Control(kIdGraf), kGrafPointCount, curve, 0));
}

double TWindowDriver::PointX(int curve, int index) const {
  // The answer carries the bits of a double, not a rounded number. The cast compiles only where
  // LRESULT is 8 bytes wide, that is, in a 64-bit build.
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafPointX, curve, index));
}

double TWindowDriver::PointY(int curve, int index) const {
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafPointY, curve, index));
}

std::string TWindowDriver::ChartData(LPARAM item, HWND chart) const {
  return QueryChartData(chart ? chart : Control(kIdGraf), item);
}

TPicture TWindowDriver::ShownChart(HWND chart) const {
  // If the chart sends nothing, the decoder gets an empty string and returns a picture of 0 by 0.
  return TPicture::FromPackedDib(ChartData(kGrafShownPicture, chart));
}

double TWindowDriver::ViewRange(int which) const {
  return std::bit_cast<double>(SendMessageW(Control(kIdGraf), kGrafViewRange, which, 0));
}

RECT TWindowDriver::PlotPixels(HWND chart) const {
  return QueryPlotPixels(chart ? chart : Control(kIdGraf));
}

bool TWindowDriver::ChartMenuOpen() const {
  return SendMessageW(Control(kIdGraf), kGrafMenuOpen, 0, 0) != FALSE;
}
