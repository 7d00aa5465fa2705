// msapprox-cli under the locales compiled for the tests (MSAPPROX_TEST_LOCPATH, which CTest
// gives), named here whatever the test's own: only the error text and the C library's texts follow
// the locale. POSIX only: a Windows program takes its locale from the user's settings.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <locale.h>
#include <string.h>

#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using namespace test;

// The example's error text with a decimal comma.
std::string WithComma(std::string text) {
  const std::string figure = "0.00289698993033475";
  if (const std::size_t at = text.find(figure); at != std::string::npos)
    text.replace(at, figure.size(), "0,00289698993033475");
  return text;
}

// The C library's text of an error in a locale of the compiled ones.
std::string SystemText(int error, const char* folder, const char* name) {
  const char* old = std::getenv("LOCPATH");
  const std::string saved = old ? old : "";
  setenv("LOCPATH", folder, 1);
  const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  old ? setenv("LOCPATH", saved.c_str(), 1) : unsetenv("LOCPATH");
  EXPECT_NE(locale, static_cast<locale_t>(0)) << name << " in " << folder;
  if (locale == static_cast<locale_t>(0)) return {};
  const std::string text = strerror_l(error, locale);
  freelocale(locale);
  return text;
}

// Under the locales compiled for the tests (MSAPPROX_TEST_LOCPATH, given by CTest), named here
// whatever the test's own: the error text takes the locale's decimal comma, the system's texts
// come in its language, and every other byte of every output is the C locale's.
TEST(CliLocale, OnlyTheErrorTextAndTheSystemsTextsFollowTheLocale) {
  const char* folder = std::getenv("MSAPPROX_TEST_LOCPATH");
  if (folder == nullptr) GTEST_SKIP() << "no compiled locales (MSAPPROX_TEST_LOCPATH)";
  const std::vector<std::string> summary(kExample.begin(), kExample.end() - 1);
  const std::vector<std::vector<std::string>> runs = {
      With(kExample, {"--points", "--diagnostics"}),
      With(summary, {"--csv", "-"}),
      With(summary, {"--coefficients-csv", "-"}),
      {"--a=0,5", "--b=1", "--rule=simpson"},  // still an input error: a point only
      {"--a=-1", "--b=1", "--segments=5", "--sweep=1..4", "--rule=simpson", "--json"}};
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"}) {
    const TEnvironment locale = {{"LOCPATH", folder}, {"LC_ALL", name}};
    for (const std::vector<std::string>& arguments : runs) {
      const TProcessResult c = Cli(arguments, kCLocale);
      const TProcessResult local = Cli(arguments, locale);
      EXPECT_EQ(local.ExitStatus, c.ExitStatus) << name;
      EXPECT_EQ(local.Out, WithComma(c.Out)) << name << " " << arguments.back();
      EXPECT_EQ(local.Err, WithComma(c.Err)) << name << " " << arguments.back();
    }
    // A file that cannot be written: the reason is the C library's text in that locale.
    const std::string path = "/nonexistent-msapprox-folder/curves.csv";
    const TProcessResult run = Cli(With(kExample, {"--csv", path}), locale);
    EXPECT_EQ(run.Err, "msapprox-cli: cannot write " + path + ": " +
                           SystemText(ENOENT, folder, name) + "\n");
  }
}

}  // namespace
}  // namespace msapprox
