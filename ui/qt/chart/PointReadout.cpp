/*
 * Turns the values at one x into four texts and paints them in a box. SetValues stores the texts
 * and asks for a repaint only when one of them differs; paintEvent draws the stored texts at the
 * places FitSize laid out. The layout depends on the font and the separator, not on the values, so
 * after construction only a change of either runs FitSize again.
 */
#include "ui/qt/chart/PointReadout.h"

#include <QEvent>
#include <QPainter>

#include "ui/qt/chart/DisplayAdapters.h"

TPointReadout::TPointReadout(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It paints all of itself, so the chart beneath is not repainted when its values change.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  // Gives Lines() and a first paint four texts to show before SetValues has been called.
  values_.fill(std::string(msapprox::kReadoutMissing));
  FitSize();
}

void TPointReadout::SetValues(double x, const msapprox::TPointValues& values,
                              const std::string& separator) {
  if (separator != separator_) {
    separator_ = separator;
    FitSize();
  }
  std::array<std::string, 4> texts = msapprox::ReadoutValues(x, values, separator);
  // Pointer moves whose values format to the same texts end here without a repaint.
  if (texts == values_) return;
  values_ = std::move(texts);
  update();
}

QStringList TPointReadout::Lines() const {
  QStringList lines;
  for (const std::string& line : msapprox::ReadoutLines(values_))
    lines << QString::fromStdString(line);
  return lines;
}

QSize TPointReadout::sizeHint() const {
  const msapprox::TReadoutLayout layout =
      msapprox::LayOutReadout(TWholePixelFontMeasure(font()), separator_);
  return {layout.Width, layout.Height};
}

void TPointReadout::FitSize() {
  layout_ = msapprox::LayOutReadout(TWholePixelFontMeasure(font()), separator_);
  resize(layout_.Width, layout_.Height);
}

void TPointReadout::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitSize();
}

void TPointReadout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(128, 128, 128));
  // A one-pixel outline falls one pixel beyond its rectangle at the right and bottom: a box 100
  // wide needs 99 here to have its edges in columns 0 and 99.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  const msapprox::TReadoutLayout& box = layout_;
  const QString equals = FromUtf8(msapprox::kReadoutEquals);
  for (int i = 0; i < 4; ++i) {
    const int top = box.LineTop(i);
    painter.drawText(QRect(box.LabelLeft, top, box.LabelWidth, box.LineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, FromUtf8(msapprox::kReadoutLabels[i]));
    painter.drawText(QRect(box.LabelLeft + box.LabelWidth, top, box.EqualsWidth, box.LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, equals);
    // The value gets the rest of the box less a right margin equal to LabelLeft: width 200,
    // ValueLeft 80 and LabelLeft 5 would leave 115.
    painter.drawText(
        QRect(box.ValueLeft, top, width() - box.ValueLeft - box.LabelLeft, box.LineHeight),
        Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(values_[i]));
  }
}
