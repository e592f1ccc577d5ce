#pragma once
// A text with numbers inside whose pieces are too short to be catalogued alone (" и "): the
// pattern is catalogued whole (TextPiece("... %1 и %2 ..."_cp866)) and %1..%9 are filled in
// after the catalogue has given it in the chosen language.
#include <initializer_list>
#include <string>
#include <string_view>

namespace practicelab {

inline std::string Filled(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t n = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
      out += values.begin()[n];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace practicelab
