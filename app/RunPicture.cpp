/*
 * Makes one run without a window and writes its chart to a file. The output file is opened before
 * the run and committed only after the chart has been drawn from the curves the run's receiver
 * kept. QApplication must exist by then, since the fonts and the chart need it.
 */
#include "app/RunPicture.h"

#include <algorithm>
#include <iostream>

#include "command/StartCommand.h"
#include "report/OutputFile.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/common/Fonts.h"

namespace {

void Report(std::string_view message) {
  std::cerr << "msapprox: " << message << "\n";
}

}  // namespace

double DefaultPictureScale(QSize size) {
  // The tighter side decides: 1390 x 519 gives min(2, 1) = 1, and 200 x 200 gives about 0.29,
  // raised to 0.6.
  const double fit = std::min(double(size.width()) / kWindowChartSize.width(),
                              double(size.height()) / kWindowChartSize.height());
  return std::max(fit, kSmallestPictureScale);
}

int SaveRunPicture(const TPictureRequest& request) {
  std::string error;
  const auto file = msapprox::TOutputFile::Open(request.Path, error);
  if (!file) {
    Report(error);
    return 2;
  }
  const msapprox::TStartOutcome outcome = msapprox::RunStartCommand(request.Texts);
  if (outcome.RunStarted) {
    // The chart as the window shows it: in the window's font, with what the run handed out.
    InstallFontSubstitutions();
    TGrafChart chart;
    chart.setFont(WindowFont());
    for (int curve = 0; curve < 2; ++curve) {
      chart.ClearCurve(curve);
      for (const auto& [x, y] : outcome.Receiver.Curve(curve)) chart.AddCurvePoint(curve, x, y);
    }
    chart.Flush();
    const QByteArray bytes =
        ChartFileBytes(chart, request.Format, request.Size,
                       request.Scale.value_or(DefaultPictureScale(request.Size)));
    file->Stream().write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
    // A failed commit returns 2 at once, so it takes precedence over the run's own status and
    // message.
    if (!file->Commit(error)) {
      Report(error);
      return 2;
    }
  }
  if (outcome.Status != msapprox::TRunStatus::Ok) Report(outcome.Message);
  return msapprox::ExitStatus(outcome.Status);
}
