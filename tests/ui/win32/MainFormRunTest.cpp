// The Start command of msapprox.exe, driven from outside through window messages: a sequence of
// Starts in one window (each step's inputs typed over the last), with the error field, the message
// box and what the chart kept after each; the reference texts and points are the Linux
// msapprox-cli's for the same inputs (error_text and the JSON points, the texts with a point as
// separator). Then the spin edits' editing rules as the messages reach them.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

constexpr int kNoRule = -1;
constexpr int kKeepRule = -2;
constexpr const char* kInputError = "Ошибка ввода данных";

struct TStep {
  const char* Name;
  const char *A, *B, *N, *M;
  int Rule;  // kIdTrapezoidRule, kIdSimpsonRule, or kKeepRule
  // The box shown: its text (nullptr for none); an input-error box has caption "Ошибка" and no
  // icon, a fault's box the application's title, "msapprox" from msapprox.exe, and the error icon.
  const char* Box;
  const char* Edit1;  // with "." for the user's decimal separator
  int FunctionPoints, ApproximationPoints;
  double LastX, LastY;  // the approximation curve's last point, when it has one
};

const TStep kSteps[] = {
    {"no rule chosen: nothing happens", "-1", "1", "6", "10", kKeepRule, nullptr, "", 0, 0, 0, 0},
    {"trapezoid rule", "-1", "1", "6", "10", kIdTrapezoidRule, nullptr, "0.0050781473996783", 101,
     1001, 1.0, 0.14947672665912828},
    {"a = b faults in the elimination", "1", "1", "3", "4", kIdSimpsonRule,
     "Invalid floating point operation.", "0.0050781473996783", 101, 0, 0, 0},
    {"empty interval end", "", "1", "3", "4", kKeepRule, kInputError, "0.0050781473996783", 101, 0,
     0, 0},
    {"decimal comma", "0,5", "1", "3", "4", kKeepRule, kInputError, "0.0050781473996783", 101, 0, 0,
     0},
    {"reversed interval", "2", "1", "3", "4", kKeepRule, kInputError, "0.0050781473996783", 101, 0,
     0, 0},
    {"interval end overflows in its conversion", "1e4933", "1", "3", "4", kKeepRule,
     "Floating point overflow.", "0.0050781473996783", 101, 0, 0, 0},
    {"Simpson rule", "0", "1", "5", "10", kKeepRule, nullptr, "3.93953911360934E-6", 101, 1001, 1.0,
     0.030815206350917626},
    {"one segment: no error figure", "0", "2", "3", "1", kIdTrapezoidRule, nullptr, "", 101, 101,
     2.0, -1.9688715953307394},
    {"number syntax of the fields", "-.5", "5.", "12-", "7", kKeepRule, nullptr, "8000.25012976599",
     101, 701, 5.0, -0.001141671429309099},
    {"hexadecimal spin texts", "1e-3", "1E+3", "$1F", "0x3", kIdSimpsonRule, nullptr,
     "6.84320974618827E81", 101, 301, 1000.0, 0.2032510333810933},
    {"huge interval", "0", "1e100", "6", "2", kIdTrapezoidRule, nullptr, "7.8125E297", 101, 201,
     1e100, 1.7500000000043323},
};

std::string UserDecimalSeparator() {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return length > 1 ? Utf8Text(std::wstring_view(separator, length - 1)) : ".";
}

std::string WithSeparator(std::string text, const std::string& separator) {
  if (const auto point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, separator);
  return text;
}

class MainFormStart : public testing::Test {
 protected:
  TWindowDriver driver{MSAPPROX_EXE};
  void SetUp() override { ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE; }
  HWND Field(int id) const { return driver.Control(id); }
};

TEST_F(MainFormStart, RunsFaultsAndInputErrorsInOneWindow) {
  const std::string separator = UserDecimalSeparator();
  for (const TStep& step : kSteps) {
    SCOPED_TRACE(step.Name);
    driver.SetText(Field(kIdGetA), step.A);
    driver.SetText(Field(kIdGetB), step.B);
    driver.SetText(Field(kIdGetN), step.N);
    driver.SetText(Field(kIdGetM), step.M);
    if (step.Rule != kKeepRule) driver.Click(Field(step.Rule));

    const auto box = driver.Press(Field(kIdStart));
    ASSERT_EQ(box.has_value(), step.Box != nullptr);
    // Start took the focus when pressed and has it back after any box, once the window is
    // active again (the window manager's part of it comes in its own time).
    driver.WaitForFocus(Field(kIdStart));
    EXPECT_EQ(driver.Focus(), Field(kIdStart));
    if (box) {
      EXPECT_EQ(box->Text, step.Box);
      const bool inputError = std::string(step.Box) == kInputError;
      EXPECT_EQ(box->Caption, inputError ? "Ошибка" : "msapprox");
      EXPECT_EQ(box->Icon, !inputError);
    }
    EXPECT_EQ(driver.Text(Field(kIdEdit1)), WithSeparator(step.Edit1, separator));
    EXPECT_EQ(driver.PointCount(0), step.FunctionPoints);
    EXPECT_EQ(driver.PointCount(1), step.ApproximationPoints);
    if (step.ApproximationPoints > 0) {
      EXPECT_EQ(driver.PointX(1, step.ApproximationPoints - 1), step.LastX);
      EXPECT_EQ(driver.PointY(1, step.ApproximationPoints - 1), step.LastY);
    }
  }
  // A run with a = b: 101 equal points (a, f(a)), kept in the order received.
  driver.SetText(Field(kIdGetA), "1");
  driver.SetText(Field(kIdGetB), "1");
  ASSERT_TRUE(driver.Press(Field(kIdStart)));
  for (int i : {0, 50, 100}) {
    EXPECT_EQ(driver.PointX(0, i), 1.0);
    EXPECT_EQ(driver.PointY(0, i), 1.0 / 17);
  }
  EXPECT_EQ(driver.Close(), 0);
}

