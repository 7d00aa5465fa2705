#include "input/HexFloat.h"

#include <cstdint>
#include <cstring>

namespace msapprox {

std::string HexFloat(Extended x) {
  // The x87 format in memory: a 64-bit significand with an explicit integer bit, then 15 bits of
  // biased exponent and the sign bit.
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &x, sizeof x);
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  const bool negative = (signAndExponent & 0x8000u) != 0;
  const int biasedExponent = signAndExponent & 0x7FFF;

  std::string text = negative ? "-" : "";
  if (biasedExponent == 0x7FFF) return text + ((significand << 1) == 0 ? "inf" : "nan");
  if (biasedExponent == 0 && significand == 0) return text + "0x0p+0";

  static constexpr char kHex[] = "0123456789abcdef";
  text += "0x";
  text += kHex[significand >> 60];
  std::uint64_t rest = significand & ((std::uint64_t{1} << 60) - 1);
  if (rest != 0) {
    text += '.';
    for (int shift = 56; rest != 0; shift -= 4) {
      text += kHex[(rest >> shift) & 0xF];
      rest &= (std::uint64_t{1} << shift) - 1;
    }
  }
  // value = significand * 2^(biased - 16383 - 63) = (significand / 2^60) * 2^(biased - 16386);
  // subnormals use the smallest normal exponent, biased 1.
  const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16386;
  text += 'p';
  text += exponent < 0 ? '-' : '+';
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

}  // namespace msapprox
