// The window's keys beyond the controls' own: Enter on the focused Start button, the chart's
// commands from anywhere in the window, and the chart's menu from the keyboard on a control that
// has no menu of its own (display/ChartMenu.h).
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtCharts/QChart>

#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"

namespace {

// Modifiers apart from the keypad's, which only tells where a key lies.
Qt::KeyboardModifiers Modifiers(const QKeyEvent* key) {
  return key->modifiers() & ~Qt::KeypadModifier;
}

// Enter or keypad Enter alone, once per press: a held key repeats, and each repeat would start
// another run the moment the last one returned.
bool IsEnterPress(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         Modifiers(key) == Qt::NoModifier && !key->isAutoRepeat();
}

// Shift+F10 or the Menu key; on X11 the Menu key also arrives as a context menu event.
bool IsMenuRequest(const QEvent* event) {
  if (event->type() == QEvent::ContextMenu)
    return static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->key() == Qt::Key_Menu && Modifiers(key) == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && Modifiers(key) == Qt::ShiftModifier);
}

}  // namespace

void TMainForm::SetUpKeys() {
  // The chart's menu items, keys and all, belong to the window as well, so that their keys work
  // wherever the focus is in it (a menu that is not open takes no keys).
  addActions(Graf->ContextMenu()->actions());
  for (QWidget* control :
       {static_cast<QWidget*>(Start), static_cast<QWidget*>(ChooseMethod->Item(0)),
        static_cast<QWidget*>(ChooseMethod->Item(1))})
    control->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter presses the focused Start button as a Windows button is pressed: at once, on the key's
  // press (Space, Qt's own key for it, presses on the release).
  if (watched == Start && IsEnterPress(event)) {
    Start->click();
    return true;
  }
  // With the pointer over the chart the chart has opened its menu at the pointer already.
  if (IsMenuRequest(event) && !Graf->ContextMenu()->isVisible()) {
    QChart* chart = Graf->chart();
    const QPoint corner = Graf->mapFromScene(chart->mapToScene(chart->plotArea().topLeft()));
    Graf->OpenContextMenu(Graf->viewport()->mapToGlobal(corner));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
