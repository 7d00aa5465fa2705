#pragma once

#include <array>
#include <string>

#include <QStringList>
#include <QWidget>

#include "analysis/PointValues.h"
#include "display/ReadoutText.h"

// The chart's pointer readout: the box of display/ReadoutText.h, its four lines "x = …",
// "f(x) = …", "P(x) = …" and "f(x) − P(x) = …" painted as laid out there. It keeps one size
// whatever its values, so that it stays in place and repaints only itself; mouse events pass
// through it to the chart beneath.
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
  void FitSize();

  std::array<std::string, 4> values_;
  std::string separator_ = ".";
  msapprox::TReadoutLayout layout_;
};
