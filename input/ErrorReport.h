#pragma once

#include <string>
#include <string_view>

#include "engine/FloatingPointFault.h"

namespace msapprox {

// The message of the default error report: the text with a full stop added when its last
// character comes after "." in character order (so "...operation" gets one, "...!" or "...."
// does not).
std::string WithFullStop(std::string_view text);

// The default error report's message for a floating-point fault, e.g.
// "Invalid floating point operation.".
std::string FaultMessage(FaultKind kind);

// The application's title, the caption of the default error report: the executable's file name
// without its folder ("/" or "\" separated), cut at its first ".", every character after the
// first turned to lower case ("C:\Prog\MSApprox.exe" gives "Msapprox"). The path is UTF-8; Latin
// and Cyrillic capitals are lowered, other characters and invalid bytes stay as they are.
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace msapprox
