// The caption, text and icon of every box the program shows: the input-error box, the default
// error report of an exception that ends a command, and a failed save with its reason in Russian,
// from failures the careful writer reports and from errors it may meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "display/MessageBoxes.h"
#include "engine/FloatingPointFault.h"

namespace {

using msapprox::FaultKind;
using msapprox::FloatingPointFault;
using msapprox::TMessageBoxKind;
using msapprox::TMessageBoxText;
using msapprox::TWriteFailure;

// An error whose system text is not ASCII, as a C library's under a Russian locale can be.
class TRussianCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "russian"; }
  std::string message(int) const override { return "Нет такого устройства"; }
};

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

// The writer's own failures, as it reports them for a folder that does not exist and for a folder
// given as the file.
TEST(MessageBoxes, SaveFailureReasonOfTheWritersFailuresIsRussian) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(folder / "msapprox-нет-такой-папки" / "график.png").string(), "папка для файла не найдена"},
      {folder.string(), "под этим именем — папка, а не файл"},
  };
  for (const auto& c : cases) {
    TWriteFailure failure;
    ASSERT_EQ(msapprox::TOutputFile::Open(c.path, failure), nullptr) << c.path;
    EXPECT_EQ(msapprox::SaveFailureReason(failure), c.path + "\nПричина: " + c.why + ".");
  }
}

TEST(MessageBoxes, SaveFailureReasonOfOtherErrors) {
  const TRussianCategory russian;
  const struct {
    std::error_code code;
    std::string why;
  } cases[] = {
      {std::make_error_code(std::errc::no_space_on_device), "на диске нет места"},
      {std::make_error_code(std::errc::permission_denied), "нет прав на запись"},
      {std::make_error_code(std::errc::read_only_file_system), "диск доступен только для чтения"},
      {std::make_error_code(std::errc::broken_pipe), "получатель закрыл канал"},
      {std::make_error_code(std::errc::no_such_device_or_address), "канал никто не читает"},
      {std::make_error_code(std::errc::operation_canceled), "сохранение отменено"},
      // No text of its own: the number, with the system's text only where that is ASCII.
      {std::error_code(7, russian), "системная ошибка 7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(msapprox::SaveFailureReason({"/tmp/ж.csv", c.code}),
              "/tmp/ж.csv\nПричина: " + c.why + ".");
  }
  // The system's text in the test's locale: English under C, Cyrillic (and so left out) under
  // ru_RU.UTF-8.
  const std::error_code other = std::make_error_code(std::errc::protocol_error);
  const std::string system = other.message();
  const bool ascii =
      std::all_of(system.begin(), system.end(), [](char c) { return c >= ' ' && c <= '~'; });
  EXPECT_EQ(msapprox::SaveFailureReason({"ж.csv", other}),
            "ж.csv\nПричина: системная ошибка " + std::to_string(other.value()) +
                (ascii ? " (" + system + ")" : std::string()) + ".");
  EXPECT_EQ(msapprox::SaveFailureBox(
                TWriteFailure{"/tmp/ж.csv", std::make_error_code(std::errc::no_space_on_device)}),
            (TMessageBoxText{
                "Ошибка", "Не удалось сохранить файл.\n\n/tmp/ж.csv\nПричина: на диске нет места.",
                TMessageBoxKind::Warning}));
}

}  // namespace
