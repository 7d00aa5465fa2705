#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/ProcessRunner.h"

namespace msapprox::test::detail {

// What RunProcess needs of the system, one half each in ProcessRunner_posix.cpp and
// ProcessRunner_win.cpp.

long ProcessId();
// Sets a variable of this process's environment, or removes it for nullptr.
void SetVariable(const std::string& name, const std::string* value);
// Starts the program with the arguments, its stdout and stderr going to the files `out` and
// `err`, and waits for it; the result's ExitStatus only.
TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& out, const std::filesystem::path& err);

}  // namespace msapprox::test::detail
