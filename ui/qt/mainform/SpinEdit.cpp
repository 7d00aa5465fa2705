#include "ui/qt/mainform/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// Width of the button column inside the field's right edge, and the field's frame around it.
constexpr int kButtonWidth = 16;
constexpr int kFrame = 2;

}  // namespace

TSpinEdit::TSpinEdit(msapprox::TSpinRange range, QWidget* parent)
    : QLineEdit(parent), range_(range) {
  Refuse = [] { QApplication::beep(); };
  // Composed input would bypass the typing filter; every character arrives as a key instead.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  up_ = AddButton(Qt::UpArrow, +1);
  down_ = AddButton(Qt::DownArrow, -1);
  setTextMargins(0, 0, kButtonWidth, 0);
  setText(QString::number(range_.Min));
  PlaceButtons();
}

QToolButton* TSpinEdit::AddButton(Qt::ArrowType arrow, int delta) {
  auto* button = new QToolButton(this);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(msapprox::kSpinRepeatDelayMs);
  button->setAutoRepeatInterval(msapprox::kSpinRepeatIntervalMs);
  // A press moves the keyboard focus into the field first, so that a field left by it has been
  // corrected and this one steps with the focus in it.
  connect(button, &QToolButton::pressed, this, [this] {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  });
  // Emitted on a release with the pointer on the button and on every auto-repeat tick.
  connect(button, &QToolButton::clicked, this, [this, delta] { StepBy(delta); });
  return button;
}

void TSpinEdit::PlaceButtons() {
  const int left = width() - kFrame - kButtonWidth;
  const int inner = height() - 2 * kFrame;
  const int upper = inner / 2;
  up_->setGeometry(left, kFrame, kButtonWidth, upper);
  down_->setGeometry(left, kFrame + upper, kButtonWidth, inner - upper);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButtons();
}

void TSpinEdit::StepBy(int delta) {
  setText(QString::fromStdString(msapprox::SpinSteppedText(text().toStdString(), delta, range_)));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      StepBy(+1);
      event->accept();
      return;
    case Qt::Key_Down:
      StepBy(-1);
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (Refuse) Refuse();
      event->accept();
      return;
    default:
      break;
  }
  // The clipboard and editing shortcuts type no character of their own (on some platforms their
  // text is the plain letter).
  const bool shortcut = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy) ||
                        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
                        event->matches(QKeySequence::Redo) ||
                        event->matches(QKeySequence::SelectAll);
  if (!shortcut && !event->text().isEmpty() &&
      !msapprox::SpinTakesTypedText(event->text().toStdString(), decimalSeparator_)) {
    if (Refuse) Refuse();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpinEdit::CorrectToRange() {
  if (const auto corrected = msapprox::SpinCorrectedText(text().toStdString(), range_))
    setText(QString::fromStdString(*corrected));
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Only a move to another control of the window leaves the field; another window becoming
  // active, or a context menu opening, does not.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    CorrectToRange();
  QLineEdit::focusOutEvent(event);
}
