// The caption, text and icon of every box the program shows: the input-error box, the default
// error report of an exception that ends a command, and a failed save.
#include <gtest/gtest.h>

#include <stdexcept>

#include "display/MessageBoxes.h"
#include "engine/FloatingPointFault.h"

namespace {

using msapprox::FaultKind;
using msapprox::FloatingPointFault;
using msapprox::TMessageBoxKind;
using msapprox::TMessageBoxText;

TEST(MessageBoxes, InputErrorBoxHasNoIcon) {
  EXPECT_EQ(msapprox::InputErrorBox(),
            (TMessageBoxText{"Ошибка", "Ошибка ввода данных", TMessageBoxKind::None}));
}

TEST(MessageBoxes, ErrorReportShowsTheTextWithItsFullStopUnderTheApplicationsTitle) {
  struct TCase {
    const char* Name;
    std::exception_ptr Error;
    const char* Path;
    const char* Caption;
    const char* Text;
  };
  const TCase cases[] = {
      {"invalid operation",
       std::make_exception_ptr(FloatingPointFault(FaultKind::InvalidOperation)),
       "/usr/bin/msapprox", "msapprox", "Invalid floating point operation."},
      {"division by zero", std::make_exception_ptr(FloatingPointFault(FaultKind::DivisionByZero)),
       "C:\\Prog\\MSApprox.exe", "Msapprox", "Floating point division by zero."},
      {"overflow", std::make_exception_ptr(FloatingPointFault(FaultKind::Overflow)),
       "/opt/tests/StartCommandTests", "Startcommandtests", "Floating point overflow."},
      {"another exception", std::make_exception_ptr(std::runtime_error("disk full")),
       "C:\\Программы\\МОЯ.Программа.exe", "Моя", "disk full."},
      // No full stop after a character that comes before "." in character order.
      {"ends with !", std::make_exception_ptr(std::runtime_error("no memory!")), "msapprox",
       "msapprox", "no memory!"},
  };
  for (const TCase& c : cases) {
    try {
      std::rethrow_exception(c.Error);
    } catch (const std::exception& error) {
      EXPECT_EQ(msapprox::ErrorReportBox(error, c.Path),
                (TMessageBoxText{c.Caption, c.Text, TMessageBoxKind::Error}))
          << c.Name;
    }
  }
}

TEST(MessageBoxes, SaveFailureGivesTheReasonAfterABlankLine) {
  EXPECT_EQ(msapprox::SaveFailureBox("cannot write /tmp/ж.csv: No space left on device"),
            (TMessageBoxText{"Ошибка",
                             "Не удалось сохранить файл.\n\ncannot write /tmp/ж.csv: No space left "
                             "on device",
                             TMessageBoxKind::Warning}));
}

}  // namespace
