#include "ui/qt/common/ErrorBoxes.h"

#include <QCoreApplication>

#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "input/ErrorReport.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TMessageBox InputErrorBox() {
  return {FromUtf8(msapprox::kInputErrorCaption), FromUtf8(msapprox::kInputErrorMessage),
          QMessageBox::NoIcon};
}

TMessageBox ErrorReportBox(const std::exception& error) {
  const auto* fault = dynamic_cast<const msapprox::FloatingPointFault*>(&error);
  const std::string message =
      fault ? msapprox::FaultMessage(fault->Kind()) : msapprox::WithFullStop(error.what());
  const std::string title =
      msapprox::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  return {FromUtf8(title), FromUtf8(message), QMessageBox::Critical};
}

void ShowMessageBox(const TMessageBox& box, QWidget* owner) {
  QMessageBox messageBox(box.Icon, box.Caption, box.Text, QMessageBox::Ok, owner);
  messageBox.setLayoutDirection(Qt::LeftToRight);
  messageBox.setWindowModality(Qt::ApplicationModal);
  messageBox.exec();
}
