#include "labscreen/keyscript.h"

#include <map>

#include "labscreen/cp866.h"

namespace labscreen {

namespace {

// Named keys; extended keys are 0 followed by their scan code.
const std::map<std::string, std::vector<int>, std::less<>>& NamedKeys() {
  static const auto* keys = [] {
    auto* m = new std::map<std::string, std::vector<int>, std::less<>>{
        {"Enter", {13}},    {"Esc", {27}},     {"Space", {32}},   {"Bksp", {8}},
        {"Tab", {9}},       {"Up", {0, 72}},   {"Down", {0, 80}}, {"Left", {0, 75}},
        {"Right", {0, 77}}, {"Home", {0, 71}}, {"End", {0, 79}},  {"PgUp", {0, 73}},
        {"PgDn", {0, 81}},  {"Ins", {0, 82}},  {"Del", {0, 83}},  {"F11", {0, 133}},
        {"F12", {0, 134}},
    };
    for (int i = 1; i <= 10; ++i) (*m)["F" + std::to_string(i)] = {0, 58 + i};
    for (char c = 'A'; c <= 'Z'; ++c) (*m)[std::string("Ctrl+") + c] = {c - 'A' + 1};
    return m;
  }();
  return *keys;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<int>& codes, std::string& error) {
  codes.clear();
  for (std::size_t i = 0; i < script.size();) {
    const char ch = script[i];
    if (ch == '\r' || ch == '\n') {
      ++i;
      continue;
    }
    if (ch == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        codes.push_back('{');
        i += 2;
        continue;
      }
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) {
        error = "unclosed '{' in key script";
        return false;
      }
      const std::string_view name = script.substr(i + 1, close - i - 1);
      i = close + 1;
      if (!name.empty() && name[0] == '#') {
        // Decimal digits only: no sign, no blanks.
        const std::string_view digits = name.substr(1);
        int v = 0;
        bool ok = !digits.empty() && digits.size() <= 3;
        for (std::size_t k = 0; ok && k < digits.size(); ++k) {
          ok = digits[k] >= '0' && digits[k] <= '9';
          v = v * 10 + (digits[k] - '0');
        }
        if (!ok || v > 255) {
          error = "bad raw key code {" + std::string(name) + "} (0 to 255)";
          return false;
        }
        codes.push_back(v);
        continue;
      }
      const auto it = NamedKeys().find(name);
      if (it == NamedKeys().end()) {
        error = "unknown key name {" + std::string(name) + "}";
        return false;
      }
      codes.insert(codes.end(), it->second.begin(), it->second.end());
      continue;
    }
    const int b = UnicodeToCp866(detail::DecodeUtf8(script, i));
    if (b < 0) {
      error = "character outside CP866 in key script";
      return false;
    }
    codes.push_back(b);
  }
  return true;
}

}  // namespace labscreen
