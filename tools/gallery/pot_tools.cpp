// The teachers' tools' texts, read from their sources as xgettext reads them: every
// Say("...") (its string literals joined) and the three forms of every Say.Counted(n, ...),
// under the tool's name; then the gallery's captions from its tables (the walks' and pages'
// titles that have Russian in them). The labs' names are their window titles' (context
// "title").
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "pot_sources.h"
#include "source_dirs.h"

namespace pot {

namespace {

bool IdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Skips blanks, line ends and comments from `i`.
void SkipSpace(std::string_view s, std::size_t& i) {
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r') {
      ++i;
    } else if (s.substr(i, 2) == "//") {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.substr(i, 2) == "/*") {
      const std::size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else {
      return;
    }
  }
}

// The string literals standing at `i`, joined and unescaped; false when none stands there.
bool ReadLiterals(std::string_view s, std::size_t& i, std::string& text) {
  text.clear();
  bool any = false;
  for (SkipSpace(s, i); i < s.size() && s[i] == '"'; SkipSpace(s, i)) {
    any = true;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] != '\\' || i + 1 >= s.size()) {
        text += s[i];
        continue;
      }
      const char c = s[++i];
      text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    ++i;
  }
  return any;
}

// The texts of one source file.
void ReadSource(const std::string& tool, const std::string& path, std::vector<SourceText>& out) {
  const std::string source = labtest::ReadFile(path);
  const std::string_view s = source;
  for (std::size_t at = s.find("Say"); at != std::string_view::npos; at = s.find("Say", at + 3)) {
    if (at > 0 && (IdentifierChar(s[at - 1]) || s[at - 1] == '"')) continue;
    if (at >= 6 && s.substr(at - 6, 6) == "Words ") continue;  // the tool's own Words Say("tool")
    std::size_t i = at + 3;
    const bool counted = s.substr(i, 9) == ".Counted(";
    if (!counted && s.substr(i, 1) != "(") continue;
    i += counted ? 9 : 1;
    std::string text;
    if (!counted) {
      if (ReadLiterals(s, i, text)) out.push_back({tool, text, tool});
      continue;
    }
    // Say.Counted(n, "one", "few", "many"): past the number, then the three forms.
    int depth = 0;
    while (i < s.size() && !(depth == 0 && s[i] == ',')) {
      depth += s[i] == '(' ? 1 : s[i] == ')' ? -1 : 0;
      ++i;
    }
    for (int form = 0; form < 3 && i < s.size() && s[i] == ','; ++form) {
      ++i;
      if (!ReadLiterals(s, i, text)) break;
      out.push_back({tool, text, tool});
      SkipSpace(s, i);
    }
  }
}

// Letters beyond ASCII: a title to translate.
bool HasLetters(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The cells of a column of a table of tab-separated values, its heading row left out.
std::vector<std::string> Column(const std::string& path, std::size_t column) {
  std::vector<std::string> cells;
  std::istringstream in(labtest::ReadFile(path));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string cell;
    for (std::size_t k = 0; std::getline(row, cell, '\t'); ++k)
      if (k == column && HasLetters(cell)) cells.push_back(cell);
  }
  return cells;
}

}  // namespace

std::vector<SourceText> ToolTexts() {
  const std::string root = labtest::SourceDir();
  std::vector<SourceText> texts;
  const std::pair<const char*, const char*> sources[] = {
      {"faqtool", "tools/faqtool/main.cpp"},
      {"faqtool", "tools/faqtool/faqtool.cpp"},
      {"practicekey", "tools/practicekey/main.cpp"},
      {"practicekey", "tools/practicekey/key_sheet.cpp"},
      {"gallery", "tools/gallery/gallery_main.cpp"},
  };
  for (const auto& [tool, path] : sources) ReadSource(tool, root + "/" + path, texts);
  for (const std::string& title : Column(root + "/walks/walks.tsv", 1))
    texts.push_back({"gallery", title, "gallery"});
  for (const std::string& title : Column(root + "/walks/pages.tsv", 2))
    texts.push_back({"gallery", title, "gallery"});
  return texts;
}

}  // namespace pot
