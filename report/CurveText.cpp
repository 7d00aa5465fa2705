#include "CurveText.h"

#include <cstring>

#include "NumberText.h"

namespace msapprox {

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

void WriteJsonPoints(std::ostream& out, std::span<const std::pair<double, double>> points) {
  TTextBuffer text(out);
  text.Text("[");
  for (std::size_t i = 0; i < points.size(); ++i) {
    text.Text(i == 0 ? "[" : ",[");
    text.Number(points[i].first);
    text.Text(",");
    text.Number(points[i].second);
    text.Text("]");
  }
  text.Text("]");
}

}  // namespace msapprox
