#pragma once

#include <array>
#include <string>

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "analysis/PointValues.h"
#include "display/ReadoutText.h"

// The chart's pointer readout: the box of display/ReadoutText.h, its four lines "x = …",
// "f(x) = …", "P(x) = …" and "f(x) − P(x) = …" painted as laid out there, as wide as they need;
// it repaints only itself, and mouse events pass through it to the chart beneath.
class TPointReadout : public QWidget {
 public:
  explicit TPointReadout(QWidget* parent);

  void SetValues(double x, const msapprox::TPointValues& values, const std::string& separator);
  // The four lines as shown, with their labels.
  QStringList Lines() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Lays the box out for its values, keeping its width where display/ReadoutText.h says.
  void FitSize();

  std::array<std::string, 4> values_;
  msapprox::TReadoutLayout layout_;
  // The labels' column and " = ", as painted.
  QPixmap labels_;
};
