#pragma once
// Messages from a program to what hosts it: the web page around the browser edition
// (a "labscreen-message" event on its document). Other displays ignore them.
#include <string>
#include <string_view>

namespace labscreen {

// utf8_message: one line of UTF-8 text (the programs send JSON).
void NotifyHost(std::string_view utf8_message);

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace labscreen
