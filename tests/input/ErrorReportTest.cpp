/*
 * Exact expected strings pin three text helpers: the sentence for a fault kind, the rule that
 * closes a message with a full stop, and the title taken from a program's path.
 */
#include <string>

#include <gtest/gtest.h>

#include "input/ErrorReport.h"

namespace msapprox {
namespace {

TEST(ErrorReport, FaultMessagesEndWithAFullStop) {
  EXPECT_EQ(FaultMessage(FaultKind::InvalidOperation), "Invalid floating point operation.");
  EXPECT_EQ(FaultMessage(FaultKind::DivisionByZero), "Floating point division by zero.");
  EXPECT_EQ(FaultMessage(FaultKind::Overflow), "Floating point overflow.");
}

TEST(ErrorReport, FullStopOnlyAfterCharactersBeyondThePoint) {
  EXPECT_EQ(WithFullStop("Done"), "Done.");
  // The last character must compare strictly above '.', so a text that already ends in one gets no
  // second.
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop("Done!"), "Done!");   // '!' comes before '.'
  EXPECT_EQ(WithFullStop("a-b-"), "a-b-");     // so does '-'
  EXPECT_EQ(WithFullStop("path/"), "path/.");  // '/' comes after it
  EXPECT_EQ(WithFullStop("7"), "7.");
  EXPECT_EQ(WithFullStop("Ошибка"), "Ошибка.");  // bytes of a non-ASCII letter lie above '.'
  EXPECT_EQ(WithFullStop(""), "");
}

// The title is what follows the last '/' or '\', cut at its first dot, with the first character
// kept and the rest lowercased: "MSAPPROX-CLI.Release.exe" gives "Msapprox-cli", while "msapprox"
// keeps its small m.
TEST(ErrorReport, ApplicationTitle) {
  struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/msapprox", "msapprox"},
      {"C:\\Program Files\\MSApprox.exe", "Msapprox"},
      {"/opt/x/MSAPPROX-CLI.Release.exe", "Msapprox-cli"},
      {"relative/dir/Approx", "Approx"},
      {"Approx.tar.gz", "Approx"},
      {"/home/u/.hidden", ""},
      {"/a/b/", ""},
      {"", ""},
      {"C:\\ПРОГРАММА.exe", "Программа"},
      {"/x/ÀÉÎ.exe", "Àéî"},
      {"/x/A\xff"
       "B.exe",
       "A\xff"
       "b"},  // an invalid byte is kept as it is
  };
  for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

}  // namespace
}  // namespace msapprox
