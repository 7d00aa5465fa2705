// The Windows half of RunProcess: CreateProcessW with the standard streams on the files. The
// command line goes over in UTF-16, so that the program gets the arguments' letters whatever
// the ANSI code page holds (bytes that are no UTF-8 arrive as U+FFFD).
#include <stdexcept>

#include <windows.h>

#include "tests/cli/ProcessPlatform.h"

namespace msapprox::test {

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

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

}  // namespace

// Under Wine the build machine's absolute paths are reached through drive Z:.
std::string SystemPath(const std::string& path) {
  std::string system = path;
  if (!system.empty() && system[0] == '/') system = "Z:" + system;
  for (char& c : system)
    if (c == '/') c = '\\';
  return system;
}

namespace detail {

long ProcessId() {
  return static_cast<long>(GetCurrentProcessId());
}

void SetVariable(const std::string& name, const std::string* value) {
  SetEnvironmentVariableW(Wide(name).c_str(), value ? Wide(*value).c_str() : nullptr);
}

TProcessResult Run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& out, const std::filesystem::path& err) {
  const std::string application = SystemPath(program);
  std::string commandLine = Quote(application);
  for (const std::string& argument : arguments) commandLine += " " + Quote(argument);
  std::wstring wideCommandLine = Wide(commandLine);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outFile = CreateFileW(out.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE errFile = CreateFileW(err.c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(Wide(application).c_str(), wideCommandLine.data(), nullptr,
                                      nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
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

}  // namespace detail
}  // namespace msapprox::test
