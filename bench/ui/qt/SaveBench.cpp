// The window's saves into a regular file, offscreen: the heaviest run's points (N = 500,
// m = 2000: 200,102 rows of CSV, some megabytes) and its chart as a PNG picture, from the call to
// the file in place, as the chart's menu items make them after their dialog. A save that
// reaches its file at once must cost what it cost when the window wrote on its own thread.
#include <cstdlib>
#include <ostream>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "display/CurvePointsCsv.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/export/SavedFile.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// One shown window with the heaviest run on its chart.
TMainForm& HeaviestRun() {
  static TMainForm* window = [] {
    auto* form = new TMainForm(Qt::LeftToRight);
    form->ShowBox = [](const TMessageBox&) { std::abort(); };  // the run may not fault
    form->show();
    form->GetA->setText(QStringLiteral("-1"));
    form->GetB->setText(QStringLiteral("1"));
    form->GetN->setText(QStringLiteral("500"));
    form->GetM->setText(QStringLiteral("2000"));
    form->ChooseMethod->Item(1)->setChecked(true);
    form->StartClick();
    QApplication::processEvents();
    return form;
  }();
  return *window;
}

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

void Count(benchmark::State& state, const QString& path) {
  state.counters["bytes"] = double(QFileInfo(path).size());
}

// "Сохранить точки…": both curves as CSV, replacing the file each time.
void BM_SavePoints(benchmark::State& state) {
  TMainForm& form = HeaviestRun();
  const QString path = Folder().filePath(QStringLiteral("points.csv"));
  for (auto _ : state) {
    QString error;
    const bool written = WriteSavedFile(
        path,
        [&form](std::ostream& out) {
          msapprox::WriteCurvePoints(out, form.Graf->Points(0), form.Graf->Points(1));
        },
        error);
    if (!written) state.SkipWithError(error.toStdString().c_str());
  }
  Count(state, path);
}
BENCHMARK(BM_SavePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Сохранить изображение…" as PNG at the chart's size.
void BM_SaveImage(benchmark::State& state) {
  TMainForm& form = HeaviestRun();
  const QString path = Folder().filePath(QStringLiteral("chart.png"));
  for (auto _ : state) {
    QString error;
    if (!SaveChartImage(*form.Graf, path, TImageFormat::Png, error))
      state.SkipWithError(error.toStdString().c_str());
  }
  Count(state, path);
}
BENCHMARK(BM_SaveImage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
