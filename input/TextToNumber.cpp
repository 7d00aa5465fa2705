#include "input/TextToNumber.h"

#include <limits>

#include "engine/CheckedArithmetic.h"
#include "engine/FpuEnvironment.h"
#include "input/PowersOfTen.h"

namespace msapprox {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Scaling by 10^p with |p| at or above this gives infinity or zero outright.
constexpr std::int64_t kScaleLimit = 5120;
// The exponent stops growing here: it is already far beyond kScaleLimit, and the count of digits
// after the point that p subtracts is bounded by the text's length, so p keeps its sign and stays
// beyond the limit.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 50;

Extended Scale(Extended number, std::int64_t p) {
  if (p >= kScaleLimit) return number == 0 ? number : std::numeric_limits<Extended>::infinity();
  if (p <= -kScaleLimit) return 0;
  const std::int64_t q = p < 0 ? -p : p;
  const Extended factors[3] = {kPowersOfTen1[q % 32], kPowersOfTen32[(q / 32) % 16],
                               kPowersOfTen512[q / 512]};
  for (const Extended factor : factors) {
    if (factor == 1) continue;
    number = p > 0 ? checked::Mul(number, factor) : checked::Div(number, factor);
  }
  return number;
}

}  // namespace

TRealConversion TextToReal(std::string_view text) {
  FpuEnvironment env;
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == size) return {0, false};

  Extended number = 0;
  auto addDigit = [&number](char c) {
    number = checked::Add(checked::Mul(number, 10), static_cast<Extended>(c - '0'));
  };
  while (i < size && IsDigit(text[i])) addDigit(text[i++]);
  std::int64_t fractionDigits = 0;
  if (i < size && text[i] == '.') {
    ++i;
    for (; i < size && IsDigit(text[i]); ++i, ++fractionDigits) addDigit(text[i]);
  }
  std::int64_t exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == size || !IsDigit(text[i])) return {number, false};
    for (; i < size && IsDigit(text[i]); ++i)
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (i != size) return {number, false};

  Extended value = Scale(number, exponent - fractionDigits);
  if (negative) value = -value;
  return {value, true};
}

TIntConversion TextToInt(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  bool hex = false;
  if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  // Accumulated modulo 2^32; the failure value is these bits read as a signed number.
  std::uint32_t value = 0;
  auto fail = [&value] { return TIntConversion{static_cast<std::int32_t>(value), false}; };
  const std::size_t first = i;
  if (hex) {
    for (; i < size && HexDigit(text[i]) >= 0; ++i) {
      if (value > 0x0FFFFFFFu) return fail();  // a ninth significant digit
      value = (value << 4) | static_cast<std::uint32_t>(HexDigit(text[i]));
    }
    if (i == first || i != size) return fail();
    return {static_cast<std::int32_t>(negative ? 0u - value : value), true};
  }
  for (; i < size && IsDigit(text[i]); ++i) {
    if (value > 214748364u) return fail();  // times ten leaves 32 bits
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (i == first || i != size) return fail();
  // 2147483648 is in range only with a minus sign.
  if (value > (negative ? 0x80000000u : 0x7FFFFFFFu)) return fail();
  return {static_cast<std::int32_t>(negative ? 0u - value : value), true};
}

}  // namespace msapprox
