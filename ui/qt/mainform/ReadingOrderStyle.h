#pragma once

#include <QProxyStyle>

// Qt reads a plain text in the direction of its own letters, whatever the widget's layout
// direction, so a Russian caption stays left to right in a right-to-left window. This style reads
// the texts that the style draws (labels, the group's caption, the options' and the button's
// captions) in the layout direction of the widget they are painted on; where that is right to
// left, neutral characters at a text's ends go to its left ("a=" reads "=a"). Alignment and
// positions are the callers' and stay as they are.
//
// Line edits draw their text themselves and read it in the direction of its content; Qt offers
// no setting for it.
class TReadingOrderStyle : public QProxyStyle {
 public:
  // Over a new instance of the application's style.
  TReadingOrderStyle();

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
