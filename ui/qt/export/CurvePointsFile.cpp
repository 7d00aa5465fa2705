#include "ui/qt/export/CurvePointsFile.h"

#include "display/CurvePointsCsv.h"
#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

std::optional<QString> AskPointsPath(QWidget* parent) {
  const std::optional<TSaveTarget> target =
      AskSaveTarget(parent, QStringLiteral("Сохранить точки"),
                    {{QStringLiteral("csv"), QStringLiteral("Таблица CSV (*.csv)")}},
                    QStringLiteral("точки.csv"));
  if (!target) return std::nullopt;
  return target->Path;
}

void SaveCurvePointsAs(const std::vector<msapprox::TPlotPoint>& function,
                       const std::vector<msapprox::TPlotPoint>& approximation, QWidget* parent) {
  const std::optional<QString> path = AskPointsPath(parent);
  if (!path) return;
  QString error;
  const bool written = WriteSavedFile(
      *path, [&](std::ostream& out) { msapprox::WriteCurvePoints(out, function, approximation); },
      error);
  if (!written) ShowSaveFailure(error, parent);
}
