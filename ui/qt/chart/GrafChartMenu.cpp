// The chart's menu: its items and their states, and its opening by a right click or from the
// keyboard. The chart takes no focus, so the Menu key and Shift+F10 reach whichever widget has
// it; an application-wide event filter takes them there when the pointer is over the chart.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QRubberBand>

#include "display/ChartMenu.h"
#include "ui/qt/chart/DisplayAdapters.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/export/CurvePointsFile.h"

void TGrafChart::CreateMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("GrafMenu"));
  for (const msapprox::TChartMenuEntry& entry : msapprox::kChartMenu) {
    if (entry.SeparatorBefore) menu_->addSeparator();
    QAction* action = menu_->addAction(FromUtf8(entry.Text));
    action->setShortcut(QKeySequence::fromString(FromUtf8(msapprox::ShortcutText(entry.Shortcut)),
                                                 QKeySequence::PortableText));
    switch (entry.Item) {
      case msapprox::TChartMenuItem::ShowAll:
        connect(action, &QAction::triggered, this, &TGrafChart::ResetZoom);
        break;
      case msapprox::TChartMenuItem::CopyImage:
        connect(action, &QAction::triggered, this, [this] { CopyChartImage(*this); });
        break;
      case msapprox::TChartMenuItem::SaveImage:
        connect(action, &QAction::triggered, this, [this] { SaveChartImageAs(*this, window()); });
        break;
      case msapprox::TChartMenuItem::SavePoints:
        connect(action, &QAction::triggered, this, &TGrafChart::SavePointsAs);
        break;
      case msapprox::TChartMenuItem::Details:
        connect(action, &QAction::triggered, this, &TGrafChart::DetailsRequested);
        break;
      case msapprox::TChartMenuItem::DegreeChart:
        connect(action, &QAction::triggered, this, &TGrafChart::DegreeChartRequested);
        break;
    }
    menuActions_.append(action);
  }
  UpdateMenuStates();
  QCoreApplication::instance()->installEventFilter(this);
}

void TGrafChart::UpdateMenuStates() {
  if (!menu_) return;
  for (std::size_t i = 0; i < msapprox::kChartMenu.size(); ++i) {
    menuActions_[qsizetype(i)]->setEnabled(
        msapprox::ChartMenuItemEnabled(msapprox::kChartMenu[i].Item, plot_.IsZoomed(), HasRun()));
  }
}

void TGrafChart::OpenContextMenu(QPoint globalPosition) {
  // A right click during a drag ends the drag: its release goes to the menu.
  CancelDrag();
  HideReadout();
  menu_->popup(globalPosition);
}

void TGrafChart::CancelDrag() {
  if (!dragging_) return;
  dragging_ = false;
  rubberBand_->hide();
}

void TGrafChart::contextMenuEvent(QContextMenuEvent* event) {
  OpenContextMenu(event->globalPos());
  event->accept();
}

bool TGrafChart::eventFilter(QObject* watched, QEvent* event) {
  if (IsKeyboardMenuRequest(watched, event)) {
    OpenContextMenu(QCursor::pos());
    return true;
  }
  return QChartView::eventFilter(watched, event);
}

// On X11 the Menu key arrives twice, as a context menu event and as a key press, both for the
// focus widget; while the menu is open, the second goes to the menu and is left to it.
bool TGrafChart::IsKeyboardMenuRequest(QObject* watched, QEvent* event) const {
  bool request = false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      request = (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
      break;
    }
    case QEvent::ContextMenu:
      request =
          static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
      break;
    default:
      return false;
  }
  if (!request || !isVisible() || menu_->isVisible()) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (!widget || widget->window() != window()) return false;
  return rect().contains(mapFromGlobal(QCursor::pos()));
}

void TGrafChart::SavePointsAs() {
  SaveCurvePointsAs(Points(0), Points(1), window());
}
