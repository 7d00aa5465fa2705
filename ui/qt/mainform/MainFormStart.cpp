#include <exception>

#include <QCoreApplication>
#include <QLineEdit>

#include "display/MessageBoxes.h"
#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

void TMainForm::StartClick() {
  try {
    if (CheckInput()) BuildGraphs();
  } catch (const std::exception& error) {
    // The command ends here; what the chart and the error field received stays, and the engine
    // has put the arithmetic back into its default mode.
    ShowBox(QtMessageBox(
        msapprox::ErrorReportBox(error, QCoreApplication::applicationFilePath().toStdString())));
  }
}

bool TMainForm::CheckInput() {
  msapprox::TInputTexts texts;
  texts.GetA = GetA->text().toStdString();
  texts.GetB = GetB->text().toStdString();
  texts.GetN = GetN->text().toStdString();
  texts.GetM = GetM->text().toStdString();
  texts.ItemIndex = ChooseMethod->ItemIndex();
  const msapprox::TCheckResult result = msapprox::CheckInput(
      texts, State(), [this] { ShowBox(QtMessageBox(msapprox::InputErrorBox())); });
  // A refused degree, segment count or rule stops the command without a message.
  return result.Verdict == msapprox::TCheckVerdict::Run;
}

void TMainForm::BuildGraphs() {
  // The chart takes the received points once, after the run, also when a fault ends it: then it
  // shows what was received while the error report is on screen.
  struct RunEnd {
    TMainForm& form;
    ~RunEnd() { form.ShowRunOnChart(); }
  } end{*this};
  runErrorDisplay_ = msapprox::TErrorDisplay::Unchanged;
  try {
    State().BuildGraphs();
  } catch (const msapprox::FloatingPointFault& fault) {
    RunEnded(fault.Kind());
    throw;
  }
  RunEnded(std::nullopt);
}
