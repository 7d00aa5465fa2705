#include "report/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "report/OutputFilePlatform.h"
#include "report/SystemError.h"
#include "report/TemporaryFile.h"

namespace msapprox {

namespace {

using detail::CloseDescriptor;
using detail::LastError;
using detail::WriteSome;

// An unbuffered stream buffer over a file descriptor that keeps the first write failure. With a
// cancel flag it writes in pieces of at most 1 MiB and looks at the flag before each; when it may
// wait for room (a descriptor that does not block), it waits in short steps that look at it too.
class TDescriptorBuffer : public std::streambuf {
 public:
  void Attach(int descriptor, const TOpenOptions& options) {
    descriptor_ = descriptor;
    cancel_ = options.Cancel;
    waitForRoom_ = !options.Blocking;
  }
  const std::error_code& Failure() const { return failure_; }
  bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    constexpr std::streamsize kPiece = 1 << 20;
    std::streamsize written = 0;
    while (written < size && !failure_) {
      if (Cancelled()) {
        failure_ = std::make_error_code(std::errc::operation_canceled);
        break;
      }
      const std::streamsize piece = cancel_ ? std::min(size - written, kPiece) : size - written;
      const int result = WriteSome(descriptor_, data + written, static_cast<std::size_t>(piece));
      if (result > 0) {
        written += result;
      } else if (result == 0) {  // nothing taken: no progress to wait for
        failure_ = std::make_error_code(std::errc::io_error);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A slow reader: the pipe is full. A reader that leaves ends the wait, and the next write
        // fails with EPIPE.
        if (!waitForRoom_) {
          failure_ = LastError();
        } else if (detail::WaitForRoom(descriptor_, 50) < 0 && errno != EINTR) {
          failure_ = LastError();
        }
      } else if (errno != EINTR) {
        failure_ = LastError();
      }
    }
    return written;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  int descriptor_ = -1;
  const std::atomic<bool>* cancel_ = nullptr;
  bool waitForRoom_ = false;
  std::error_code failure_;
};

// What a path names, once symbolic links are followed.
struct TTarget {
  enum class TKind {
    Replace,   // a regular file, new or existing: written beside it, then renamed over it
    Open,      // a FIFO or a device: opened and written into
    Duplicate  // an open descriptor of this process (/dev/stdout): written into a copy of it
  } Kind = TKind::Replace;
  std::filesystem::path Path;    // the path as given
  std::filesystem::path Folder;  // Replace: the folder and name of the file, symlinks followed
  std::filesystem::path Name;
  bool Exists = false;
  unsigned Mode = 0;    // Replace of an existing file: its permission bits
  int Descriptor = -1;  // Duplicate
};

// Follows symbolic links from `path` to the name they lead to, which need not exist.
std::error_code FollowLinks(std::filesystem::path& path) {
  for (int hops = 0;; ++hops) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_symlink(status)) return {};
    if (hops == 40) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) return error;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
}

// The path that a UTF-8 text names. On Windows a std::string would be read in the ANSI code page
// (a Cyrillic name then fails as "Invalid name", or names another file); the char8_t form is
// read as UTF-8 there, and taken as the bytes it is on POSIX.
std::error_code PathFromUtf8(const std::string& text, std::filesystem::path& path) {
  try {
    path = std::filesystem::path(std::u8string(text.begin(), text.end()));
  } catch (const std::filesystem::filesystem_error& error) {  // no UTF-8 (Windows only)
    return error.code();
  }
  return {};
}

std::error_code Resolve(const std::string& text, TTarget& target) {
  if (const int descriptor = detail::DescriptorNamed(text); descriptor >= 0) {
    target.Kind = TTarget::TKind::Duplicate;
    target.Descriptor = descriptor;
    return {};
  }
  if (const std::error_code error = PathFromUtf8(text, target.Path)) return error;
  const std::filesystem::path& path = target.Path;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error && error != std::errc::no_such_file_or_directory) return error;
  const bool exists = !error && std::filesystem::exists(status);
  if (exists && std::filesystem::is_directory(status))
    return std::make_error_code(std::errc::is_a_directory);
  if (exists && !std::filesystem::is_regular_file(status)) {
    target.Kind = TTarget::TKind::Open;
    return {};
  }

  std::filesystem::path final = path;
  if (const std::error_code links = FollowLinks(final)) return links;
  target.Name = final.filename();
  if (target.Name.empty() || target.Name == "." || target.Name == "..")
    return std::make_error_code(std::errc::is_a_directory);
  target.Folder = final.has_parent_path() ? final.parent_path() : std::filesystem::path(".");
  target.Exists = exists;
  if (exists) return detail::ReplaceableFileMode(final, target.Mode);
  return {};
}

}  // namespace

std::string TWriteFailure::Text() const {
  return "cannot write " + Path + ": " + Code.message();
}

struct TOutputFile::TState {
  std::string Path;                                   // as given, for the messages
  std::unique_ptr<detail::TTemporaryFile> Temporary;  // Replace
  std::filesystem::path Name;                         // Replace: the file's name in its folder
  int Descriptor = -1;                                // Open, Duplicate and standard output
  bool OwnsDescriptor = false;
  TDescriptorBuffer Buffer;
  std::ostream Stream{&Buffer};
};

