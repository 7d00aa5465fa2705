/*
 * Thins a curve to at most four points per pixel column: the first, lowest, highest and last, in
 * their original order, so the drawn line keeps its vertical extent. One neighbour outside the
 * columns is kept on each side, so the line runs on past the plot's edges. Points must come in
 * ascending x.
 */
#include "ui/qt/chart/ColumnDecimation.h"

#include <algorithm>
#include <cmath>

QList<QPointF> DecimateByColumn(const QList<QPointF>& points, const TPixelColumns& columns) {
  QList<QPointF> kept;
  const qsizetype count = points.size();
  if (count == 0) return kept;
  const qsizetype span = qsizetype(columns.last) - columns.first + 1;
  // Four per column plus the two neighbours: columns 0 to 99 reserve at most 402.
  kept.reserve(std::min(count, 4 * std::max<qsizetype>(span, 0) + 2));

  // In double, so that x values far outside the plot (even where the mapping overflows to an
  // infinity) compare without conversion to an integer.
  const auto columnOf = [&columns](const QPointF& p) {
    return std::floor(columns.left + (p.x() - columns.xLo) * columns.pixelsPerUnit + 0.5);
  };
  const double first = columns.first, last = columns.last;

  qsizetype i = 0;
  double column = 0;
  while (i < count && !((column = columnOf(points[i])) >= first)) ++i;
  if (i > 0) kept.append(points[i - 1]);

  while (i < count && column <= last) {
    const qsizetype start = i;
    qsizetype lowest = i, highest = i;
    double next = column;
    for (++i; i < count && (next = columnOf(points[i])) == column; ++i) {
      const double y = points[i].y();
      if (y < points[lowest].y()) lowest = i;
      if (y > points[highest].y()) highest = i;
    }
    const qsizetype end = i - 1;
    const qsizetype middle[2] = {std::min(lowest, highest), std::max(lowest, highest)};
    kept.append(points[start]);
    qsizetype previous = start;
    // The indices ascend, so comparing with the previous one drops duplicates: 5, 5, 8, 8 keeps 5
    // and 8.
    for (qsizetype index : {middle[0], middle[1], end}) {
      if (index != previous) kept.append(points[index]);
      previous = index;
    }
    column = next;
  }

  if (i < count) kept.append(points[i]);
  return kept;
}
