// The POSIX half of RunProcess: posix_spawn with the standard streams opened on the files.
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/cli/ProcessPlatform.h"

extern char** environ;

namespace msapprox::test {

std::string SystemPath(const std::string& path) {
  return path;
}

namespace detail {

long ProcessId() {
  return static_cast<long>(getpid());
}

void SetVariable(const std::string& name, const std::string* value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<char*> argv;
  // The array borrows the strings' own buffers, which outlive the spawn; the program's path
  // doubles as argv[0].
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opens happen in the child, so this process's own stdout and stderr stay as they are.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // An error comes back as the return value, not through errno. The path is used as given, with no
  // PATH search, and environ carries what SetVariable changed.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  TProcessResult result;
  // Without WUNTRACED, waitpid reports only a child that has ended, so one that did not exit was
  // killed: exit(3) gives 3, SIGKILL (9) gives 137.
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace detail
}  // namespace msapprox::test
