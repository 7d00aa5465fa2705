/*
 * Passes streamed text from the producing thread to a writing thread through a queue under a
 * mutex. The stream buffer gathers bytes into a piece and queues it once full, while the writer
 * sleeps until a piece, the close or a cancel arrives. Close ends the content, and Wait then joins
 * the thread and reports the outcome.
 */
#include "report/BackgroundWriter.h"

#include <utility>

namespace msapprox {

namespace {

constexpr std::size_t kPiece = 1 << 16;

}  // namespace

void TBackgroundWriter::TPieces::HandOver() {
  if (piece_.empty()) return;
  {
    const std::lock_guard lock(owner_.mutex_);
    owner_.pieces_.push_back(std::move(piece_));
  }
  owner_.ready_.notify_one();
  // A moved-from string has unspecified content, so the next piece starts from a fresh one.
  piece_ = std::string();
}

std::streamsize TBackgroundWriter::TPieces::xsputn(const char* data, std::streamsize size) {
  if (piece_.capacity() < kPiece) piece_.reserve(kPiece);
  piece_.append(data, static_cast<std::size_t>(size));
  if (piece_.size() >= kPiece) HandOver();
  return size;
}

TBackgroundWriter::TPieces::int_type TBackgroundWriter::TPieces::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

TBackgroundWriter::TBackgroundWriter(std::string path, std::function<void()> finished)
    : finished_(std::move(finished)) {
  thread_ = std::thread([this, path = std::move(path)] { Write(path); });
}

TBackgroundWriter::~TBackgroundWriter() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void TBackgroundWriter::Close() {
  // The last piece is queued before closed_ is set, since the writer stops when it finds the queue
  // empty after closing.
  buffer_.HandOver();
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_one();
}

void TBackgroundWriter::Cancel() {
  {
    // Locked although cancel_ is atomic: otherwise the notify could fall between the writer's
    // check and its sleep, and be lost.
    const std::lock_guard lock(mutex_);
    cancel_ = true;
  }
  ready_.notify_one();
}

bool TBackgroundWriter::Wait(TWriteFailure& failure) {
  if (thread_.joinable()) thread_.join();
  // The join above makes written_ and failure_ readable here without the mutex.
  if (!written_) failure = failure_;
  return written_;
}

// A failed open or write ends the taking of pieces: those still to come are dropped with this
// object.
void TBackgroundWriter::Write(const std::string& path) {
  const auto file = TOutputFile::Open(path, failure_, {.Blocking = false, .Cancel = &cancel_});
  if (file) {
    std::ostream& out = file->Stream();
    for (;;) {
      std::string piece;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !pieces_.empty() || closed_ || cancel_; });
        if (cancel_ || pieces_.empty()) break;
        piece = std::move(pieces_.front());
        pieces_.pop_front();
      }
      if (!out.write(piece.data(), static_cast<std::streamsize>(piece.size()))) break;
    }
    // Commit names a cancel, as it does a failed write.
    written_ = file->Commit(failure_);
  }
  // Set before the callback, so that Done() already holds inside it.
  done_ = true;
  if (finished_) finished_();
}

}  // namespace msapprox
