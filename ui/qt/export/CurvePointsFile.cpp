/*
 * Asks for a CSV path and streams both curves into that file; a cancelled dialog ends the command
 * before anything is written.
 */
#include "ui/qt/export/CurvePointsFile.h"

#include <string_view>

#include "display/CurvePointsCsv.h"
#include "ui/qt/export/SaveDialog.h"
#include "ui/qt/export/SavedFile.h"

std::optional<QString> AskPointsPath(QWidget* parent) {
  // A string_view need not end in a null character, so its length is passed along.
  const auto text = [](std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  };
  const std::optional<TSaveTarget> target =
      AskSaveTarget(parent, text(msapprox::kPointsDialogCaption),
                    {{text(msapprox::kPointsFileSuffix), text(msapprox::kPointsFileFilter)}},
                    text(msapprox::kDefaultPointsName));
  // Only one type is offered, so Type is 0 and can be dropped.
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
  // After a save the user stopped, error is empty and no box appears.
  if (!written) ShowSaveFailure(error, parent);
}
