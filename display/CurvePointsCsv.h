#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "display/PlotPoint.h"
#include "display/SaveOffer.h"

namespace msapprox {

// "Сохранить точки…": both curves of the chart as CSV, byte for byte as msapprox-cli --csv writes
// a run's curves: the header "curve,x,y", then a row a point, "function,x,y" for the function
// curve and "approximation,x,y" for the approximation curve, numbers that read back as the same
// doubles (report/CurveText.h). Every point given, in order.
void WriteCurvePoints(std::ostream& out, std::span<const TPlotPoint> function,
                      std::span<const TPlotPoint> approximation);

// The save dialog's caption, its one file type and the name it proposes.
inline constexpr std::string_view kPointsDialogCaption = "Сохранить точки";
inline constexpr std::string_view kPointsFileSuffix = "csv";
inline constexpr std::string_view kPointsFileFilter = "Таблица CSV (*.csv)";
inline constexpr std::string_view kDefaultPointsName = "точки.csv";
// The same as the offer of a window's save dialog.
TSaveOffer CurvePointsSaveOffer();

}  // namespace msapprox
