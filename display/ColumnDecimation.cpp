/*
 * Thins a curve in a single pass over its points, which relies on their ascending x: points before
 * the first column are skipped, each run of points in one column is reduced, and the scan stops at
 * the first point past the last column.
 */
#include "display/ColumnDecimation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace msapprox {

std::vector<TPlotPoint> DecimateByColumn(std::span<const TPlotPoint> points,
                                         const TPixelColumns& columns) {
  std::vector<TPlotPoint> kept;
  const std::ptrdiff_t count = std::ssize(points);
  if (count == 0) return kept;
  const std::ptrdiff_t span = std::ptrdiff_t(columns.last) - columns.first + 1;
  // Four points a column and one neighbour on either side bound the result.
  kept.reserve(std::size_t(std::min(count, 4 * std::max<std::ptrdiff_t>(span, 0) + 2)));

  // In double, so that x values far outside the plot (even where the mapping overflows to an
  // infinity) compare without conversion to an integer.
  const auto columnOf = [&columns](const TPlotPoint& p) {
    return std::floor(columns.left + (p.X - columns.xLo) * columns.pixelsPerUnit + 0.5);
  };
  const double first = columns.first, last = columns.last;

  std::ptrdiff_t i = 0;
  double column = 0;
  while (i < count && !((column = columnOf(points[i])) >= first)) ++i;
  if (i > 0) kept.push_back(points[i - 1]);

  // Each pass consumes one column; next already holds the column of the point that ended it.
  while (i < count && column <= last) {
    const std::ptrdiff_t start = i;
    std::ptrdiff_t lowest = i, highest = i;
    double next = column;
    for (++i; i < count && (next = columnOf(points[i])) == column; ++i) {
      const double y = points[i].Y;
      if (y < points[lowest].Y) lowest = i;
      if (y > points[highest].Y) highest = i;
    }
    const std::ptrdiff_t end = i - 1;
    const std::ptrdiff_t middle[2] = {std::min(lowest, highest), std::max(lowest, highest)};
    kept.push_back(points[start]);
    std::ptrdiff_t previous = start;
    // The indices never decrease, so comparing with the previous one drops repeats: heights 1, 5,
    // 3 keep three points, a lone point is kept once.
    for (std::ptrdiff_t index : {middle[0], middle[1], end}) {
      if (index != previous) kept.push_back(points[index]);
      previous = index;
    }
    column = next;
  }

  if (i < count) kept.push_back(points[i]);
  return kept;
}

}  // namespace msapprox
