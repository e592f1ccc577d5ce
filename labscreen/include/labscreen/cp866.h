#pragma once
// CP866 text. Sources are UTF-8; "текст"_cp866 converts a literal at compile time,
// so a page reads like the Russian it draws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace labscreen {

namespace detail {

// Unicode code points of the bytes 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD on a bad sequence.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

template <std::size_t N>
struct FixedUtf8 {
  char text[N]{};
  constexpr FixedUtf8(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

constexpr std::size_t CountCodePoints(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    DecodeUtf8(s, i);
    ++n;
  }
  return n;
}

}  // namespace detail

// CP866 byte of a code point; -1 when the code page has none.
constexpr int UnicodeToCp866(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t k = 0; k < detail::kCp866High.size(); ++k)
    if (detail::kCp866High[k] == cp) return static_cast<int>(0x80 + k);
  return -1;
}

constexpr char32_t Cp866ToUnicode(unsigned char b) {
  return b < 0x80 ? char32_t{b} : detail::kCp866High[b - 0x80];
}

// The character the screen's font draws for a byte. The control bytes draw as on a PC text
// screen (0x10 and 0x11, which the font lacks, as '?', 0x00 as a blank), 0x7F as a house.
constexpr char32_t Cp866GlyphToUnicode(unsigned char b) {
  constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                 0x003F, 0x003F, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  if (b < 0x20) return kLow[b];
  return b == 0x7F ? char32_t{0x2302} : Cp866ToUnicode(b);
}

// Runtime conversions (console output, SDL text input, trace files).
std::string Utf8ToCp866(std::string_view utf8);  // unknown characters become '?'
std::string Cp866ToUtf8(std::string_view cp866);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);
// Text as the screen shows it, for everything that leaves the program (traces, the clipboard,
// the browser's text layer, faqtool's listings): no control byte reaches a terminal raw.
std::string Cp866ToShownUtf8(std::string_view cp866);

namespace detail {

template <FixedUtf8 S>
consteval auto ConvertLiteral() {
  constexpr std::size_t n = CountCodePoints(S.view());
  std::array<char, n + 1> out{};
  std::string_view s = S.view();
  std::size_t i = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const int b = UnicodeToCp866(DecodeUtf8(s, i));
    if (b < 0) throw "character outside CP866";  // compile-time error
    out[k] = static_cast<char>(b);
  }
  return out;
}

template <FixedUtf8 S>
inline constexpr auto kCp866Literal = ConvertLiteral<S>();

}  // namespace detail

namespace literals {

// "Содержание"_cp866: a string_view of static CP866 bytes.
template <detail::FixedUtf8 S>
constexpr std::string_view operator""_cp866() {
  return {detail::kCp866Literal<S>.data(), detail::kCp866Literal<S>.size() - 1};
}

}  // namespace literals

}  // namespace labscreen
