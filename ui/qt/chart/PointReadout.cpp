#include "ui/qt/chart/PointReadout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "input/ErrorText.h"

namespace {

const QString kLabels[4] = {QStringLiteral("x"), QStringLiteral("f(x)"), QStringLiteral("P(x)"),
                            QStringLiteral("f(x) − P(x)")};
const QString kEquals = QStringLiteral(" = ");
const QString kDash = QStringLiteral("—");

constexpr int kPadding = 4;  // pixels between the frame and the text

QString ValueText(const std::optional<msapprox::Extended>& value, const std::string& separator) {
  return value ? QString::fromStdString(msapprox::ErrorText(*value, separator)) : kDash;
}

// The widest value texts the error field's format makes: 15 digits in the fixed form with three
// leading zeros, and in the scientific form with the extended range's longest exponent.
QStringList WidestValues(const std::string& separator) {
  const QString point = QString::fromStdString(separator);
  return {QStringLiteral("-0") + point + QStringLiteral("000888888888888888"),
          QStringLiteral("-8") + point + QStringLiteral("88888888888888E-4951")};
}

}  // namespace

TPointReadout::TPointReadout(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It paints all of itself, so the chart beneath is not repainted when its values change.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  for (QString& value : values_) value = kDash;
  FitSize();
}

void TPointReadout::SetValues(double x, const msapprox::TPointValues& values,
                              const std::string& separator) {
  if (separator != separator_) {
    separator_ = separator;
    FitSize();
  }
  const QString texts[4] = {ValueText(msapprox::Extended(x), separator),
                            ValueText(values.F, separator), ValueText(values.P, separator),
                            ValueText(values.Difference, separator)};
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    if (values_[i] != texts[i]) {
      values_[i] = texts[i];
      changed = true;
    }
  }
  if (changed) update();
}

QStringList TPointReadout::Lines() const {
  QStringList lines;
  for (int i = 0; i < 4; ++i) lines << kLabels[i] + kEquals + values_[i];
  return lines;
}

QSize TPointReadout::sizeHint() const {
  const QFontMetrics metrics(font());
  int labels = 0;
  for (const QString& label : kLabels) labels = std::max(labels, metrics.horizontalAdvance(label));
  int values = metrics.horizontalAdvance(kDash);
  for (const QString& text : WidestValues(separator_))
    values = std::max(values, metrics.horizontalAdvance(text));
  const int width = labels + metrics.horizontalAdvance(kEquals) + values;
  return {width + 2 * (kPadding + 1), 4 * metrics.height() + 2 * (kPadding + 1)};
}

void TPointReadout::FitSize() {
  resize(sizeHint());
}

void TPointReadout::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitSize();
}

// The labels right-aligned in a column of their own, so that the "=" signs and the values line up.
void TPointReadout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font());
  int labels = 0;
  for (const QString& label : kLabels) labels = std::max(labels, metrics.horizontalAdvance(label));
  const int left = kPadding + 1;
  const int valueLeft = left + labels + metrics.horizontalAdvance(kEquals);
  for (int i = 0; i < 4; ++i) {
    const int top = left + i * metrics.height();
    painter.drawText(QRect(left, top, labels, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                     kLabels[i]);
    painter.drawText(QRect(left + labels, top, valueLeft - left - labels, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, kEquals);
    painter.drawText(QRect(valueLeft, top, width() - valueLeft - left, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, values_[i]);
  }
}
