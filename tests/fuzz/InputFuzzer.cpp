// libFuzzer target: the input texts' conversions and the input check, each against a plain
// transcription of the rules that the window's fields are read by, under a caller's x87 mode
// that the fuzzer picks (rounding, precision, unmasked exceptions), which every call must leave
// as it found it.
//
// Input: byte 0 picks the caller's x87 control word, byte 1 the rule selection, the rest holds
// the texts of a, b, the degree and the segment count, separated by '\n'.
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "input/TextToNumber.h"

namespace {

using msapprox::Extended;

[[noreturn]] void Mismatch(const char* what, std::string_view text) {
  std::fprintf(stderr, "mismatch in %s for the text \"%.*s\" (%zu bytes)\n", what,
               static_cast<int>(text.size() < 200 ? text.size() : 200), text.data(), text.size());
  std::abort();
}

bool SameBits(Extended x, Extended y) {
  return std::memcmp(&x, &y, 10) == 0;
}

// --- The rules, transcribed plainly. They run in the default mode (masked, nearest, 64 bits). ---

struct TRealResult {
  bool Overflow = false;
  Extended Value = 0;
  bool Ok = false;
};

// 10^k rounded to nearest: glibc's strtold is correctly rounded.
Extended PowerOfTen(std::int64_t k) {
  return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
}

TRealResult ReferenceReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;  // 1. blanks, the space only
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';  // 2.
  TRealResult result;
  if (i == text.size()) return result;  // 3. nothing after the sign: fails with 0
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  Extended number = 0;
  auto accumulate = [&](char digit) {  // number * 10 + digit, in extended
    number = number * 10 + (digit - '0');
    if (std::isinf(number)) result.Overflow = true;
    return !result.Overflow;
  };
  for (; isDigit(i); ++i)  // 4.
    if (!accumulate(text[i])) return result;
  std::int64_t after = 0;
  if (i < text.size() && text[i] == '.') {  // 5.
    for (++i; isDigit(i); ++i, ++after)
      if (!accumulate(text[i])) return result;
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {  // 6.
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (!isDigit(i)) {
      result.Value = number;
      return result;
    }
    // Saturated far beyond 5120 plus any count of digits after the point this input can hold.
    for (; isDigit(i); ++i)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1e15);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) {  // 7.
    result.Value = number;
    return result;
  }
  const std::int64_t p = exponent - after;
  const std::int64_t q = p < 0 ? -p : p;
  if (q >= 5120) {
    number = number == 0 || p < 0 ? 0 : std::numeric_limits<Extended>::infinity();
  } else {
    for (const std::int64_t k : {q % 32, 32 * ((q / 32) % 16), 512 * (q / 512)}) {
      if (k == 0) continue;
      number = p > 0 ? number * PowerOfTen(k) : number / PowerOfTen(k);
      if (std::isinf(number)) {
        result.Overflow = true;
        return result;
      }
    }
  }
  result.Value = negative ? -number : number;
  result.Ok = true;
  return result;
}

struct TIntResult {
  std::int32_t Value = 0;
  bool Ok = false;
  bool TooLarge =
      false;  // a decimal number beyond 32 bits: the value need only be < 0 or > 214748364
};

TIntResult ReferenceInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  auto hexDigit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  TIntResult result;
  std::int64_t value = 0;
  std::size_t first = 0;
  const bool hex = at(i) == '$' || at(i) == 'x' || at(i) == 'X' ||
                   (at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X'));
  if (hex) {
    i += at(i) == '0' ? 2 : 1;
    first = i;
    int significant = 0;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
      if (value != 0 || text[i] != '0') ++significant;
      if (significant > 8) break;  // a ninth significant digit fails here
      value = value * 16 + hexDigit(text[i]);
    }
    result.Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (i == first || i != text.size()) return result;
    result.Value = static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(value)
                                                      : static_cast<std::uint32_t>(value));
    result.Ok = true;
    return result;
  }
  first = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) {
      result.TooLarge = true;
      return result;
    }
  }
  result.Value = static_cast<std::int32_t>(value);
  if (i == first || i != text.size()) return result;
  const std::int64_t signedValue = negative ? -value : value;
  if (signedValue > INT32_MAX) {
    result.TooLarge = true;
    return result;
  }
  result.Value = static_cast<std::int32_t>(signedValue);
  result.Ok = true;
  return result;
}

// --- The caller's mode. ---

std::uint16_t X87Control() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}
std::uint16_t X87Status() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

// Masks: all but one of six, or none unmasked; rounding and precision from the byte's bits.
std::uint16_t CallersControl(std::uint8_t pick) {
  std::uint16_t masks = 0x3F;
  if (pick % 8 < 6) masks &= ~(1u << (pick % 8));
  const std::uint16_t precision = (pick >> 3) & 3;  // 0: 24 bits, 2: 53 bits, 3: 64 bits
  const std::uint16_t rounding = (pick >> 5) & 3;
  return static_cast<std::uint16_t>(0x0040 | masks | precision << 8 | rounding << 10);
}