TOutputFile::TOutputFile(std::unique_ptr<TState> state) : state_(std::move(state)) {}

TOutputFile::~TOutputFile() {
  if (state_->OwnsDescriptor) CloseDescriptor(state_->Descriptor);
  // An uncommitted temporary file goes with its object.
}

std::unique_ptr<TOutputFile> TOutputFile::Open(const std::string& path, std::string& error,
                                               const TOpenOptions& options) {
  TWriteFailure failure;
  auto file = Open(path, failure, options);
  if (!file) error = failure.Text();
  return file;
}

std::unique_ptr<TOutputFile> TOutputFile::Open(const std::string& path, TWriteFailure& error,
                                               const TOpenOptions& options) {
  auto state = std::make_unique<TState>();
  state->Path = path;
  TTarget target;
  if (const std::error_code resolved = Resolve(path, target)) {
    error = {path, resolved};
    return nullptr;
  }
  switch (target.Kind) {
    case TTarget::TKind::Replace: {
      std::error_code failure;
      state->Temporary =
          detail::TTemporaryFile::Create(target.Folder, options.AllowUnnamedTemporary, failure);
      if (!failure && target.Exists) failure = state->Temporary->SetMode(target.Mode);
      if (failure) {
        error = {path, failure};
        return nullptr;
      }
      state->Name = target.Name;
      state->Descriptor = state->Temporary->Descriptor();
      break;
    }
    case TTarget::TKind::Open:
      state->Descriptor = detail::OpenForWriting(target.Path, options.Blocking);
      if (state->Descriptor < 0) {
        const std::error_code code = LastError();
        error = {path, code};
        return nullptr;
      }
      state->OwnsDescriptor = true;
      break;
    case TTarget::TKind::Duplicate:
      state->Descriptor = detail::DuplicateDescriptor(target.Descriptor);
      if (state->Descriptor < 0) {
        const std::error_code code = LastError();
        error = {path, code};
        return nullptr;
      }
      state->OwnsDescriptor = true;
      break;
  }
  state->Buffer.Attach(state->Descriptor, options);
  return std::unique_ptr<TOutputFile>(new TOutputFile(std::move(state)));
}

std::unique_ptr<TOutputFile> TOutputFile::StandardOutput() {
  auto state = std::make_unique<TState>();
  state->Path = "standard output";
  state->Descriptor = 1;
  state->Buffer.Attach(1, {});
  return std::unique_ptr<TOutputFile>(new TOutputFile(std::move(state)));
}

std::ostream& TOutputFile::Stream() {
  return state_->Stream;
}

bool TOutputFile::Commit(std::string& error) {
  TWriteFailure failure;
  if (Commit(failure)) return true;
  error = failure.Text();
  return false;
}

bool TOutputFile::Commit(TWriteFailure& error) {
  TState& state = *state_;
  state.Stream.flush();
  std::error_code failure = state.Buffer.Failure();
  // A cancel after the last write still keeps a replaced file as it was.
  if (!failure && state.Buffer.Cancelled())
    failure = std::make_error_code(std::errc::operation_canceled);
  if (!failure && state.Temporary) failure = state.Temporary->MoveTo(state.Name);
  state.Temporary.reset();
  if (state.OwnsDescriptor) {
    state.OwnsDescriptor = false;
    if (CloseDescriptor(state.Descriptor) != 0 && !failure) failure = LastError();
  }
  if (failure) {
    error = {state.Path, failure};
    return false;
  }
  return true;
}

class TStandardOutput::TBuffer : public std::streambuf {
 public:
  TBuffer() : storage_(1 << 16) { setp(storage_.data(), storage_.data() + storage_.size()); }
  const std::error_code& Failure() const { return failure_; }

 protected:
  int sync() override {
    WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(storage_.data(), storage_.data() + storage_.size());
    return failure_ ? -1 : 0;
  }
  int_type overflow(int_type c) override {
    sync();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (size <= epptr() - pptr()) {
      std::copy(data, data + size, pptr());
      pbump(static_cast<int>(size));
    } else {  // a large piece goes straight out after what is buffered
      sync();
      WriteOut(data, static_cast<std::size_t>(size));
    }
    return size;
  }

 private:
  // After a failure nothing more is written, as the reader has lost part of the report already.
  void WriteOut(const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size && !failure_) {
      const int result = WriteSome(1, data + written, size - written);
      if (result > 0) {
        written += static_cast<std::size_t>(result);
      } else if (result == 0) {  // nothing taken: no progress to wait for
        failure_ = std::make_error_code(std::errc::io_error);
      } else if (errno != EINTR) {
        failure_ = LastError();
      }
    }
  }

  std::vector<char> storage_;
  std::error_code failure_;
};

TStandardOutput::TStandardOutput()
    : buffer_(std::make_unique<TBuffer>()), previous_(std::cout.rdbuf(buffer_.get())) {}

TStandardOutput::~TStandardOutput() {
  std::cout.flush();
  std::cout.rdbuf(previous_);
}

bool TStandardOutput::Flush(std::string& error) {
  std::cout.flush();
  if (!buffer_->Failure()) return true;
  error = TWriteFailure{"standard output", buffer_->Failure()}.Text();
  return false;
}

}  // namespace msapprox
