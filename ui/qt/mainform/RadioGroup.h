#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// A framed box with a caption and a column of mutually exclusive options that share the height
// below the caption equally. No option is selected at first; once one is, the selection can move
// but never be cleared. Only the selected option is a tab stop (before any selection, none is);
// the others still take the focus from a mouse click.
//
// Frame, caption and option marks keep their left-to-right places whatever the layout direction;
// a right-to-left direction only makes the texts read right to left.
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  // -1 with no option selected, otherwise the selected option's index.
  int ItemIndex() const;
  QRadioButton* Item(int index) const { return items_.at(index); }
  int ItemCount() const { return static_cast<int>(items_.size()); }

 protected:
  void initStyleOption(QStyleOptionGroupBox* option) const override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceItems();
  void UpdateTabStops();

  QList<QRadioButton*> items_;
};
