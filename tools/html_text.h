#pragma once
// Text for an HTML page the tools write: the characters HTML gives a meaning, as entities.
#include <string>
#include <string_view>

namespace tools {

inline std::string Html(std::string_view s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace tools
