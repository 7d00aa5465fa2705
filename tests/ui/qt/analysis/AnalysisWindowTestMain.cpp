// The tests of both analysis windows in one program.
#include <QApplication>

int RunDetailsWindowTests(int argc, char** argv);
int RunDegreeWindowTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int failed = 0;
  failed += RunDetailsWindowTests(argc, argv);
  failed += RunDegreeWindowTests(argc, argv);
  return failed == 0 ? 0 : 1;
}
