#pragma once

#include <string>
#include <vector>

#include "input/CheckInput.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace msapprox {

// The options that give a Start command its input texts, read alike by every program that takes
// them: --a and --b the interval fields (default empty), --degree and --segments the spin edits'
// texts (default "1"), --rule trapezoid|simpson the rule selection (no default: ItemIndex stays
// -1 without it). A program decides itself whether --rule is required. Their help texts say what
// each value is for a user of the command line, without the window's terms.
struct TInputOptions {
  CLI::Option* A = nullptr;
  CLI::Option* B = nullptr;
  CLI::Option* Degree = nullptr;
  CLI::Option* Segments = nullptr;
  CLI::Option* Rule = nullptr;
};

// Adds the options to `app`; they write into `texts`, which they start as the window starts its
// fields. `texts` must outlive the parse.
TInputOptions AddInputOptions(CLI::App& app, TInputTexts& texts);

// Usage errors as "PROGRAM: WHAT" on the error stream, then CLI11's pointer to --help, so that
// every line a program writes there starts with its name.
void PrefixParseErrors(CLI::App& app, const std::string& program);

// The arguments after the program's name as CLI11's parse(std::vector) takes them (last first),
// "--a=TEXT" split into "--a" and "TEXT" for the four text options. CLI11 reads "--a=" as "--a"
// without a value and then takes the next argument instead of the empty text; given as two
// arguments, the text is always taken as it stands, also when it starts with "-" ("-.5", "-1e3")
// or is empty.
std::vector<std::string> CommandLineArguments(int argc, const char* const* argv);

}  // namespace msapprox
