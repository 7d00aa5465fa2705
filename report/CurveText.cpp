#include "report/CurveText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/WorkerPool.h"
#include "report/NumberText.h"

namespace msapprox {

namespace {

// A number takes about 100 ns to format, so the 200,001 points of the heaviest run would take some
// 40 ms on one core, half as long as that run's engine on four cores: pieces of at least this
// many points are formatted on threads of their own, at most eight and no more than a run's
// (DefaultThreadCount: MSAPPROX_THREADS, else one fewer than the cores).
constexpr std::size_t kPointsPerThread = 16384;
constexpr int kMostThreads = 8;

int FormattingThreads(std::size_t points) {
  const std::size_t pieces = std::max<std::size_t>(points / kPointsPerThread, 1);
  if (pieces == 1) return 1;
  return static_cast<int>(std::min<std::size_t>(
      {pieces, static_cast<std::size_t>(DefaultThreadCount()), kMostThreads}));
}

// Appends the text of points[begin, end) to `text` through format(text, point index).
template <class TFormat>
void AppendRange(std::string& text, std::size_t begin, std::size_t end, TFormat format) {
  char number[2 * kNumberTextSize + 32];
  for (std::size_t i = begin; i < end; ++i) {
    char* last = format(number, i);
    text.append(number, last);
  }
}

// Writes the text of every point in order: in this thread, or formatted in pieces on the threads
// that the system gives (one piece each) and then written piece by piece.
template <class TFormat>
void WritePoints(TTextBuffer& buffer, std::size_t count, TFormat format) {
  auto inThisThread = [&] {
    char number[2 * kNumberTextSize + 32];
    for (std::size_t i = 0; i < count; ++i) {
      char* last = format(number, i);
      buffer.Text({number, static_cast<std::size_t>(last - number)});
    }
  };
  const int wanted = FormattingThreads(count);
  if (wanted <= 1) return inThisThread();
  TWorkerPool pool(wanted);
  const std::size_t threads = static_cast<std::size_t>(pool.Threads());
  if (threads == 1) return inThisThread();
  std::vector<std::string> pieces(threads);
  pool.Run([&](int worker) {
    const std::size_t k = static_cast<std::size_t>(worker);
    const std::size_t begin = count * k / threads;
    const std::size_t end = count * (k + 1) / threads;
    pieces[k].reserve((end - begin) * 48);
    AppendRange(pieces[k], begin, end, format);
  });
  for (const std::string& text : pieces) buffer.Text(text);
}

char* Append(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

void TTextBuffer::MakeRoom(std::size_t size) {
  if (buffer_.size() - used_ < size) Flush();
}

void TTextBuffer::Text(std::string_view text) {
  if (text.size() > buffer_.size()) {
    Flush();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  MakeRoom(text.size());
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void TTextBuffer::Number(double value) {
  MakeRoom(kNumberTextSize);
  char* begin = buffer_.data() + used_;
  used_ += static_cast<std::size_t>(WriteNumber(begin, value) - begin);
}

void TTextBuffer::Flush() {
  if (used_ == 0) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

TCsvCurveWriter::TCsvCurveWriter(std::ostream& out) : text_(out) {
  text_.Text("curve,x,y\n");
}

void TCsvCurveWriter::Point(int curve, double x, double y) {
  text_.Text(kCsvCurveNames[static_cast<std::size_t>(curve)]);
  text_.Text(",");
  text_.Number(x);
  text_.Text(",");
  text_.Number(y);
  text_.Text("\n");
}

void TCsvCurveWriter::Curve(int curve, std::span<const std::pair<double, double>> points) {
  const std::string_view name = kCsvCurveNames[static_cast<std::size_t>(curve)];
  WritePoints(text_, points.size(), [&](char* out, std::size_t i) {
    out = Append(out, name);
    *out++ = ',';
    out = WriteNumber(out, points[i].first);
    *out++ = ',';
    out = WriteNumber(out, points[i].second);
    *out++ = '\n';
    return out;
  });
}

void WriteJsonPoints(std::ostream& out, std::span<const std::pair<double, double>> points) {
  TTextBuffer text(out);
  text.Text("[");
  WritePoints(text, points.size(), [&](char* out, std::size_t i) {
    out = Append(out, i == 0 ? "[" : ",[");
    out = WriteNumber(out, points[i].first);
    *out++ = ',';
    out = WriteNumber(out, points[i].second);
    *out++ = ']';
    return out;
  });
  text.Text("]");
}

}  // namespace msapprox
