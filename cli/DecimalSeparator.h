#pragma once

#include <string>

namespace msapprox {

// The decimal separator of the locale that the environment selects for LC_NUMERIC; "." when the
// locale gives none. Sets LC_NUMERIC from the environment.
std::string LocaleDecimalSeparator();

}  // namespace msapprox
