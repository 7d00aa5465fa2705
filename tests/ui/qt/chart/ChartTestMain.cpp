// The chart and error display tests in one program: the chart on its own and the window as the
// run's display, the pointer readout and the chart's menu. ctest runs it under a decimal-point and
// a decimal-comma locale.
#include <QApplication>

int RunGrafChartTests(int argc, char** argv);
int RunErrorDisplayTests(int argc, char** argv);
int RunDecimationTests(int argc, char** argv);
int RunReadoutTests(int argc, char** argv);
int RunChartMenuTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int failed = 0;
  failed += RunGrafChartTests(argc, argv);
  failed += RunErrorDisplayTests(argc, argv);
  failed += RunDecimationTests(argc, argv);
  failed += RunReadoutTests(argc, argv);
  failed += RunChartMenuTests(argc, argv);
  return failed == 0 ? 0 : 1;
}
