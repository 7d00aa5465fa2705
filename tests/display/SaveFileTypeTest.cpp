// Which of a save dialog's types a file name means: its extension when it is one offered (in any
// case), else the type chosen in the dialog.
#include <gtest/gtest.h>

#include "display/SaveFileType.h"

namespace {

const std::vector<msapprox::TSaveFileType> kTypes = {{"json", "JSON (*.json)"},
                                                     {"csv", "CSV (*.csv)"}};

TEST(SaveFileType, TheNamesExtensionChoosesElseTheDialogsType) {
  struct TCase {
    const char* Path;
    int Chosen;
    int Type;
  };
  const TCase cases[] = {
      {"C:\\Данные\\подробности.json", 1, 0},
      {"/home/u/coef.csv", 0, 1},
      {"C:\\out\\COEF.CSV", 0, 1},
      {"C:\\out\\coef.Json", 1, 0},
      // Not one of the offered extensions: the dialog's choice.
      {"C:\\out\\coef.txt", 1, 1},
      {"C:\\out\\coef.csv.txt", 0, 0},
      {"C:\\out\\coef", 1, 1},
      {"C:\\out\\coef.", 1, 1},
      // A dot in a folder's name is no extension; a name that is all extension is one.
      {"C:\\a.csv\\coef", 0, 0},
      {"/tmp/a.csv/coef", 0, 0},
      {"C:\\out\\.csv", 0, 1},
      // A choice outside the list counts as the first type.
      {"C:\\out\\coef", 5, 0},
      {"C:\\out\\coef", -1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(msapprox::SavedFileType(kTypes, c.Path, c.Chosen), c.Type);
  }
}

TEST(SaveFileType, ASingleTypeIsAlwaysThatType) {
  const std::vector<msapprox::TSaveFileType> one = {{"csv", "CSV (*.csv)"}};
  for (const char* path : {"rows.csv", "rows.json", "rows"}) {
    EXPECT_EQ(msapprox::SavedFileType(one, path, 0), 0) << path;
  }
}

}  // namespace