// Runs `call` under the caller's control word with clear flags, and checks that the control word
// is as it was and no flag was raised.
template <class TCall>
void InCallersMode(std::uint16_t control, std::string_view text, TCall call) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  call();
  const std::uint16_t after = X87Control();
  const std::uint16_t status = X87Status();
  std::fesetenv(&saved);
  if (after != control) Mismatch("the caller's x87 control word", text);
  if ((status & 0x3F) != 0) Mismatch("the caller's x87 status flags", text);
}

void CheckReal(std::string_view text, std::uint16_t control) {
  const TRealResult expected = ReferenceReal(text);
  std::optional<msapprox::TRealConversion> got;
  bool overflow = false;
  InCallersMode(control, text, [&] {
    try {
      got = msapprox::TextToReal(text);
    } catch (const msapprox::FloatingPointFault& fault) {
      overflow = fault.Kind() == msapprox::FaultKind::Overflow;
      if (!overflow) Mismatch("TextToReal's fault kind", text);
    }
  });
  if (overflow != expected.Overflow) Mismatch("TextToReal's overflow", text);
  if (overflow) return;
  if (got->Ok != expected.Ok) Mismatch("TextToReal's success flag", text);
  if (!SameBits(got->Value, expected.Value)) Mismatch("TextToReal's value", text);
}

void CheckInt(std::string_view text, std::uint16_t control) {
  const TIntResult expected = ReferenceInt(text);
  msapprox::TIntConversion got{};
  InCallersMode(control, text, [&] { got = msapprox::TextToInt(text); });
  if (got.Ok != expected.Ok) Mismatch("TextToInt's success flag", text);
  if (expected.TooLarge ? !(got.Value < 0 || got.Value > 214748364) : got.Value != expected.Value)
    Mismatch("TextToInt's value", text);
}

void CheckTheCheck(const msapprox::TInputTexts& texts, std::string_view whole,
                   std::uint16_t control) {
  // The check's steps on the reference conversions.
  constexpr Extended kOldA = 111, kOldB = 222;
  constexpr std::int32_t kOldN = 333, kOldM = 444;
  Extended a = kOldA, b = kOldB;
  std::int32_t n = kOldN, m = kOldM;
  bool fault = false, valid = false;
  if (!texts.GetA.empty() && !texts.GetB.empty()) {
    const TRealResult ra = ReferenceReal(texts.GetA);
    fault = ra.Overflow;
    if (!fault) {
      a = ra.Value;
      const TRealResult rb = ReferenceReal(texts.GetB);
      fault = rb.Overflow;
      if (!fault) {
        b = rb.Value;
        valid = ra.Ok && rb.Ok && b >= a;
      }
    }
  }
  if (!fault) {
    n = ReferenceInt(texts.GetN).Value;
    m = ReferenceInt(texts.GetM).Value;
  }
  using enum msapprox::TCheckVerdict;
  const msapprox::TCheckVerdict verdict = !valid ? InputError
                                          : (n >= 1 && n <= 500 && m >= 1 && m <= 2000 &&
                                             (texts.ItemIndex == 0 || texts.ItemIndex == 1))
                                              ? Run
                                              : Refused;

  msapprox::TNullCurveReceiver display;
  msapprox::TApproximation state([] { return 0; }, display);
  state.A = kOldA;
  state.B = kOldB;
  state.N = kOldN;
  state.M = kOldM;
  int boxes = 0;
  bool gotFault = false;
  msapprox::TCheckVerdict gotVerdict = Run;
  InCallersMode(control, whole, [&] {
    try {
      gotVerdict = msapprox::CheckInput(texts, state, [&] { ++boxes; }).Verdict;
    } catch (const msapprox::FloatingPointFault&) {
      gotFault = true;
    }
  });
  if (gotFault != fault) Mismatch("the check's fault", whole);
  if (!SameBits(state.A, a) || !SameBits(state.B, b)) Mismatch("the check's A and B", whole);
  if (fault) {
    if (boxes != 0 || state.N != kOldN || state.M != kOldM)
      Mismatch("the check after a fault", whole);
    return;
  }
  if (gotVerdict != verdict) Mismatch("the check's verdict", whole);
  if (boxes != (valid ? 0 : 1)) Mismatch("the check's input-error box", whole);
  // The stored degree and segment count are the conversions' values, whatever they are.
  if (state.N != msapprox::TextToInt(texts.GetN).Value ||
      state.M != msapprox::TextToInt(texts.GetM).Value)
    Mismatch("the check's N and M", whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint16_t control = CallersControl(data[0]);
  msapprox::TInputTexts texts;
  texts.ItemIndex = data[1] % 4 - 1;
  const std::string_view whole(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string* fields[] = {&texts.GetA, &texts.GetB, &texts.GetN, &texts.GetM};
  std::size_t start = 0;
  for (std::string* field : fields) {
    if (start > whole.size()) break;
    const std::size_t end = std::min(whole.find('\n', start), whole.size());
    field->assign(whole.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string* field : fields) {
    CheckReal(*field, control);
    CheckInt(*field, control);
  }
  CheckTheCheck(texts, whole, control);
  return 0;
}
