#pragma once

namespace msapprox {

// The whole of msapprox-cli on its command line, the program's name first and every argument in
// UTF-8; gives the exit status. Called by the system's entry point: main in main_posix.cpp, wmain
// in main_win.cpp.
int CliMain(int argc, const char* const* argv);

}  // namespace msapprox
