// Messages for the host of the display, and the JSON strings they are written in.
#include "labscreen/host.h"

#include <string>

#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

void NotifyHost(std::string_view utf8_message) {
  auto& rt = TheRuntime();
  if (rt.driver) rt.driver->Notify(std::string(utf8_message));
}

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + '"';
}

}  // namespace labscreen
