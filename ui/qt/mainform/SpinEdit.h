#pragma once

#include <cstdint>
#include <functional>

#include <QLineEdit>

class QToolButton;

// A single-line field for a whole number in a range, with a pair of small up and down arrow
// buttons inside its right edge. The program reads it through its text only; the editing rules:
// - Typing: digits, "+", "-", the locale's decimal separator and control keys (Backspace, the
//   clipboard shortcuts) are taken; any other typed character, and Enter, is refused with the
//   system's default sound. Pasted or dropped text is inserted unfiltered.
// - Stepping: the Up and Down keys and the two buttons add or subtract 1 (StepBy).
// - Leaving the field for another control corrects a text that converts to a value outside the
//   range to the nearest bound; any other text stays as typed.
// - Entering the field with the keyboard selects its whole text.
class TSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  TSpinEdit(std::int32_t minValue, std::int32_t maxValue, QWidget* parent = nullptr);

  std::int32_t MinValue() const { return minValue_; }
  std::int32_t MaxValue() const { return maxValue_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // Converts the text with TextToInt (a text that does not convert counts as the minimum), adds
  // delta, limits the sum to the range and writes it back as plain decimal digits.
  void StepBy(int delta);

  // The one separator character besides digits and signs that typing takes.
  void SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }

  // What a refused key does; the system's default sound unless replaced.
  std::function<void()> Refuse;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool TakesTypedText(const QString& text) const;
  void CorrectToRange();
  QToolButton* AddButton(Qt::ArrowType arrow, int delta);
  void PlaceButtons();

  std::int32_t minValue_;
  std::int32_t maxValue_;
  QString decimalSeparator_ = QStringLiteral(".");
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};
