/*
 * Exports the two plotted curves as a CSV file the user picks. SaveCurvePointsAs asks for a path,
 * then hands WriteSavedFile a callback that streams both curves through one CSV writer, and shows
 * the error text if the write reports failure. A cancelled dialog ends the save silently, before
 * anything is written.
 */
#include "CurvePointsFile.h"

#include <utility>
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "CurveText.h"
#include "SavedFile.h"

namespace {

// The folder of the last saved points, for the next dialog; kept for the program's life only.
QString& LastFolder() {
  static QString folder;
  return folder;
}

std::vector<std::pair<double, double>> Pairs(const QList<QPointF>& points) {
  std::vector<std::pair<double, double>> pairs;
  pairs.reserve(static_cast<std::size_t>(points.size()));
  for (const QPointF& p : points) pairs.emplace_back(p.x(), p.y());
  return pairs;
}

}  // namespace

void WriteCurvePoints(std::ostream& out, const QList<QPointF>& function,
                      const QList<QPointF>& approximation) {
  msapprox::TCsvCurveWriter csv(out);
  // Curve numbers match the chart's: 0 is the function, 1 the approximation.
  csv.Curve(0, Pairs(function));
  csv.Curve(1, Pairs(approximation));
}

std::optional<QString> AskPointsPath(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Сохранить точки"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("Таблица CSV (*.csv)"));
  // Added by Qt when the typed name has no suffix, so "a" becomes "a.csv".
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setDirectory(LastFolder().isEmpty() ? QDir::homePath() : LastFolder());
  dialog.selectFile(QStringLiteral("точки.csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  // Remembered on acceptance, before writing, so even a failed save moves the next dialog here;
  // cancelling keeps the old folder.
  LastFolder() = QFileInfo(path).absolutePath();
  return path;
}

void SaveCurvePointsAs(const QList<QPointF>& function, const QList<QPointF>& approximation,
                       QWidget* parent) {
  const std::optional<QString> path = AskPointsPath(parent);
  if (!path) return;
  QString error;
  const bool written = WriteSavedFile(
      *path, [&](std::ostream& out) { WriteCurvePoints(out, function, approximation); }, error);
  if (!written) ShowSaveFailure(error, parent);
}
