#include "ui/qt/chart/PointReadout.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QEvent>
#include <QPainter>

#include "ui/qt/chart/DisplayAdapters.h"

TPointReadout::TPointReadout(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It paints all of itself, so the chart beneath is not repainted when its values change.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  values_.fill(std::string(msapprox::kReadoutMissing));
  FitSize();
}

void TPointReadout::SetValues(double x, const msapprox::TPointValues& values,
                              const std::string& separator) {
  std::array<std::string, 4> texts = msapprox::ReadoutValues(x, values, separator);
  if (texts == values_) return;
  values_ = std::move(texts);
  FitSize();
  update();
}

QStringList TPointReadout::Lines() const {
  QStringList lines;
  for (const std::string& line : msapprox::ReadoutLines(values_))
    lines << QString::fromStdString(line);
  return lines;
}

QSize TPointReadout::sizeHint() const {
  return {layout_.Width, layout_.Height};
}

namespace {

// The box's font measured in whole pixels, its fixed texts (labels, " = ", "0") once per font: a
// move of the pointer measures only the values.
class TReadoutMeasure : public msapprox::TTextMeasure {
 public:
  explicit TReadoutMeasure(const QFont& font) : measure_(font) {
    for (const std::string_view label : msapprox::kReadoutLabels) Remember(label);
    Remember(msapprox::kReadoutEquals);
    Remember("0");
  }
  double TextWidth(std::string_view text) const override {
    for (const auto& [fixed, width] : fixed_)
      if (fixed == text) return width;
    return measure_.TextWidth(text);
  }
  double LineHeight() const override { return measure_.LineHeight(); }
  double AverageCharWidth() const override { return measure_.AverageCharWidth(); }

 private:
  void Remember(std::string_view text) { fixed_.emplace_back(text, measure_.TextWidth(text)); }
  TWholePixelFontMeasure measure_;
  std::vector<std::pair<std::string_view, double>> fixed_;
};

const TReadoutMeasure& MeasureFor(const QFont& font) {
  static QFont measured;
  static std::optional<TReadoutMeasure> measure;
  if (!measure || measured != font) {
    measure.emplace(font);
    measured = font;
  }
  return *measure;
}

}  // namespace

void TPointReadout::FitSize() {
  layout_ = msapprox::LayOutReadout(MeasureFor(font()), values_, width());
  if (size() != QSize(layout_.Width, layout_.Height)) resize(layout_.Width, layout_.Height);
}

void TPointReadout::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    labels_ = QPixmap();
    FitSize();
  }
}

void TPointReadout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const msapprox::TReadoutLayout& box = layout_;
  // The labels and " = " stay as they are while the pointer moves: drawn once, on white.
  const qreal ratio = devicePixelRatioF();
  const QSize fixedSize(box.ValueLeft - box.LabelLeft, 4 * box.LineHeight);
  if (labels_.size() != fixedSize * ratio || labels_.devicePixelRatio() != ratio) {
    labels_ = QPixmap(fixedSize * ratio);
    labels_.setDevicePixelRatio(ratio);
    labels_.fill(Qt::white);
    QPainter fixed(&labels_);
    fixed.setFont(font());
    fixed.setPen(Qt::black);
    const QString equals = FromUtf8(msapprox::kReadoutEquals);
    for (int i = 0; i < 4; ++i) {
      const int top = i * box.LineHeight;
      fixed.drawText(QRect(0, top, box.LabelWidth, box.LineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, FromUtf8(msapprox::kReadoutLabels[i]));
      fixed.drawText(QRect(box.LabelWidth, top, box.EqualsWidth, box.LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, equals);
    }
  }
  painter.drawPixmap(box.LabelLeft, box.TextTop, labels_);
  painter.setPen(Qt::black);
  for (int i = 0; i < 4; ++i) {
    painter.drawText(QRect(box.ValueLeft, box.LineTop(i), width() - box.ValueLeft - box.LabelLeft,
                           box.LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(values_[i]));
  }
}
