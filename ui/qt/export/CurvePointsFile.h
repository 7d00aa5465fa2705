#pragma once

#include <optional>
#include <ostream>

#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

// "Сохранить точки…": both curves of the chart as CSV, in the format of msapprox-cli --csv (the
// header "curve,x,y", then a row a point, "function,x,y" for the function curve and
// "approximation,x,y" for the approximation curve, numbers that read back as the same doubles),
// every point the chart keeps, written through the careful writer.

void WriteCurvePoints(std::ostream& out, const QList<QPointF>& function,
                      const QList<QPointF>& approximation);

// The save dialog of the windows (SaveDialog.h), "Сохранить точки" with the type "Таблица CSV
// (*.csv)"; a name typed without an extension gets ".csv". Nothing when the dialog is cancelled.
std::optional<QString> AskPointsPath(QWidget* parent);

// The whole command: the dialog, then the file; a failure is shown in a message box with its
// reason.
void SaveCurvePointsAs(const QList<QPointF>& function, const QList<QPointF>& approximation,
                       QWidget* parent);
