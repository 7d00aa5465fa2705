// The native window's timings, in this process as msapprox.exe runs it: Google Benchmark has no
// MinGW build here, so each figure is timed with QueryPerformanceCounter over repetitions and
// printed as its minimum and median. Built with the Windows build and run under Wine by hand or by
// scripts/bench-windows.sh, never by ctest.
//
// - start_to_painted: the Start click of the heaviest run (Simpson, N = 500, m = 2000: 200,001
//   points on the approximation curve) to the painted chart: StartClick (input check, the engine's
//   run, the hand-over to the chart) and the chart's paint (UpdateWindow), also apart;
// - zoom_step: a zoom into the middle of that chart or back, and its paint;
// - readout_move: a move of the pointer over the plot (one evaluation of P) and the repaint of
//   the readout's box and its rings on the curves;
// - the process's working set after the heaviest runs, and its peak.
//
// Arguments: the repetitions of each figure (default 10).
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "engine/WorkerPool.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/GdiplusSession.h"
#include "ui/win32/mainform/MainFormInit.h"
#include "ui/win32/mainform/RadioGroup.h"
#include "ui/win32/mainform/SpinEdit.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static const double perMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(frequency.QuadPart) / 1000;
  }();
  return double(to.QuadPart - from.QuadPart) / perMs;
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

// Lets the window take what the system posted (activation, the first paints).
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

struct TFigure {
  std::string Name;
  std::vector<double> Times;
};

void Print(const TFigure& figure) {
  std::vector<double> times = figure.Times;
  std::sort(times.begin(), times.end());
  std::printf("%-26s %4zu runs   min %9.3f ms   median %9.3f ms\n", figure.Name.c_str(),
              times.size(), times.front(), times[times.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  TGdiplusSession gdiplus;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  TMainForm::Register(instance);
  TMainForm form(instance);
  MainForm = &form;
  form.Show(SW_SHOWNORMAL);
  Pump();

  SetWindowTextW(form.GetA, L"-1");
  SetWindowTextW(form.GetB, L"1");
  SetWindowTextW(form.GetN->Handle(), L"500");
  SetWindowTextW(form.GetM->Handle(), L"2000");
  SendMessageW(form.ChooseMethod->Item(1), BM_CLICK, 0, 0);
  HWND graf = form.Graf->Handle();

  // The engine alone, into a receiver that keeps nothing: what the window adds is the rest.
  TFigure engine{"  of it the engine alone", {}};
  {
    msapprox::TNullCurveReceiver nowhere;
    // About 4 MB: on the heap.
    auto run =
        std::make_unique<msapprox::TApproximation>([] { return msapprox::kSimpsonRule; }, nowhere);
    run->A = -1;
    run->B = 1;
    run->N = 500;
    run->M = 2000;
    for (int i = 0; i < repetitions; ++i) {
      const LARGE_INTEGER t0 = Now();
      run->BuildGraphs();
      engine.Times.push_back(Milliseconds(t0, Now()));
    }
  }

  TFigure start{"start_to_painted", {}}, click{"  of it StartClick", {}},
      paint{"  of it the paint", {}};
  for (int i = 0; i < repetitions; ++i) {
    const LARGE_INTEGER t0 = Now();
    form.StartClick();
    const LARGE_INTEGER t1 = Now();
    UpdateWindow(graf);
    GdiFlush();
    const LARGE_INTEGER t2 = Now();
    click.Times.push_back(Milliseconds(t0, t1));
    paint.Times.push_back(Milliseconds(t1, t2));
    start.Times.push_back(Milliseconds(t0, t2));
    Pump();
  }
  if (SendMessageW(graf, kGrafPointCount, 1, 0) != 200001) {
    std::fprintf(stderr, "the heaviest run did not reach the chart\n");
    return 1;
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));

  TFigure zoom{"zoom_step", {}};
  const auto range = [graf](int which) {
    return std::bit_cast<double>(SendMessageW(graf, kGrafViewRange, which, 0));
  };
  const double x0 = range(0), x1 = range(1), y0 = range(2), y1 = range(3);
  for (int i = 0; i < 2 * repetitions; ++i) {
    const LARGE_INTEGER t0 = Now();
    if (i % 2 == 0) {
      form.Graf->ZoomTo(x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.2,
                        y0 + (y1 - y0) * 0.9);
    } else {
      form.Graf->ResetZoom();
    }
    UpdateWindow(graf);
    GdiFlush();
    zoom.Times.push_back(Milliseconds(t0, Now()));
  }

  TFigure readout{"readout_move", {}};
  const int left = int(SendMessageW(graf, kGrafPlotEdge, 0, 0));
  const int top = int(SendMessageW(graf, kGrafPlotEdge, 1, 0));
  const int right = int(SendMessageW(graf, kGrafPlotEdge, 2, 0));
  const int bottom = int(SendMessageW(graf, kGrafPlotEdge, 3, 0));
  for (int i = 0; i < 10 * repetitions; ++i) {
    const int x = left + (right - left) * (30 + i % 2) / 100, y = top + (bottom - top) * 6 / 10;
    const LARGE_INTEGER t0 = Now();
    SendMessageW(graf, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    UpdateWindow(graf);
    GdiFlush();
    readout.Times.push_back(Milliseconds(t0, Now()));
  }

  std::printf("cores available %d, engine threads %d\n", msapprox::AvailableCores(),
              msapprox::DefaultThreadCount());
  for (const TFigure* figure : {&start, &click, &engine, &paint, &zoom, &readout}) Print(*figure);
  std::printf("working set after the heaviest runs %.1f MB, peak %.1f MB\n",
              double(memory.WorkingSetSize) / (1 << 20),
              double(memory.PeakWorkingSetSize) / (1 << 20));
  return 0;
}
