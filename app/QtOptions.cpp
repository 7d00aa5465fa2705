#include "app/QtOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Those of QGuiApplication and QApplication, and the X11 ones of Qt's xcb platform (-display,
// -geometry, -name, -title, -visual, -nograb, -dograb, -sync). Qt's options that take the next
// argument as their value:
constexpr std::array<std::string_view, 15> kWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",  "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-display", "-geometry",
    "-style",       "-stylesheet",         "-name",          "-title",   "-visual"};
// that stand alone:
constexpr std::array<std::string_view, 6> kAlone = {"-reverse", "-widgetcount", "-nograb",
                                                    "-dograb",  "-sync",        "-testability"};
// and those written with their value after "=":
constexpr std::array<std::string_view, 5> kJoined = {
    "-style=", "-stylesheet=", "-qmljsdebugger=", "-dialogs=", "-fontengine="};

bool Among(const auto& options, std::string_view name) {
  return std::find(options.begin(), options.end(), name) != options.end();
}

}  // namespace

std::vector<const char*> WithoutQtOptions(int argc, const char* const* argv) {
  std::vector<const char*> kept;
  if (argc > 0) kept.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Qt takes "--platform" as "-platform"; the program's own options ("--a") are none of these.
    if (name.starts_with("--")) name.remove_prefix(1);
    if (Among(kWithValue, name)) {
      ++i;  // its value, if any
      continue;
    }
    if (Among(kAlone, name)) continue;
    if (std::any_of(kJoined.begin(), kJoined.end(),
                    [name](std::string_view joined) { return name.starts_with(joined); }))
      continue;
    kept.push_back(argv[i]);
  }
  return kept;
}
