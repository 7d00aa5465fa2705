#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace msapprox {

// A file written in full or not at all: the content goes to a temporary file beside the target,
// which replaces the target only once everything has been written and closed. Until Commit
// succeeds the target is untouched; the temporary file is removed on failure and on destruction.
class TAtomicFile {
 public:
  // Creates the temporary file; fails (with a reason in `error`) when the folder is not writable.
  static std::optional<TAtomicFile> Create(const std::filesystem::path& target, std::string& error);

  TAtomicFile(TAtomicFile&& other) noexcept;
  TAtomicFile& operator=(TAtomicFile&&) = delete;
  ~TAtomicFile();

  // Writes the content and moves it into place.
  bool Commit(const std::string& content, std::string& error);

 private:
  TAtomicFile(std::filesystem::path target, std::filesystem::path temporary, std::ofstream stream);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::ofstream stream_;
  bool pending_ = true;
};

}  // namespace msapprox
