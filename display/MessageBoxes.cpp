#include "display/MessageBoxes.h"

#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "input/ErrorReport.h"

namespace msapprox {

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

}  // namespace msapprox
