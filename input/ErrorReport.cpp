/*
 * Builds the wording of an error report: the message with its closing full stop, and a title
 * derived from the executable's path. The title is made by decoding the file name one UTF-8
 * sequence at a time, lowering what ToLower knows and copying the remaining bytes through.
 * Positions therefore advance by sequence length, not by character count.
 */
#include "input/ErrorReport.h"

#include <cstdint>

namespace msapprox {

namespace {

// Lower case of the capitals of Basic Latin, Latin-1 and Cyrillic (U+0400..U+042F).
char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // U+00D7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at text[i] into c and returns its length. An invalid or cut-off
// sequence gives c = 0 and length 1: that byte is copied as it is.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  if (length == 0 || i + length > text.size()) {
    c = 0;
    return 1;
  }
  // The shift strips the length bits from the lead byte: for D0 81, 0x7F >> 2 leaves 0x10, and the
  // second byte makes it U+0401.
  c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      c = 0;
      return 1;
    }
    c = (c << 6) | (next & 0x3F);
  }
  return length;
}

}  // namespace

std::string WithFullStop(std::string_view text) {
  std::string message(text);
  // Compared as unsigned, so a message ending in a non-ASCII byte gets its full stop even where
  // char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

std::string FaultMessage(FaultKind kind) {
  return WithFullStop(FaultText(kind));
}

std::string ApplicationTitle(std::string_view executablePath) {
  const std::size_t slash = executablePath.find_last_of("/\\");
  std::string_view name =
      slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
  name = name.substr(0, name.find('.'));

  std::string title;
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(name, i, c);
    const char32_t lowered = i == 0 ? c : ToLower(c);
    // Only lowered characters are encoded again; they all lie below U+0800, within AppendUtf8's
    // three-byte limit.
    if (c == 0 || lowered == c) {
      title.append(name.substr(i, length));
    } else {
      AppendUtf8(title, lowered);
    }
    i += length;
  }
  return title;
}

}  // namespace msapprox
