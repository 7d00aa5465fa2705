#pragma once

#include <string>
#include <utility>
#include <vector>

namespace msapprox::test {

struct TProcessResult {
  int ExitStatus = -1;  // 128 + signal number when the program was killed by a signal
  std::string Out;
  std::string Err;
};

using TEnvironment = std::vector<std::pair<std::string, std::string>>;

// Runs the program with the arguments (passed as they are, without a shell; on Windows as the
// UTF-16 of their UTF-8) and the environment of this process with the given variables set; waits
// for it and returns its exit status and what it wrote to stdout and stderr. One half for each
// system: ProcessRunner_posix.cpp, ProcessRunner_win.cpp.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const TEnvironment& environment = {});

// A path of the build machine (MSAPPROX_CLI_PATH) as the system's calls take it: as it is on
// POSIX, through drive Z: under Wine.
std::string SystemPath(const std::string& path);

}  // namespace msapprox::test
