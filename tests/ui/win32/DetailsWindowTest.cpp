// "Подробности расчёта" of msapprox.exe, driven from outside through window messages: one window
// that follows every run while open (before any run, runs with and without the conditioning
// warning, one segment, a fault before the solve), its texts equal to display/RunDetails' of the
// same run made here by the engine; Ctrl+C's clipboard text; the files "Сохранить…" writes through
// the system's save dialog, read back, and a save that fails. The texts themselves are checked in
// tests/display.
#include <gtest/gtest.h>

#include <string>

#include "display/RunDetails.h"
#include "tests/display/RecordedRun.h"
#include "tests/ui/win32/AnalysisDriver.h"
#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/common/LocaleSettings.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

using msapprox::TRunDetails;

// The clipboard's text as Windows programs take it: lines ending in CR LF.
std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

class DetailsWindow : public testing::Test {
 protected:
  TWindowDriver driver{MSAPPROX_EXE};
  const std::string separator = UserDecimalSeparator();

  void SetUp() override { ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE; }
  // The coefficients' list view and the save dialog's folder are read in the program's memory.
  bool Unreadable() const { return !driver.ReachesProcessMemory(); }
  static constexpr char kUnreadable[] =
      "the program's memory cannot be read (traced by another process)";

  // The chart menu's "Подробности…", as the main window's message for it.
  HWND Open() const {
    SendMessageW(driver.Window(), kShowDetailsMessage, 0, 0);
    return TWindowDriver::WaitFor([this] { return driver.TopLevel(kDetailsWindowClassName); });
  }

  // What the window shows is what it should show of `details`.
  void ExpectShows(HWND window, const TRunDetails& details) const {
    EXPECT_EQ(driver.Text(GetDlgItem(window, kIdDetailsInputs)), details.Inputs);
    EXPECT_EQ(driver.Text(GetDlgItem(window, kIdDetailsStatus)), details.Status);
    for (std::size_t i = 0; i < details.FigureValues.size(); ++i) {
      EXPECT_EQ(driver.Text(GetDlgItem(window, kIdDetailsFigure + static_cast<int>(i))),
                details.FigureValues[i])
          << msapprox::DetailsFigures()[i].Name;
    }
    HWND warning = GetDlgItem(window, kIdDetailsWarning);
    EXPECT_EQ(IsWindowVisible(warning) != 0, !details.Warning.empty());
    EXPECT_EQ(driver.Text(warning), details.Warning);

    HWND table = GetDlgItem(window, kIdDetailsCoefficients);
    HWND none = GetDlgItem(window, kIdDetailsNoCoefficients);
    EXPECT_EQ(IsWindowVisible(table) != 0, !details.Coefficients.empty());
    EXPECT_EQ(IsWindowVisible(none) != 0, details.Coefficients.empty());
    EXPECT_EQ(driver.Text(none), details.NoCoefficients);
    ASSERT_EQ(ListRowCount(table), static_cast<int>(details.Coefficients.size()));
    for (int k = 0; k < ListRowCount(table); ++k) {
      EXPECT_EQ(ListText(driver, table, k, 0), details.Coefficients[k].Index);
      EXPECT_EQ(ListText(driver, table, k, 1), details.Coefficients[k].Value);
    }
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, kIdDetailsSave)) != 0, details.CanSave);
  }
};

struct TRun {
  const char* Name;
  const char *A, *B;
  long double AValue, BValue;
  int N, M;
  int Rule;  // kIdTrapezoidRule or kIdSimpsonRule
  bool Warning;
};

// In one window, opened before the first run: each run's details replace the last's.
TEST_F(DetailsWindow, ShowsTheDetailsOfEveryRunWhileOpen) {
  if (Unreadable()) GTEST_SKIP() << kUnreadable;
  HWND window = Open();
  ASSERT_TRUE(window);
  EXPECT_EQ(driver.Text(window), "Подробности расчёта");
  EXPECT_EQ(GetWindow(window, GW_OWNER), driver.Window());
  {
    SCOPED_TRACE("before any run");
    ExpectShows(window, msapprox::NoRunDetails());
  }
  const TRun runs[] = {
      // The Gram block's condition is about 1.7e23 here, beyond 2^64 = 1.8e19.
      {"degree 40: the warning", "-0.5", "1", -0.5L, 1, 40, 2000, kIdSimpsonRule, true},
      {"one segment: no error figure", "-0.5", "1", -0.5L, 1, 4, 1, kIdTrapezoidRule, false},
      {"a = b: a fault before the solve", "1", "1", 1, 1, 3, 4, kIdSimpsonRule, false},
      {"degree 500", "-1", "1", -1, 1, 500, 2000, kIdSimpsonRule, true},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    driver.StartRun(run.A, run.B, std::to_string(run.N).c_str(), std::to_string(run.M).c_str(),
                    run.Rule);
    const msapprox::test::TRecordedRun made(run.AValue, run.BValue, run.N, run.M,
                                            run.Rule == kIdSimpsonRule ? 1 : 0);
    const TRunDetails expected = msapprox::RunDetails(made.Record, separator);
    EXPECT_EQ(!expected.Warning.empty(), run.Warning);
    ExpectShows(window, expected);
    // The error field's figure as the main window shows it.
    if (made.Record.ErrorDisplay == msapprox::TErrorDisplay::Figure) {
      EXPECT_EQ(driver.Text(GetDlgItem(window, kIdDetailsFigure)),
                driver.Text(driver.Control(kIdEdit1)));
    }
  }
  // Closed, it is hidden; opened again, the same window, with the last run.
  PostMessageW(window, WM_CLOSE, 0, 0);
  TWindowDriver::WaitFor([&] { return !IsWindowVisible(window); });
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(Open(), window);
  EXPECT_EQ(ListRowCount(GetDlgItem(window, kIdDetailsCoefficients)), 501);
}

