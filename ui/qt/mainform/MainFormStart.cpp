#include <QLineEdit>

#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/SpinEdit.h"

// The Start command is the session's; the window gives it the fields' texts, and the rule
// selection, the boxes and the end of every run through the front end it was made with.

void TMainForm::StartClick() {
  session_.StartClick(FieldTexts());
}

bool TMainForm::CheckInput() {
  return session_.CheckInput(FieldTexts());
}

void TMainForm::BuildGraphs() {
  session_.BuildGraphs();
}

msapprox::TFieldTexts TMainForm::FieldTexts() const {
  return {GetA->text().toStdString(), GetB->text().toStdString(), GetN->text().toStdString(),
          GetM->text().toStdString()};
}
