#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string_view>
#include <utility>

namespace msapprox {

// Text written to a stream through a buffer of its own, so that a curve of 200,001 points costs
// one formatting pass and a few large writes instead of a call into the stream per number.
class TTextBuffer {
 public:
  explicit TTextBuffer(std::ostream& out) : out_(out) {}
  ~TTextBuffer() { Flush(); }
  TTextBuffer(const TTextBuffer&) = delete;
  TTextBuffer& operator=(const TTextBuffer&) = delete;

  void Text(std::string_view text);
  // A double as a JSON number (WriteNumber).
  void Number(double value);
  // Hands what is buffered to the stream.
  void Flush();

 private:
  void MakeRoom(std::size_t size);

  std::ostream& out_;
  std::array<char, 1 << 16> buffer_;
  std::size_t used_ = 0;
};

// The curves' names in the CSV file, by curve index as the curve receiver numbers them.
inline constexpr std::array<std::string_view, 2> kCsvCurveNames = {"function", "approximation"};

// Curves as CSV: the header "curve,x,y", then one row a point ("function,0.0,1.0"), the numbers
// as in the JSON report. The rows go out in the order they are given.
class TCsvCurveWriter {
 public:
  explicit TCsvCurveWriter(std::ostream& out);

  // curve: 0 the function curve, 1 the approximation curve.
  void Point(int curve, double x, double y);
  // All points of a curve, in order; a long curve is formatted on several threads.
  void Curve(int curve, std::span<const std::pair<double, double>> points);
  // Hands everything to the stream; also done on destruction.
  void Flush() { text_.Flush(); }

 private:
  TTextBuffer text_;
};

// A curve's points as a JSON array of pairs, "[[x,y],[x,y]]" without blanks, as nlohmann/json's
// compact dump() writes them. A long curve is formatted on several threads.
void WriteJsonPoints(std::ostream& out, std::span<const std::pair<double, double>> points);

}  // namespace msapprox
