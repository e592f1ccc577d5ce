/*
 * Turns the text behind the gallery into structures: tab-separated tables, key scripts and run
 * traces. Tables and traces share one tab splitter; malformed table rows and key scripts throw
 * std::runtime_error, while trace lines of an unknown kind are passed over. ScriptKey::codes and
 * WalkScreen counts use the same unit, key codes, so KeysBetween can turn a range of codes back
 * into the script text that produced it. Nothing here keeps state between calls.
 */
#include "gallery_walks.h"

#include <labscreen/keyscript.h>

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace gallery {

namespace {

// The result views the caller's characters, so it must not outlive them. Tabs are left alone.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// True only when the number fills the whole field: "" and "12x" both fail.
bool ParseInt(std::string_view s, int& value) {
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size();
}

// Lines of a table file without their line ends, the header and blank lines dropped.
std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::vector<std::string>> rows;
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The exchange has to stand first: it drops the first line even when blank and clears the flag
    // for the rest.
    if (std::exchange(header, false) || line.empty()) continue;
    rows.push_back(SplitTabs(line));
  }
  return rows;
}

}  // namespace

// Empty fields are kept, so "a\t\tb" gives three and an empty line gives one; callers can rely on
// at least one field.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const auto tab = line.find('\t');
    fields.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::string UnescapeTrace(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char next = s[++i];
    int byte = 0;
    // Needs two hex digits after the x: "\x41" becomes the one byte 0x41. Otherwise the x falls
    // through below and stands for itself.
    if (next == 'x' && i + 2 < s.size() &&
        std::from_chars(s.data() + i + 1, s.data() + i + 3, byte, 16).ptr == s.data() + i + 3) {
      out.push_back(static_cast<char>(byte));
      i += 2;
      continue;
    }
    out.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next);
  }
  return out;
}

// Bytes 0xD0 to 0xD3 lead the UTF-8 forms of U+0400 to U+04FF; continuation bytes stay below 0xC0,
// so they cannot match by accident.
bool HasRussian(std::string_view utf8) {
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xD0 && b <= 0xD3) return true;
  }
  return false;
}

std::vector<PageRow> ReadPageTable(const std::string& path) {
  std::vector<PageRow> rows;
  int line = 1;
  for (const auto& f : ReadTable(path)) {
    ++line;
    if (f.size() != 3 || f[0].empty() || f[1].empty() || TrimBlanks(f[2]).empty()) {
      throw std::runtime_error(path + ":" + std::to_string(line) +
                               ": expected lab, procedure and title");
    }
    rows.push_back({f[0], f[1], std::string(TrimBlanks(f[2]))});
  }
  return rows;
}

// The pointer goes into rows and lasts only while that vector is alive and unchanged; null when no
// row matches.
const PageRow* FindPage(const std::vector<PageRow>& rows, std::string_view lab,
                        std::string_view procedure) {
  for (const auto& row : rows)
    if (row.lab == lab && row.procedure == procedure) return &row;
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> ReadWalkTitles(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> titles;
  for (const auto& f : ReadTable(path)) {
    if (f.size() != 2) throw std::runtime_error(path + ": expected walk and title");
    titles.emplace_back(f[0], f[1]);
  }
  return titles;
}

// "biplab-vc3" gives "biplab"; a name without a hyphen is returned whole.
std::string LabOfWalk(std::string_view walk) { return std::string(walk.substr(0, walk.find('-'))); }

std::vector<ScriptKey> SplitKeyScript(std::string_view script) {
  std::vector<ScriptKey> keys;
  for (std::size_t i = 0; i < script.size();) {
    std::size_t end = i + 1;
    if (script[i] == '\r' || script[i] == '\n') {
      i = end;
      continue;
    }
    // Tested before the single brace, or "{{" would be taken for the start of a named key.
    if (script.compare(i, 2, "{{") == 0) {
      end = i + 2;
    } else if (script[i] == '{') {
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::runtime_error("unclosed '{' in key script");
      end = close + 1;
    } else {
      // One UTF-8 character: a lead byte and its continuation bytes.
      while (end < script.size() && (static_cast<unsigned char>(script[end]) & 0xC0) == 0x80) ++end;
    }
    const std::string_view text = script.substr(i, end - i);
    std::vector<int> codes;
    std::string error;
    if (!labscreen::ParseKeyScript(text, codes, error)) throw std::runtime_error(error);
    keys.push_back({std::string(text), static_cast<int>(codes.size())});
    i = end;
  }
  return keys;
}

std::string KeysBetween(const std::vector<ScriptKey>& keys, int first, int last) {
  std::string out;
  int code = 0;
  for (const auto& key : keys) {
    // A key is taken whole if its first code lies in [first, last). With {Up} giving codes 4 and
    // 5, the range 2 to 5 still includes it, while 5 to 6 leaves it out.
    if (code >= first && code < last) out += key.text;
    code += key.codes;
  }
  return out;
}

WalkRun ReadWalkRun(std::istream& trace) {
  WalkRun run;
  std::string page;
  int visit = 0, keys = 0;
  bool drawn = false;
  std::string dump;
  const auto end_screen = [&] {
    // The page name carries over to the next screen, but the dump and the drawn flag belong to
    // this one alone.
    run.screens.push_back({page, drawn, visit, keys, std::exchange(dump, {})});
    drawn = false;
  };
  for (std::string line; std::getline(trace, line);) {
    const auto f = SplitTabs(line);
    if (f.size() < 3) continue;
    const std::string& kind = f[0];
    if (kind == "page") {
      page = UnescapeTrace(f[2]);
      run.pages.push_back(page);
      ++visit;
    } else if (kind == "text" || kind == "console") {
      drawn = true;
    } else if (kind == "dump") {
      dump = f[2];
    } else if (kind == "key") {
      // Closed before the count goes up, so a screen holds the number of codes read before its own
      // wait: 0 for the first.
      end_screen();
      ++keys;
    } else if (kind == "exit") {
      end_screen();
      ParseInt(f[2], run.exit_status);
    }
  }
  return run;
}

}  // namespace gallery
