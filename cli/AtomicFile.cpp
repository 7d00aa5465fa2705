/*
 * Replaces a file in two steps: Create opens a temporary file under a random name next to the
 * target, and Commit writes the content, closes the file and renames it over the target. The flag
 * pending_ says whether an object still has a temporary file to remove; moving hands that duty on,
 * and a failed Commit or the destructor carries it out through Discard.
 */
#include "AtomicFile.h"

#include <random>
#include <system_error>

namespace msapprox {

std::optional<TAtomicFile> TAtomicFile::Create(const std::filesystem::path& target,
                                               std::string& error) {
  std::error_code code;
  if (std::filesystem::is_directory(target, code)) {
    error = "cannot write " + target.string() + ": it is a folder";
    return std::nullopt;
  }
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(random() % 1000000);
    // A name already taken is skipped, since opening it with trunc would empty another file.
    if (std::filesystem::exists(temporary, code)) continue;
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    if (!stream) break;
    return TAtomicFile(target, std::move(temporary), std::move(stream));
  }
  error = "cannot write " + target.string();
  return std::nullopt;
}

TAtomicFile::TAtomicFile(std::filesystem::path target, std::filesystem::path temporary,
                         std::ofstream stream)
    : target_(std::move(target)), temporary_(std::move(temporary)), stream_(std::move(stream)) {}

TAtomicFile::TAtomicFile(TAtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      stream_(std::move(other.stream_)),
      pending_(other.pending_) {
  // The moved-from object is destroyed too; with its flag left set, its destructor would still try
  // to remove a temporary file.
  other.pending_ = false;
}

TAtomicFile::~TAtomicFile() {
  Discard();
}

void TAtomicFile::Discard() {
  if (!pending_) return;
  pending_ = false;
  stream_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool TAtomicFile::Commit(const std::string& content, std::string& error) {
  stream_.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so the stream's state is tested only afterwards: a full disk may
  // first show up here.
  stream_.close();
  if (!stream_) {
    error = "cannot write " + target_.string();
    Discard();
    return false;
  }
  std::error_code code;
  std::filesystem::rename(temporary_, target_, code);
  if (code) {
    error = "cannot write " + target_.string() + ": " + code.message();
    Discard();
    return false;
  }
  pending_ = false;
  return true;
}

}  // namespace msapprox
