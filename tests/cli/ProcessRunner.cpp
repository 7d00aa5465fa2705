#include "tests/cli/ProcessRunner.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace msapprox::test {

namespace {

std::filesystem::path CaptureFile(const char* stream) {
  static std::atomic<int> counter{0};
#ifdef _WIN32
  const unsigned long id = GetCurrentProcessId();
#else
  const long id = static_cast<long>(getpid());
#endif
  return std::filesystem::temp_directory_path() / ("msapprox-cli-test-" + std::to_string(id) + "-" +
                                                   std::to_string(counter++) + "." + stream);
}

std::string ReadAndRemove(const std::filesystem::path& path) {
  std::string content;
  {
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return content;
}

#ifdef _WIN32
// Quotes one argument so that the C runtime's command-line parsing gives it back unchanged.
std::string Quote(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
    return argument;
  std::string quoted = "\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    for (; i < argument.size() && argument[i] == '\\'; ++i) ++backslashes;
    if (i == argument.size()) {
      quoted.append(backslashes * 2, '\\');
      break;
    }
    if (argument[i] == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    quoted += argument[i];
  }
  return quoted + "\"";
}

// Under Wine the build machine's absolute paths are reached through drive Z:.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& out, const std::filesystem::path& err) {
  const std::string application = WindowsPath(program);
  std::string commandLine = Quote(application);
  for (const std::string& argument : arguments) commandLine += " " + Quote(argument);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outFile = CreateFileW(out.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE errFile = CreateFileW(err.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(application.c_str(), commandLine.data(), nullptr, nullptr,
                                      TRUE, 0, nullptr, nullptr, &startup, &process);
  TProcessResult result;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.ExitStatus = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outFile);
  CloseHandle(errFile);
  if (!started) throw std::runtime_error("cannot start " + application);
  return result;
}
#else
TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  TProcessResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
#endif

void SetVariable(const std::string& name, const std::string* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
#else
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
#endif
}

// Sets variables for the child, which inherits this process's environment, and restores them.
class TEnvironmentScope {
 public:
  explicit TEnvironmentScope(const TEnvironment& environment) {
    for (const auto& [name, value] : environment) {
      const char* old = std::getenv(name.c_str());
      saved_.push_back({name, old != nullptr, old ? old : ""});
      SetVariable(name, &value);
    }
  }
  ~TEnvironmentScope() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      SetVariable(it->name, it->present ? &it->value : nullptr);
  }

 private:
  struct TSaved {
    std::string name;
    bool present;
    std::string value;
  };
  std::vector<TSaved> saved_;
};

}  // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const TEnvironment& environment) {
  const std::filesystem::path out = CaptureFile("out");
  const std::filesystem::path err = CaptureFile("err");
  TProcessResult result;
  {
    TEnvironmentScope scope(environment);
    result = Run(program, arguments, out, err);
  }
  result.Out = ReadAndRemove(out);
  result.Err = ReadAndRemove(err);
  return result;
}

}  // namespace msapprox::test
