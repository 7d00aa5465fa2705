// What a screen reader finds in the window: every field tied to its label and named after it, the
// spin edits' arrow buttons, the rule group, and the chart's description of the run it shows. The
// texts are display/AccessibleTexts'.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "display/AccessibleTexts.h"
#include "ui/qt/chart/DisplayAdapters.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

void Describe(QWidget* widget, const msapprox::TAccessibleText& text) {
  widget->setAccessibleName(FromUtf8(text.Name));
  widget->setAccessibleDescription(FromUtf8(text.Description));
}

void NameButtons(TSpinEdit* field, std::string_view name) {
  field->UpButton()->setAccessibleName(FromUtf8(msapprox::SpinUpButtonName(name)));
  field->DownButton()->setAccessibleName(FromUtf8(msapprox::SpinDownButtonName(name)));
}

}  // namespace

void TMainForm::SetUpAccessibility() {
  // The label beside each field is its buddy: the label-for relation a screen reader follows.
  // No caption holds a mnemonic, so no key moves the focus through them.
  const std::pair<QLabel*, QWidget*> labelled[] = {
      {LA, GetA}, {LB, GetB}, {LN, GetN}, {Lm, GetM}, {Label1, Edit1}};
  for (const auto& [label, field] : labelled) label->setBuddy(field);
  Describe(GetA, msapprox::kAccessibleGetA);
  Describe(GetB, msapprox::kAccessibleGetB);
  Describe(GetN, msapprox::kAccessibleGetN);
  Describe(GetM, msapprox::kAccessibleGetM);
  Describe(Edit1, msapprox::kAccessibleEdit1);
  NameButtons(GetN, msapprox::kAccessibleGetN.Name);
  NameButtons(GetM, msapprox::kAccessibleGetM.Name);
  ChooseMethod->setAccessibleName(FromUtf8(msapprox::kAccessibleRuleGroup));
}

void TMainForm::DescribeChart() {
  Graf->setAccessibleDescription(
      FromUtf8(msapprox::ChartDescription(session_.LastRun(), decimalSeparator_)));
}
