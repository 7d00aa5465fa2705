#pragma once

#include <string>

#include <QStringList>
#include <QWidget>

#include "analysis/PointValues.h"

// The chart's pointer readout: a small box of four lines, "x = …", "f(x) = …", "P(x) = …" and
// "f(x) − P(x) = …", each value written as the error field writes its figure (15 significant
// digits, the given decimal separator), a dash for a value that is not there. The box keeps one
// size whatever its values, wide enough for the longest value text, so that it stays in place and
// repaints only itself; mouse events pass through it to the chart beneath.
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

  QString values_[4];
  std::string separator_ = ".";
};
