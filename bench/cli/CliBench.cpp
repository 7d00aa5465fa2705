// msapprox-cli's heaviest run (N = 500, m = 2000) as a whole process, its output thrown away:
// the JSON report alone, with the 200,202 points, and the two in turn, whose ratio is the price
// of the points (target: at most 1.3).
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

double RunSeconds(bool withPoints) {
  std::vector<std::string> arguments = {MSAPPROX_CLI_PATH, "--a=-1",          "--b=1",
                                        "--degree=500",    "--segments=2000", "--rule=simpson",
                                        "--json"};
  if (withPoints) arguments.emplace_back("--points");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CliHeaviestJson(benchmark::State& state) {
  const bool withPoints = state.range(0) != 0;
  for (auto _ : state) state.SetIterationTime(RunSeconds(withPoints));
  state.SetLabel(withPoints ? "--json --points" : "--json");
}
BENCHMARK(BM_CliHeaviestJson)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// One iteration: a run with the points, then one without; the counter is the ratio of their sums.
void BM_CliPointsOverNoPoints(benchmark::State& state) {
  double with = 0;
  double without = 0;
  for (auto _ : state) {
    const double a = RunSeconds(true);
    const double b = RunSeconds(false);
    with += a;
    without += b;
    state.SetIterationTime(a + b);
  }
  state.counters["ratio"] = with / without;
}
BENCHMARK(BM_CliPointsOverNoPoints)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(6);

}  // namespace

BENCHMARK_MAIN();
