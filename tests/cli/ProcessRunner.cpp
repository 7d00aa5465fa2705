/*
 * Runs a program to its end and returns its exit status with everything it wrote. The output
 * travels through two temporary files: the platform half has the child write them, and they are
 * read and deleted once it has ended. Extra variables are set in this process itself for the
 * length of the run, so runs that overlap in one process share them.
 */
#include "tests/cli/ProcessRunner.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/cli/ProcessPlatform.h"

namespace msapprox::test {

namespace {

std::filesystem::path CaptureFile(const char* stream) {
  // The process id keeps test processes running side by side apart, the counter the calls within
  // one.
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("msapprox-cli-test-" + std::to_string(detail::ProcessId()) + "-" +
          std::to_string(counter++) + "." + stream);
}

std::string ReadAndRemove(const std::filesystem::path& path) {
  std::string content;
  {
    // The inner block closes the stream before the removal, which Windows can refuse for an open
    // file.
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return content;
}

// Sets variables for the child, which inherits this process's environment, and restores them.
class TEnvironmentScope {
 public:
  explicit TEnvironmentScope(const TEnvironment& environment) {
    for (const auto& [name, value] : environment) {
      const char* old = std::getenv(name.c_str());
      saved_.push_back({name, old != nullptr, old ? old : ""});
      detail::SetVariable(name, &value);
    }
  }
  ~TEnvironmentScope() {
    // Undone backwards so that a name given twice ends at its first saved state: for A=1, A=2 with
    // A unset before, A goes back to 1 and is then removed.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      detail::SetVariable(it->name, it->present ? &it->value : nullptr);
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
    result = detail::Run(program, arguments, out, err);
  }
  result.Out = ReadAndRemove(out);
  result.Err = ReadAndRemove(err);
  return result;
}

}  // namespace msapprox::test
