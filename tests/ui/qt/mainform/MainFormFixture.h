#pragma once

#include <vector>

#include <QApplication>
#include <QTest>

#include "ui/qt/common/ErrorBoxes.h"
#include "ui/qt/mainform/MainFormInit.h"

// The window with its message boxes intercepted: every box it would show is recorded instead,
// and the run's receiver calls are counted on their way to the chart and the error field.
class TRecordingForm : public TMainForm {
 public:
  explicit TRecordingForm(Qt::LayoutDirection readingOrder = Qt::LeftToRight)
      : TMainForm(readingOrder) {
    ShowBox = [this](const TMessageBox& box) { Boxes.push_back(box); };
  }

  void ClearCurve(int curve) override {
    ++Clears;
    TMainForm::ClearCurve(curve);
  }

  // Shows the window and waits until it is the active window, so that focus moves as a user's
  // keys and clicks move it.
  bool ShowActive() {
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    return QTest::qWaitForWindowActive(this);
  }

  std::vector<TMessageBox> Boxes;
  // Every run begins by clearing both curves: Clears / 2 runs have started.
  int Clears = 0;
};
