// The window under long use: the real window of the program, in this process with the program's
// own process settings, driven for a given time by a user who does anything at random
// (SoakDriver.h), on Qt's offscreen platform or on the X server of DISPLAY. It samples the
// resident size every 10 s and fails when, after the warm-up, a sample lies more than the growth
// limit above the largest sample of the warm-up, or when the window did not answer for longer
// than the stall limit outside a run of the Start command. A crash ends it as a failure too. At
// the end it makes the heaviest run with the details window open and prints its resident size.
//
//   window_soak --seconds 3600 --samples rss.csv
//
// runs for an hour (a warm-up of five minutes) and writes the samples as CSV; the test command
// runs it for 60 s with a warm-up of 40 s.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "tests/soak/SoakDriver.h"
#include "tests/soak/SoakWatch.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/common/ProcessSettings.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

struct TOptions {
  double Seconds = 60;
  std::optional<double> WarmUp;
  double GrowthLimit = 20;
  double StallLimit = 2;
  double SamplePeriod = 10;
  bool CheckMemory = true;
  unsigned Seed = 1;
  std::string SamplesPath;
};

// The offscreen platform's notes on what it cannot do to a window say nothing about the window.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths:")) ||
      // Random code points ask for fonts of every script; the offscreen fonts have none for some.
      message.contains(QLatin1String("OpenType support missing")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}

// The heaviest run there is (N = 500, m = 2000, Simpson on [-1, 1]) with the details window open,
// whose figures are computed for it, then the details closed; the resident size after the run.
double AfterHeaviestRun(TMainForm& form) {
  form.GetA->setText(QStringLiteral("-1"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QStringLiteral("500"));
  form.GetM->setText(QStringLiteral("2000"));
  form.ChooseMethod->Item(1)->setChecked(true);
  form.ShowDetails();
  QTest::mouseClick(form.Start, Qt::LeftButton);
  QTest::qWait(200);
  const double resident = TSoakWatch::RssMegabytes();
  if (QWidget* details = form.DetailsWindow()) details->close();
  return resident;
}

bool WriteSamples(const std::string& path, const std::vector<TSoakWatch::TSample>& samples) {
  std::ofstream out(path);
  out << "seconds,rss_mb,in_use_mb,actions,runs\n";
  for (const TSoakWatch::TSample& s : samples)
    out << s.Seconds << ',' << s.RssMegabytes << ',' << s.InUseMegabytes << ',' << s.Actions << ','
        << s.Runs << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  CLI::App app{"Drives the window at random for a while, watching its memory and its answers."};
  app.add_option("--seconds", options.Seconds, "How long to drive the window")
      ->check(CLI::PositiveNumber);
  app.add_option("--warm-up", options.WarmUp,
                 "Seconds whose samples set the baseline (default: 300, at most half the time)");
  app.add_option("--growth-limit", options.GrowthLimit, "MB a later sample may lie above it");
  app.add_option("--stall-limit", options.StallLimit, "Seconds the window may not answer");
  app.add_option("--sample-period", options.SamplePeriod, "Seconds between samples")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.Seed, "Seed of the random user");
  app.add_option("--samples", options.SamplesPath, "CSV file for the samples");
  app.add_flag("!--no-memory-check", options.CheckMemory,
               "Leave out the memory verdict (a sanitizer's shadow memory grows by design)");
  CLI11_PARSE(app, argc, argv);
  const double warmUp = options.WarmUp.value_or(std::min(300.0, options.Seconds / 2));

  UseWindowProcessSettings();
  qInstallMessageHandler(QuietMessages);
  QApplication application(argc, argv);
  UseWindowCacheLimits();
  TMainForm form;
  MainForm = &form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "soak: the window was not shown\n");
    return 1;
  }

  TSoakWatch watch(options.StallLimit, std::max(60.0, 10 * options.StallLimit));
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, &beat, [&watch] { watch.Beat(); });
  beat.start(50);
  int result = 0;
  {
    TSoakDriver driver(form, watch, options.Seed);
    watch.AddSample(0, 0);
    double nextSample = options.SamplePeriod;
    while (watch.Seconds() < options.Seconds) {
      driver.Act();
      if (watch.Seconds() >= nextSample) {
        watch.AddSample(driver.Actions(), driver.Runs());
        nextSample += options.SamplePeriod;
        // Written as they come, so that a run stopped early leaves its curve.
        if (!options.SamplesPath.empty()) WriteSamples(options.SamplesPath, watch.Samples());
      }
    }
    watch.AddSample(driver.Actions(), driver.Runs());
    std::printf(
        "soak: %.0f s, seed %u: %ld actions, %ld runs, %ld message boxes, %ld saves (%ld of "
        "them into the FIFO whose reader left, %ld of those refused before writing), %ld save "
        "failures shown, %ld sweeps cancelled, %ld degree windows closed during a sweep\n",
        watch.Seconds(), options.Seed, driver.Actions(), driver.Runs(), driver.Boxes(),
        driver.Saves(), driver.PipeSaves(), driver.UnreadPipeSaves(), driver.FailedSaves(),
        driver.SweepsCancelled(), driver.ClosedDuringSweep());
  }

  std::printf("soak: resident size after the heaviest run with the details window open: %.1f MB\n",
              AfterHeaviestRun(form));

  const std::vector<TSoakWatch::TSample>& samples = watch.Samples();
  double baseline = 0, later = 0, largest = 0;
  for (const TSoakWatch::TSample& s : samples) {
    (s.Seconds <= warmUp ? baseline : later) =
        std::max(s.Seconds <= warmUp ? baseline : later, s.RssMegabytes);
    largest = std::max(largest, s.RssMegabytes);
  }
  const double growth = later - baseline;
  std::printf(
      "soak: resident size first %.1f MB, largest in the warm-up of %.0f s %.1f MB, last %.1f "
      "MB, largest %.1f MB; growth after the warm-up %.1f MB (limit %.0f MB)\n",
      samples.front().RssMegabytes, warmUp, baseline, samples.back().RssMegabytes, largest,
      std::max(growth, 0.0), options.GrowthLimit);
  std::printf("soak: longest wait for the window outside a run %.2f s, stalls over %.1f s: %d\n",
              watch.LongestGapSeconds(), options.StallLimit, watch.Stalls());
  if (!options.SamplesPath.empty() && !WriteSamples(options.SamplesPath, samples)) {
    std::fprintf(stderr, "soak: cannot write %s\n", options.SamplesPath.c_str());
    result = 1;
  }
  if (options.CheckMemory && growth > options.GrowthLimit) {
    std::fprintf(stderr, "soak: FAILED: the resident size grew by %.1f MB after the warm-up\n",
                 growth);
    result = 1;
  }
  if (watch.Stalls() > 0) {
    std::fprintf(stderr, "soak: FAILED: the window stopped answering %d times\n", watch.Stalls());
    result = 1;
  }
  MainForm = nullptr;
  return result;
}