TEST_F(DetailsWindow, CtrlCCopiesTheSelectedRowsOrAll) {
  if (Unreadable()) GTEST_SKIP() << kUnreadable;
  driver.StartRun("-1", "1", "5", "10", kIdTrapezoidRule);
  HWND window = Open();
  ASSERT_TRUE(window);
  const msapprox::test::TRecordedRun made(-1, 1, 5, 10, 0);
  const std::vector<msapprox::TCoefficientRow> rows =
      msapprox::RunDetails(made.Record, separator).Coefficients;
  HWND table = GetDlgItem(window, kIdDetailsCoefficients);

  struct TCopy {
    const char* Name;
    std::vector<int> Selected;
  };
  const TCopy copies[] = {{"none selected: all", {}}, {"rows 4 and 2", {4, 2}}, {"row 0", {0}}};
  for (const TCopy& copy : copies) {
    SCOPED_TRACE(copy.Name);
    SelectListRows(driver, table, copy.Selected);
    const DWORD before = ClipboardSequence();
    // Ctrl+C as the keyboard's translation gives it: the character 3.
    PostMessageW(table, WM_CHAR, 3, 0);
    WaitForClipboardChange(before);
    EXPECT_EQ(ClipboardText(), WithCrLf(msapprox::CoefficientsClipboardText(rows, copy.Selected)));
  }

  // A figure's text selected with the mouse copies itself instead.
  HWND value = GetDlgItem(window, kIdDetailsFigure + 2);
  driver.MouseClick(value, 2, 2);
  SendMessageW(value, EM_SETSEL, 0, -1);
  const DWORD before = ClipboardSequence();
  PostMessageW(value, WM_CHAR, 3, 0);
  WaitForClipboardChange(before);
  EXPECT_EQ(ClipboardText(), driver.Text(value));
}

TEST_F(DetailsWindow, SavesTheRunAsJsonOrTheCoefficientsAsCsv) {
  if (Unreadable()) GTEST_SKIP() << kUnreadable;
  driver.StartRun("-0.5", "1", "7", "20", kIdSimpsonRule);
  HWND window = Open();
  ASSERT_TRUE(window);
  const msapprox::test::TRecordedRun made(-0.5L, 1, 7, 20, 1);
  const TTemporaryFolder folder;

  struct TSave {
    const char* Name;   // typed into the dialog's name field
    int Type;           // chosen in its list of types
    const char* Saved;  // the file written
    msapprox::TDetailsFormat Format;
  };
  const TSave saves[] = {
      {"run.json", 0, "run.json", msapprox::TDetailsFormat::Json},
      // Without an extension: the chosen type's.
      {"coefficients", 1, "coefficients.csv", msapprox::TDetailsFormat::Csv},
      // The extension chooses the type whatever the list shows.
      {"table.csv", 0, "table.csv", msapprox::TDetailsFormat::Csv},
      {"data.JSON", 1, "data.JSON", msapprox::TDetailsFormat::Json},
  };
  bool first = true;
  for (const TSave& save : saves) {
    SCOPED_TRACE(save.Name);
    PostMessageW(GetDlgItem(window, kIdDetailsSave), BM_CLICK, 0, 0);
    TWindowDriver::TSaveDialogView shown;
    // The first save names the folder; later ones start in it.
    const std::string name = first ? folder.File(save.Name) : save.Name;
    ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить подробности расчёта", name, save.Type, &shown));
    EXPECT_EQ(shown.Name, "подробности.json");
    EXPECT_EQ(shown.Types, (std::vector<std::string>{"Все данные расчёта JSON (*.json)",
                                                     "Таблица коэффициентов CSV (*.csv)"}));
    if (!first) {
      EXPECT_EQ(shown.Folder + "\\" + save.Saved, folder.File(save.Saved));
    }
    first = false;
    std::string bytes;
    TWindowDriver::WaitFor(
        [&] { return !(bytes = ReadFileBytes(folder.File(save.Saved))).empty(); });
    EXPECT_EQ(bytes, msapprox::DetailsFileContent(made.Record, separator, save.Format));
  }
}

// The file is replaced by renaming the new one over it, which a file held open without leave to
// delete it refuses: the failure box, owned by the details window, gives the reason, and the
// file stays as it was.
TEST_F(DetailsWindow, ASaveThatFailsShowsWhyAndKeepsTheFile) {
  driver.StartRun("0", "1", "3", "10", kIdTrapezoidRule);
  HWND window = Open();
  ASSERT_TRUE(window);
  const TTemporaryFolder folder;
  const std::string path = folder.File("held.csv");
  const THeldFile held(path, "old");
  ASSERT_TRUE(held.Held());

  PostMessageW(GetDlgItem(window, kIdDetailsSave), BM_CLICK, 0, 0);
  // The dialog asks before it replaces the file: yes.
  ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить подробности расчёта", path, 1, nullptr, true));

  HWND failure = TWindowDriver::WaitFor([&] { return driver.TopLevel(L"#32770", L"Ошибка"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(GetWindow(failure, GW_OWNER), window);
  const std::string text = driver.ReadAndDismiss(failure).Text;
  EXPECT_EQ(text.rfind("Не удалось сохранить файл.\n\n" + path + "\nПричина: ", 0), 0u) << text;
  EXPECT_EQ(ReadFileBytes(path), "old");
}

}  // namespace
