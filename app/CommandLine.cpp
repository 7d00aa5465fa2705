/*
 * Turns the argument list into a request for the window, a picture request or an exit status.
 * CLI11 runs the validators during the parse, and these call the same ParseSize and FormatOfPath
 * that convert the texts afterwards, so the conversions need no error path of their own. The
 * options write into local variables, which move into the result only once the whole parse has
 * succeeded.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <QString>

#include "command/InputOptions.h"

namespace {

constexpr std::string_view kSaveImage = "--save-image";
// Below about 110 x 100 pixels the chart keeps a larger size of its own (its legend and axes);
// 200 leaves room for other fonts.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 10000;

// "WxH" with whole numbers of pixels from 200 to 10000.
std::optional<QSize> ParseSize(std::string_view text) {
  // The first lower-case x divides the text, so a second one stays in the height: "695x519x2"
  // leaves "519x2", which the loop refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int sides[2] = {0, 0};
  const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    const std::string_view part = parts[i];
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), sides[i]);
    // from_chars stops at the first character that is not part of the number, so comparing end
    // with the part's end refuses "519px". A minus sign does parse, but the range test then
    // refuses the value.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() ||
        sides[i] < kSmallestSide || sides[i] > kLargestSide)
      return std::nullopt;
  }
  return QSize(sides[0], sides[1]);
}

std::optional<TImageFormat> FormatOfPath(const std::string& path) {
  return ImageFormatOfName(
      QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

TParsedWindowCommandLine ParseWindowCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "msapprox: the mean-square polynomial approximation of f(x) = 1/(1 + 16x^4) on [a, b], in a\n"
      "window. Without options the window starts. With --save-image no window is shown and no\n"
      "display is needed: the input options are read as msapprox-cli reads them, the run is made\n"
      "once and its chart is written as a picture (by default at its size in the window).",
      "msapprox"};
  app.footer(
      "Exit status with --save-image: 0 the run completed and the picture was written; 1 input\n"
      "error (missing, unreadable or reversed interval) or refused degree, segment count or rule;\n"
      "2 usage error, or a picture that cannot be written; 3 floating-point fault (the picture\n"
      "then shows what the chart received). Messages go to stderr. Qt's own options (-platform,\n"
      "-style, ...) are taken as well.");
  app.set_version_flag("-v,--version", std::string("msapprox ") + MSAPPROX_VERSION);
  msapprox::PrefixParseErrors(app, "msapprox");

  // CLI11 keeps references to the variables bound to its options and fills them in parse, so
  // picture and size must outlive that call.
  TPictureRequest picture;
  const msapprox::TInputOptions input = msapprox::AddInputOptions(app, picture.Texts);
  auto* save =
      app.add_option(std::string(kSaveImage), picture.Path,
                     "run once and write the chart to FILE: PNG, SVG or PDF by its extension")
          ->type_name("FILE")
          ->check(CLI::Validator(
              [](const std::string& path) {
                // A CLI11 validator accepts by returning an empty string; other text becomes the
                // usage error.
                return FormatOfPath(path)
                           ? std::string()
                           : "the file name " + path + " must end in .png, .svg or .pdf";
              },
              "", "picture file"));
  std::string size;
  auto* sizeOption =
      app.add_option("--size", size,
                     "the picture's size, each side 200 to 10000 pixels (default: 695x519)")
          ->type_name("WxH")
          ->check(CLI::Validator(
              [](const std::string& text) {
                return ParseSize(text) ? std::string()
                                       : "expected WxH, each side from 200 to 10000 pixels";
              },
              "", "size"));
  for (CLI::Option* option :
       {input.A, input.B, input.Degree, input.Segments, input.Rule, sizeOption})
    option->needs(save);
  // With the loop above, --save-image and the rule require each other. The interval, degree and
  // segments are not required here, so leaving them out is no usage error.
  save->needs(input.Rule);

  try {
    app.parse(msapprox::CommandLineArguments(argc, argv));
  } catch (const CLI::ParseError& error) {
    // exit prints the help, version or error text and returns CLI11's own code, which is 0 for
    // help and version; other codes become 2.
    const int status = app.exit(error);
    return {std::nullopt, status == 0 ? 0 : 2};
  }
  TWindowCommandLine options;
  if (save->count() > 0) {
    // Dereferencing without a test relies on the validators having accepted both texts. An empty
    // size means --size was absent, and the request keeps its default.
    picture.Format = *FormatOfPath(picture.Path);
    if (!size.empty()) picture.Size = *ParseSize(size);
    options.Picture = std::move(picture);
  }
  return {std::move(options), 0};
}
