#include "ui/qt/mainform/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {

// Space between the frame and the options on the left and right, and below the last option.
constexpr int kSideMargin = 8;
constexpr int kBottomMargin = 5;

// An option whose mark stays on the left; its text reads in the widget's direction.
class TRadioItem : public QRadioButton {
 public:
  TRadioItem(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

 protected:
  void initStyleOption(QStyleOptionButton* option) const override {
    QRadioButton::initStyleOption(option);
    option->direction = Qt::LeftToRight;
  }
};

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  setFocusPolicy(Qt::NoFocus);
  for (const QString& text : items) {
    auto* item = new TRadioItem(text, this);
    // Radio buttons of one parent exclude each other: checking one unchecks the others.
    item->setAutoExclusive(true);
    connect(item, &QRadioButton::toggled, this, [this] { UpdateTabStops(); });
    items_.append(item);
  }
  UpdateTabStops();
  PlaceItems();
}

// The style places frame and caption by the option's direction, the painter reads the caption's
// text in the widget's.
void TRadioGroup::initStyleOption(QStyleOptionGroupBox* option) const {
  QGroupBox::initStyleOption(option);
  option->direction = Qt::LeftToRight;
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i]->isChecked()) return i;
  return -1;
}

void TRadioGroup::UpdateTabStops() {
  for (QRadioButton* item : items_)
    item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The caption takes one line of the font at the top; the rest of the height, less a bottom
// margin, is divided equally among the options, any remainder split above and below them.
void TRadioGroup::PlaceItems() {
  if (items_.isEmpty()) return;
  const int captionHeight = QFontMetrics(font()).height();
  const int free = height() - captionHeight - kBottomMargin;
  const int count = static_cast<int>(items_.size());
  const int itemHeight = free / count;
  const int top = captionHeight + (free % count) / 2;
  for (int i = 0; i < count; ++i)
    items_[i]->setGeometry(kSideMargin, top + i * itemHeight, width() - 2 * kSideMargin,
                           itemHeight);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  PlaceItems();
}

// The caption's height follows the font.
void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceItems();
}
