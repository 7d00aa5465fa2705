#pragma once

namespace msapprox {

// A rectangle in the pixels of a window's drawing surface, x to the right and y downwards, with
// fractional edges where a toolkit lays out in fractions (Qt Charts' plot area).
struct TPixelRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;

  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  // Edges included; an empty rectangle contains nothing.
  bool Contains(double x, double y) const {
    return Width > 0 && Height > 0 && x >= Left && x <= Right() && y >= Top && y <= Bottom();
  }
  bool operator==(const TPixelRect&) const = default;
};

// A pixel position in whole pixels, as mouse events give it.
struct TPixelPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPixelPoint&) const = default;
};

}  // namespace msapprox
