/*
 * Converts between CP866 bytes and UTF-8, one character at a time by way of Unicode code points.
 * Both directions from CP866 share one encoder and differ only in the mapping they ask for each
 * byte.
 */
#include "labscreen/cp866.h"

namespace labscreen {

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // DecodeUtf8 moves i past the character it reads; the loop has no step of its own.
    const int b = UnicodeToCp866(detail::DecodeUtf8(utf8, i));
    // A character without a CP866 code still takes one byte, as a question mark.
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // The lead byte carries the high bits, each following byte six more: U+0416 becomes D0 96.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp866ToShownUtf8(std::string_view cp866) {
  std::string out;
  for (const char ch : cp866) AppendUtf8(out, Cp866GlyphToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (const char ch : cp866) AppendUtf8(out, Cp866ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace labscreen
