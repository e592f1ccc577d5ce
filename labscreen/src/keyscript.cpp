/*
 * Turns a key script into key codes, one character or one braced name at a time. Plain characters
 * go from UTF-8 to CP866; braces hold a named key, a Ctrl letter or a raw decimal code. The first
 * mistake ends the parse with false and a message, and codes then still holds the keys before it.
 */
#include "labscreen/keyscript.h"

#include "labscreen/cp866.h"
#include "labscreen/keys.h"

namespace labscreen {

namespace {

// A named key's codes onto the end of codes; false when the name is none of them.
bool AppendNamedKey(std::string_view name, std::vector<int>& codes) {
  if (const NamedKey* key = FindNamedKey(KeyNaming::kScript, name)) {
    if (key->extended) codes.push_back(kExtendedKey);
    codes.push_back(key->code);
    return true;
  }
  constexpr std::string_view kCtrlPrefix = "Ctrl+";
  if (name.size() == kCtrlPrefix.size() + 1 && name.substr(0, kCtrlPrefix.size()) == kCtrlPrefix &&
      name.back() >= 'A' && name.back() <= 'Z') {
    codes.push_back(Ctrl(name.back()));
    return true;
  }
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<int>& codes, std::string& error) {
  codes.clear();
  for (std::size_t i = 0; i < script.size();) {
    const char ch = script[i];
    // Line breaks only lay out the script and press nothing; {#13} gives code 13.
    if (ch == '\r' || ch == '\n') {
      ++i;
      continue;
    }
    if (ch == '{') {
      // A doubled brace stands for the character itself.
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
        // Three digits at most keep v within 999, so it cannot overflow before the range check:
        // {#065} gives 65, {#300} is refused.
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
      if (!AppendNamedKey(name, codes)) {
        error = "unknown key name {" + std::string(name) + "}";
        return false;
      }
      continue;
    }
    // DecodeUtf8 moves i past the character, which is why the loop has no step of its own.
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
