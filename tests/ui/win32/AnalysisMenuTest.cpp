// The main chart's "Подробности…" and "Погрешность по степеням…" in msapprox.exe, driven from
// outside: each opens its analysis window, owned by the main window and showing the last run,
// chosen by its key from a field of the main window or by its command.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

TEST(AnalysisMenu, TheMainChartsItemsOpenTheAnalysisWindows) {
  TWindowDriver driver{MSAPPROX_EXE};
  ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE;
  ASSERT_FALSE(driver.StartRun("0", "1", "6", "10", kIdTrapezoidRule));

  // Ctrl+G typed in a field of the main window.
  HWND field = driver.Control(kIdGetN);
  driver.MouseClick(field, 5, 5);
  driver.WaitForFocus(field);
  TWindowDriver::TypeKeys({VK_CONTROL}, 'G');
  HWND degree = TWindowDriver::WaitFor([&] { return driver.TopLevel(kDegreeWindowClassName); });
  ASSERT_TRUE(degree);
  EXPECT_EQ(GetWindow(degree, GW_OWNER), driver.Window());
  const std::string rows = "a = 0; b = 1; m = 10; метод трапеций; степени 1…40.";
  HWND status = GetDlgItem(degree, kIdDegreeStatus);
  EXPECT_TRUE(TWindowDriver::WaitFor([&] { return driver.Text(status) == rows; }))
      << driver.Text(status);

  // "Подробности…" as the menu chooses it, with the degree window in front.
  PostMessageW(driver.Control(kIdGraf), WM_COMMAND, kGrafDetails, 0);
  HWND details = TWindowDriver::WaitFor([&] { return driver.TopLevel(kDetailsWindowClassName); });
  ASSERT_TRUE(details);
  EXPECT_EQ(GetWindow(details, GW_OWNER), driver.Window());
  EXPECT_NE(driver.Text(GetDlgItem(details, kIdDetailsInputs)).find("N = 6"), std::string::npos)
      << driver.Text(GetDlgItem(details, kIdDetailsInputs));
}

}  // namespace
