#pragma once
// Headless key scripts: UTF-8 text, one key per character, named keys in braces.
#include <string>
#include <string_view>
#include <vector>

namespace labscreen {

// Parses a script into key codes. Returns false and sets error on an unknown name.
bool ParseKeyScript(std::string_view script, std::vector<int>& codes, std::string& error);

}  // namespace labscreen
