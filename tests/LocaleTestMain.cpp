// The GoogleTest main of the tests that CTest runs under several locales: the process takes its
// locale from the environment (LC_ALL, LANG) as the window does (Qt sets it at start), so that the
// C library's conversions in the code under test and in the tests themselves run in the locale
// that CTest gives. A locale that LC_ALL names but the C library cannot load ends the tests at
// once: they would otherwise pass under the C locale unseen.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (std::setlocale(LC_ALL, "") == nullptr) {
    const char* named = std::getenv("LC_ALL");
    const char* folder = std::getenv("LOCPATH");
    std::fprintf(stderr, "the locale %s that LC_ALL names cannot be loaded (LOCPATH %s)\n",
                 named ? named : "(none)", folder ? folder : "not set");
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
