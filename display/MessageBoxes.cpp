#include "display/MessageBoxes.h"

#include <algorithm>
#include <system_error>

#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "input/ErrorReport.h"

namespace msapprox {

namespace {

// The errors a save meets in practice: a missing or mistyped folder, no rights, a full or
// read-only disk, a name that is a folder or too long, a pipe whose reader has gone or that nobody
// reads. Errors of the system's own kind (Windows codes) are matched through the portable
// condition they stand for.
const char* SaveErrorText(const std::error_code& code) {
  const std::error_condition condition = code.default_error_condition();
  if (condition.category() != std::generic_category()) return nullptr;
  switch (static_cast<std::errc>(condition.value())) {
    case std::errc::no_such_file_or_directory:
      return "папка для файла не найдена";
    case std::errc::not_a_directory:
      return "часть пути к файлу — не папка";
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
      return "нет прав на запись";
    case std::errc::no_space_on_device:
      return "на диске нет места";
    case std::errc::read_only_file_system:
      return "диск доступен только для чтения";
    case std::errc::is_a_directory:
      return "под этим именем — папка, а не файл";
    case std::errc::filename_too_long:
      return "слишком длинное имя файла";
    case std::errc::too_many_symbolic_link_levels:
      return "слишком много символических ссылок на пути";
    case std::errc::file_too_large:
      return "файл слишком велик для этого диска";
    case std::errc::text_file_busy:
    case std::errc::device_or_resource_busy:
      return "файл занят другой программой";
    case std::errc::too_many_files_open:
    case std::errc::too_many_files_open_in_system:
      return "открыто слишком много файлов";
    case std::errc::io_error:
      return "ошибка ввода-вывода на диске";
    case std::errc::illegal_byte_sequence:
      return "имя файла — не текст UTF-8";
    // A pipe or FIFO whose reading program has ended or closed it.
    case std::errc::broken_pipe:
      return "получатель закрыл канал";
    // A FIFO that no program has open for reading, which the window does not wait for.
    case std::errc::no_such_device_or_address:
      return "канал никто не читает";
    // A save stopped by its cancel button; the window shows no box for it, this is for a caller
    // that does.
    case std::errc::operation_canceled:
      return "сохранение отменено";
    default:
      return nullptr;
  }
}

}  // namespace

TMessageBoxText InputErrorBox() {
  return {std::string(kInputErrorCaption), std::string(kInputErrorMessage), TMessageBoxKind::None};
}

TMessageBoxText ErrorReportBox(const std::exception& error, std::string_view executablePath) {
  const auto* fault = dynamic_cast<const FloatingPointFault*>(&error);
  return {ApplicationTitle(executablePath),
          fault ? FaultMessage(fault->Kind()) : WithFullStop(error.what()), TMessageBoxKind::Error};
}

TMessageBoxText SaveFailureBox(std::string_view reason) {
  return {"Ошибка", "Не удалось сохранить файл.\n\n" + std::string(reason),
          TMessageBoxKind::Warning};
}

TMessageBoxText SaveFailureBox(const TWriteFailure& failure) {
  return SaveFailureBox(SaveFailureReason(failure));
}

std::string SaveFailureReason(const TWriteFailure& failure) {
  std::string why;
  if (const char* text = SaveErrorText(failure.Code)) {
    why = text;
  } else {
    why = "системная ошибка " + std::to_string(failure.Code.value());
    // The system's text comes in the locale's encoding (on Windows the ANSI code page), which the
    // box's UTF-8 takes safely only where it is plain ASCII.
    const std::string message = failure.Code.message();
    const bool ascii =
        std::all_of(message.begin(), message.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (ascii && !message.empty()) why += " (" + message + ")";
  }
  return failure.Path + "\nПричина: " + why + ".";
}

}  // namespace msapprox