// The arrow buttons' column at the field's right edge: a point on the upper and the lower one.
POINT ButtonPoint(HWND field, int delta) {
  RECT r;
  GetClientRect(GetWindow(field, GW_CHILD), &r);
  return {r.right / 2, delta > 0 ? 2 : r.bottom - 3};
}

TEST_F(MainFormStart, SpinEditsFilterStepAndCorrectWhenLeft) {
  HWND getN = Field(kIdGetN);
  HWND getM = Field(kIdGetM);
  HWND buttonsN = GetWindow(getN, GW_CHILD);
  HWND buttonsM = GetWindow(getM, GW_CHILD);

  // Typing: digits and signs are taken, a letter is refused.
  driver.SetText(getN, "");
  for (wchar_t typed : {L'7', L'x', L'-', L' '}) SendMessageW(getN, WM_CHAR, typed, 0);
  EXPECT_EQ(driver.Text(getN), "7-");
  // Up and Down: a text that does not convert counts as 1; the range holds at 1.
  SendMessageW(getN, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(driver.Text(getN), "2");
  for (int i = 0; i < 3; ++i) SendMessageW(getN, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(driver.Text(getN), "1");

  // A button steps on its release, and its press moves the focus into the field.
  const POINT up = ButtonPoint(getM, +1);
  SendMessageW(buttonsM, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(driver.Focus(), getM);
  EXPECT_EQ(driver.Text(getM), "1");
  SendMessageW(buttonsM, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(driver.Text(getM), "2");
  // Released off the button: no step.
  SendMessageW(buttonsM, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.x, up.y));
  SendMessageW(buttonsM, WM_LBUTTONUP, 0, MAKELPARAM(up.x + 100, up.y));
  EXPECT_EQ(driver.Text(getM), "2");

  // Leaving the field for Start corrects a number outside the range and keeps any other text;
  // with no rule chosen the press starts nothing.
  driver.SetText(Field(kIdGetA), "0");
  driver.SetText(Field(kIdGetB), "1");
  struct TLeave {
    HWND Field, Buttons;
    const char* Typed;
    const char* Left;
  };
  const TLeave leaves[] = {
      {getN, buttonsN, "0", "1"},       {getN, buttonsN, "600", "500"},
      {getN, buttonsN, "12-", "12-"},   {getN, buttonsN, " +7", " +7"},
      {getN, buttonsN, "", ""},         {getM, buttonsM, "3000", "2000"},
      {getM, buttonsM, "$7D1", "2000"}, {getM, buttonsM, "99999999999", "99999999999"},
  };
  for (const TLeave& leave : leaves) {
    SCOPED_TRACE(leave.Typed);
    const POINT down = ButtonPoint(leave.Field, -1);
    driver.MouseClick(leave.Buttons, down.x, down.y);
    ASSERT_EQ(driver.Focus(), leave.Field);
    driver.SetText(leave.Field, leave.Typed);
    EXPECT_FALSE(driver.Press(Field(kIdStart)));
    EXPECT_EQ(driver.Focus(), Field(kIdStart));
    EXPECT_EQ(driver.Text(leave.Field), leave.Left);
  }
  EXPECT_EQ(driver.PointCount(0), 0);
}

TEST_F(MainFormStart, TabSelectsASpinEditsTextAndEnterPressesOnlyAFocusedStart) {
  driver.SetText(Field(kIdGetA), "-1");
  driver.SetText(Field(kIdGetB), "1");
  driver.SetText(Field(kIdGetM), "37");
  HWND rule = Field(kIdSimpsonRule);
  driver.Click(rule);
  ASSERT_EQ(driver.Focus(), rule);

  // Keys reach the window through its message loop, as the dialog manager sees them; a key posted
  // after another is handled after it, so the focus arriving somewhere shows what went before.
  // Tab from the selected rule enters GetM and selects its whole text.
  PostMessageW(rule, WM_KEYDOWN, VK_TAB, 0);
  driver.WaitForFocus(Field(kIdGetM));
  ASSERT_EQ(driver.Focus(), Field(kIdGetM));
  DWORD start = 0, end = 0;
  SendMessageW(Field(kIdGetM), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);

  // Enter in a field starts nothing; on the focused Start it is a press.
  PostMessageW(Field(kIdGetM), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(Field(kIdGetM), WM_KEYDOWN, VK_TAB, 0);
  driver.WaitForFocus(Field(kIdStart));
  ASSERT_EQ(driver.Focus(), Field(kIdStart));
  EXPECT_EQ(driver.Text(Field(kIdGetM)), "37");
  EXPECT_EQ(driver.PointCount(0), 0);
  PostMessageW(Field(kIdStart), WM_KEYDOWN, VK_RETURN, 0);
  TWindowDriver::WaitFor([&] { return driver.PointCount(1) != 0; });
  EXPECT_EQ(driver.PointCount(1), 3701);
}

}  // namespace
