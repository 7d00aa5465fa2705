#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QLineEdit>

#include "display/SpinText.h"

class QToolButton;

// A single-line field for a whole number in a range, with a pair of small up and down arrow
// buttons inside its right edge. The program reads it through its text only. The editing rules on
// that text are display/SpinText's; this class gives them the keys, the buttons and the focus:
// - Typing: a key whose text SpinTakesTypedText refuses, and Enter, sounds the system's default
//   sound instead. Pasted or dropped text is inserted unfiltered.
// - Stepping: the Up and Down keys and the two buttons add or subtract 1 (StepBy); a held button
//   repeats after 400 ms and then every 100 ms.
// - Leaving the field for another control corrects the text (SpinCorrectedText).
// - Entering the field with the keyboard selects its whole text.
class TSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSpinEdit(msapprox::TSpinRange range, QWidget* parent = nullptr);

  std::int32_t MinValue() const { return range_.Min; }
  std::int32_t MaxValue() const { return range_.Max; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // Replaces the text with SpinSteppedText: converted with TextToInt (a text that does not convert
  // counts as the minimum), delta added, limited to the range, written as plain decimal digits.
  void StepBy(int delta);

  // The one separator character besides digits and signs that typing takes (UTF-8).
  void SetDecimalSeparator(const std::string& separator) { decimalSeparator_ = separator; }

  // What a refused key does; the system's default sound unless replaced.
  std::function<void()> Refuse;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CorrectToRange();
  QToolButton* AddButton(Qt::ArrowType arrow, int delta);
  void PlaceButtons();

  msapprox::TSpinRange range_;
  std::string decimalSeparator_ = ".";
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};
