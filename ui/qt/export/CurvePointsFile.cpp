#include "ui/qt/export/CurvePointsFile.h"

#include <utility>
#include <vector>

#include "report/CurveText.h"
#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

namespace {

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
  csv.Curve(0, Pairs(function));
  csv.Curve(1, Pairs(approximation));
}

std::optional<QString> AskPointsPath(QWidget* parent) {
  const std::optional<TSaveTarget> target =
      AskSaveTarget(parent, QStringLiteral("Сохранить точки"),
                    {{QStringLiteral("csv"), QStringLiteral("Таблица CSV (*.csv)")}},
                    QStringLiteral("точки.csv"));
  if (!target) return std::nullopt;
  return target->Path;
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
