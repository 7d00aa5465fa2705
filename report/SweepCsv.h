#pragma once

#include <string>

#include "analysis/Sweep.h"

namespace msapprox {

// The rows of the error against the degree as CSV, as msapprox-cli --sweep --csv writes them: the
// header "degree,status,message,l2_error,best_l2_error,l2_ratio,condition_estimate,pivot_ratio",
// then one row a degree, status "ok" or "fault" with the fault's report as message (quoted as
// RFC 4180 asks when it holds a comma, a quote or a line break), the numbers as in the JSON
// report and an empty field for null.
std::string SweepCsv(const TSweepResult& result);

// A row's message: the fault's report ("Floating point overflow."), "" for a row without fault.
std::string SweepRowMessage(const TSweepRow& row);

}  // namespace msapprox
