#pragma once

#include <windows.h>

#include <string>

// An off-screen bitmap to draw on: a 32-bit DIB section (blue, green, red, unused; rows top down)
// selected into a memory device context compatible with the screen.
class TDibSurface {
 public:
  TDibSurface(int width, int height);
  ~TDibSurface();
  TDibSurface(const TDibSurface&) = delete;
  TDibSurface& operator=(const TDibSurface&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels, once GDI's drawing has reached them (GdiFlush); to read, or to draw on directly.
  const void* Bits() const;
  void* Bits() { return const_cast<void*>(static_cast<const TDibSurface*>(this)->Bits()); }
  int Stride() const { return width_ * 4; }

  // The picture as a packed DIB, what CF_DIB holds: a BITMAPINFOHEADER, then 24-bit rows bottom
  // up, each padded to 4 bytes. 24 bits rather than 32: programs that paste a 32-bit DIB may take
  // its unused byte for alpha and show a transparent picture.
  std::string PackedDib() const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};
