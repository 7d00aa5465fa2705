#include "display/PolylineClipping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace msapprox {

namespace {

bool Inside(const TPlotPoint& p, const TValueBox& box) {
  return p.X >= box.x0 && p.X <= box.x1 && p.Y >= box.y0 && p.Y <= box.y1;
}

enum : int { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

int Outside(const TPlotPoint& p, const TValueBox& box) {
  return (p.X < box.x0 ? kLeft : 0) | (p.X > box.x1 ? kRight : 0) | (p.Y < box.y0 ? kBelow : 0) |
         (p.Y > box.y1 ? kAbove : 0);
}

// Where the line through a and b crosses x = edge, from whichever end is nearer that line: the
// error then stays a rounding of the distance from that end, also where the other end lies
// 1e300 away. In halves, so that no difference of two values overflows; the midpoint between
// an end and the crossing is finite, so adding the half twice is too.
TPlotPoint CrossX(const TPlotPoint& a, const TPlotPoint& b, double edge) {
  const bool nearA = std::fabs(edge * 0.5 - a.X * 0.5) <= std::fabs(edge * 0.5 - b.X * 0.5);
  const TPlotPoint& from = nearA ? a : b;
  const double slope = (b.Y * 0.5 - a.Y * 0.5) / (b.X * 0.5 - a.X * 0.5);
  const double half = (edge * 0.5 - from.X * 0.5) * slope;
  return {edge, from.Y + half + half};
}

TPlotPoint CrossY(const TPlotPoint& a, const TPlotPoint& b, double edge) {
  const TPlotPoint swapped = CrossX({a.Y, a.X}, {b.Y, b.X}, edge);
  return {swapped.Y, swapped.X};
}

// The part of segment a-b inside the box (Cohen and Sutherland): an end outside moves to where
// the segment crosses one of the box's edges on its side, until both ends are inside or both
// lie beyond the same edge.
bool ClipSegment(const TPlotPoint& a, const TPlotPoint& b, const TValueBox& box, TPlotPoint& start,
                 TPlotPoint& end) {
  start = a;
  end = b;
  int outStart = Outside(a, box), outEnd = Outside(b, box);
  for (int round = 0; round < 8; ++round) {
    if ((outStart | outEnd) == 0) return true;
    if ((outStart & outEnd) != 0) return false;
    const bool moveStart = outStart != 0;
    const int out = moveStart ? outStart : outEnd;
    const TPlotPoint crossing = (out & kLeft)    ? CrossX(a, b, box.x0)
                                : (out & kRight) ? CrossX(a, b, box.x1)
                                : (out & kBelow) ? CrossY(a, b, box.y0)
                                                 : CrossY(a, b, box.y1);
    if (moveStart) {
      start = crossing;
      outStart = Outside(start, box);
    } else {
      end = crossing;
      outEnd = Outside(end, box);
    }
  }
  return false;
}

// Where a point on the box's edge lies along it, counter-clockwise from the corner (x0, y0):
// [0, 1] the bottom edge, [1, 2] the right, [2, 3] the top, [3, 4] the left.
double EdgePosition(const TPlotPoint& p, const TValueBox& box) {
  const double u = std::clamp((p.X - box.x0) / (box.x1 - box.x0), 0.0, 1.0);
  const double v = std::clamp((p.Y - box.y0) / (box.y1 - box.y0), 0.0, 1.0);
  const double distance[4] = {v, 1 - u, 1 - v, u};
  switch (std::min_element(distance, distance + 4) - distance) {
    case 0:
      return u;
    case 1:
      return 1 + v;
    case 2:
      return 3 - u;
    default:
      return 4 - v;
  }
}

// The corners passed on the shorter way along the edge from one point on it to another.
void WalkEdge(const TPlotPoint& from, const TPlotPoint& to, const TValueBox& box,
              std::vector<TPlotPoint>& out) {
  const TPlotPoint corners[4] = {
      {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  const double start = EdgePosition(from, box);
  double way = EdgePosition(to, box) - start;
  if (way < 0) way += 4;
  if (way <= 2) {
    for (int k = int(std::floor(start)) + 1; k < start + way; ++k) out.push_back(corners[k % 4]);
  } else {
    for (int k = int(std::ceil(start)) - 1; k > start + way - 4; --k)
      out.push_back(corners[(k + 4) % 4]);
  }
}

}  // namespace

std::vector<TPlotPoint> ClipToBox(std::vector<TPlotPoint> points, const TValueBox& box) {
  if (std::all_of(points.begin(), points.end(),
                  [&box](const TPlotPoint& p) { return Inside(p, box); }))
    return points;
  std::vector<TPlotPoint> out;
  if (points.size() == 1) return out;
  TPlotPoint last;
  for (std::size_t i = 1; i < points.size(); ++i) {
    TPlotPoint start, end;
    if (!ClipSegment(points[i - 1], points[i], box, start, end)) continue;
    if (out.empty()) {
      out.push_back(start);
    } else if (!(start == last)) {
      WalkEdge(last, start, box, out);
      out.push_back(start);
    }
    out.push_back(end);
    last = end;
  }
  return out;
}

}  // namespace msapprox
