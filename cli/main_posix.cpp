// The POSIX entry of msapprox-cli: the arguments are taken as the bytes the caller gave.
#include "cli/CliMain.h"

int main(int argc, char** argv) {
  return msapprox::CliMain(argc, argv);
}
