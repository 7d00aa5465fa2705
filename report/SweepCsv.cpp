/*
 * Builds the CSV text of a sweep in memory, one line per row under a fixed header, with a fault's
 * message quoted through CsvField where needed.
 */
#include "report/SweepCsv.h"

#include <nlohmann/json.hpp>

#include "input/ErrorReport.h"
#include "report/CsvField.h"

namespace msapprox {

std::string SweepRowMessage(const TSweepRow& row) {
  return row.Fault ? FaultMessage(*row.Fault) : std::string();
}

std::string SweepCsv(const TSweepResult& result) {
  std::string csv =
      "degree,status,message,l2_error,best_l2_error,l2_ratio,condition_estimate,pivot_ratio\n";
  for (const TSweepRow& row : result.Rows) {
    csv += std::to_string(row.Degree) + (row.Fault ? ",fault," : ",ok,") +
           CsvField(SweepRowMessage(row));
    // The order must match the header's last five columns; the comma is written even for an absent
    // value, which keeps later ones in their column.
    for (const std::optional<double> value :
         {row.L2Error, row.BestL2Error, row.L2Ratio, row.ConditionEstimate, row.PivotRatio}) {
      csv += ',';
      if (value) csv += nlohmann::json(*value).dump();
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace msapprox
