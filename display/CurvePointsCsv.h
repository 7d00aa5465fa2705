#pragma once

#include <ostream>
#include <span>

#include "display/PlotPoint.h"

namespace msapprox {

// "Сохранить точки…": both curves of the chart as CSV, byte for byte as msapprox-cli --csv writes
// a run's curves: the header "curve,x,y", then a row a point, "function,x,y" for the function
// curve and "approximation,x,y" for the approximation curve, numbers that read back as the same
// doubles (report/CurveText.h). Every point given, in order.
void WriteCurvePoints(std::ostream& out, std::span<const TPlotPoint> function,
                      std::span<const TPlotPoint> approximation);

}  // namespace msapprox
