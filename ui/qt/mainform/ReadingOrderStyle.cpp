/*
 * Makes the style's texts read in the layout direction of the widget being painted, by replacing
 * the direction flag before the base class draws.
 */
#include "ui/qt/mainform/ReadingOrderStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

TReadingOrderStyle::TReadingOrderStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void TReadingOrderStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                      const QPalette& palette, bool enabled, const QString& text,
                                      QPalette::ColorRole textRole) const {
  if (const auto* widget = dynamic_cast<const QWidget*>(painter->device())) {
    flags &= ~(Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
    flags |= widget->isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
  }
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}
