/*
 * Keeps a 32-bit bitmap selected in a memory device context and copies its pixels out as a packed
 * 24-bit DIB. GDI and direct access work on the same memory, so PackedDib reads through Bits(),
 * which flushes pending GDI drawing first. That memory belongs to the bitmap, so pointers from
 * Bits() end with the surface.
 */
#include "ui/win32/chart/DibSurface.h"

#include <cstring>

TDibSurface::TDibSurface(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // Negative: the rows top down, as the pictures are laid out.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  old_ = SelectObject(dc_, bitmap_);
}

TDibSurface::~TDibSurface() {
  // A bitmap cannot be deleted properly while selected, so the context gets its first one back
  // beforehand.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

const void* TDibSurface::Bits() const {
  GdiFlush();
  return bits_;
}

std::string TDibSurface::PackedDib() const {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width_;
  header.biHeight = height_;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Rounds up to a multiple of 4: 5 pixels take 15 bytes, stored as 16.
  const int rowBytes = (width_ * 3 + 3) / 4 * 4;
  header.biSizeImage = DWORD(rowBytes) * DWORD(height_);
  std::string dib(sizeof(header) + header.biSizeImage, '\0');
  std::memcpy(dib.data(), &header, sizeof(header));
  const auto* source = static_cast<const unsigned char*>(Bits());
  for (int y = 0; y < height_; ++y) {
    const unsigned char* from = source + std::size_t(y) * Stride();
    // The top source row lands last; padding keeps the string's zeros.
    char* to = dib.data() + sizeof(header) + std::size_t(height_ - 1 - y) * rowBytes;
    for (int x = 0; x < width_; ++x) std::memcpy(to + 3 * x, from + 4 * x, 3);
  }
  return dib;
}
