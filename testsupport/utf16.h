#pragma once
// A UTF-8 text as an editor saves it in UTF-16: little or big endian, with or without
// the byte-order mark.
#include <labscreen/cp866.h>

#include <string>

namespace labtest {

inline std::string Utf16(const std::string& utf8, bool big_endian, bool bom = true) {
  std::string out;
  const auto unit = [&](char32_t u) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  };
  if (bom) unit(0xFEFF);
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = labscreen::detail::DecodeUtf8(utf8, i);
    if (cp < 0x10000) {
      unit(cp);
    } else {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace labtest
