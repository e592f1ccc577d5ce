// The texts outside the labs' pages: the labs' titles (their windows, desktop entries and
// browser pages: CMakeLists.txt's LAB_TITLE_*, with the window's hint), the desktop entries'
// comments, and the browser pages' own words. A page's words are its text runs and its title,
// aria-label and placeholder attributes that hold Russian (web/lang.js finds them there by
// the same rule: blanks in a row as one blank); a script's are the literals it passes to tr(),
// and any other Russian in a script is refused unless listed as not for the reader. A text
// comes once, under the context it is first found in.
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gallery_walks.h"
#include "labscreen/cp866.h"
#include "pot_sources.h"
#include "source_dirs.h"

namespace pot {

namespace {

std::string Read(const std::string& relative) {
  const std::filesystem::path path = labtest::SourceDir() + "/" + relative;
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("pot_web: no " + relative);
  return labtest::ReadFile(path);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Blanks and line breaks in a row as one blank, none at the ends.
std::string Words(const std::string& s) {
  std::string out;
  bool blank = false;
  for (const char c : s) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// HTML's character references as the browser reads them (the few a page of ours may hold).
std::string DecodeHtml(const std::string& s, const std::string& file) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const auto end = s.find(';', i);
    if (end == std::string::npos || end - i > 10)
      throw std::runtime_error("pot_web: " + file + ": a bare & (write &amp;)");
    const std::string name = s.substr(i + 1, end - i - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name == "nbsp")
      labscreen::AppendUtf8(out, 0xA0);
    else if (name.size() > 1 && name[0] == '#' && name[1] == 'x')
      labscreen::AppendUtf8(out, static_cast<char32_t>(std::stoul(name.substr(2), nullptr, 16)));
    else if (name.size() > 1 && name[0] == '#')
      labscreen::AppendUtf8(out, static_cast<char32_t>(std::stoul(name.substr(1))));
    else
      throw std::runtime_error("pot_web: " + file + ": unknown reference &" + name + ";");
    i = end;
  }
  return out;
}

// The Russian texts of an HTML page: its text runs and the attributes a reader meets.
std::vector<std::string> HtmlTexts(const std::string& file) {
  const std::string html = Read(file);
  static const std::set<std::string> kRead = {"title", "aria-label", "placeholder"};
  static const std::regex kAttribute(R"re(([\w-]+)\s*=\s*("([^"]*)"|'([^']*)'))re");
  std::vector<std::string> texts;
  auto take = [&](const std::string& raw) {
    const std::string text = Words(DecodeHtml(raw, file));
    if (gallery::HasRussian(text)) texts.push_back(text);
  };
  std::size_t at = 0;
  while (at < html.size()) {
    const auto open = html.find('<', at);
    take(html.substr(at, open == std::string::npos ? std::string::npos : open - at));
    if (open == std::string::npos) break;
    if (html.compare(open, 4, "<!--") == 0) {
      const auto end = html.find("-->", open);
      if (end == std::string::npos) throw std::runtime_error("pot_web: " + file + ": open comment");
      at = end + 3;
      continue;
    }
    const auto close = html.find('>', open);
    if (close == std::string::npos) throw std::runtime_error("pot_web: " + file + ": open tag");
    const std::string tag = html.substr(open + 1, close - open - 1);
    for (std::sregex_iterator m(tag.begin(), tag.end(), kAttribute), none; m != none; ++m) {
      if (kRead.count((*m)[1].str())) take((*m)[3].matched ? (*m)[3].str() : (*m)[4].str());
    }
    at = close + 1;
    // A script's or style's contents are not the page's text.
    for (const char* raw : {"script", "style"}) {
      const std::string name(raw);
      if (tag.compare(0, name.size(), name) == 0 &&
          (tag.size() == name.size() || IsBlank(tag[name.size()]))) {
        const auto end = html.find("</" + name, at);
        at = end == std::string::npos ? html.size() : end;
      }
    }
  }
  return texts;
}

// Russian in a script that is not for the reader, so not passed to tr(): each with its reason.
const std::set<std::string> kNotForTheReader = {
    // lab.js: the characters of CP866, which the lab can show.
    "\"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп\"",
    "\"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\\u00a0\"",
    // lang.js: the switch names the other language in that language.
    "\"Русский\"",
    "\"Эта страница на русском языке\"",
    // journal.js: the CSV file's header, that of the journal file the program writes.
    "\"Дата и время\"",
    "\"Имя\"",
    "\"Задание\"",
    "\"Вопросов\"",
    "\"Правильно\"",
    "\"Время (с)\"",
    // page-text.js: the letters of the font's measure, and a pattern of lower-case letters.
    "\"ЖЖЖЖЖЖЖЖЖЖ\"",
    "/^[a-zа-яё(]/.test(line))",
};

// Names the first Russian text of a script outside its tr() calls (blanked in `rest`) and
// outside comments that is not one of kNotForTheReader: the catalogue would miss it.
void CheckAllMarked(const std::string& rest, const std::string& file) {
  std::istringstream lines(rest);
  for (std::string line; std::getline(lines, line);) {
    const auto code = line.find_first_not_of(" \t");
    if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
    const auto comment = line.find(" // ");
    if (comment != std::string::npos) line.erase(comment);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (!gallery::HasRussian(line.substr(i, 1))) continue;
      // The literal around it, quotes included; else the word it stands in.
      const auto open = line.find_last_of("\"'`", i);
      const auto close = open == std::string::npos ? open : line.find(line[open], i);
      std::string literal;
      if (close != std::string::npos) {
        literal = line.substr(open, close - open + 1);
      } else {
        const auto from = line.find_last_of(' ', i), to = line.find(' ', i);
        literal = line.substr(from == std::string::npos ? 0 : from + 1,
                              to == std::string::npos ? std::string::npos : to - from - 1);
      }
      if (!kNotForTheReader.count(literal))
        throw std::runtime_error("pot_web: " + file + ": Russian not passed to tr(): " + literal);
      i = close != std::string::npos ? close : line.size();
    }
  }
}

// The literals a script passes to tr("..." + "..."): JavaScript's string escapes read. Every
// other Russian text of the script must be one of kNotForTheReader.
std::vector<std::string> ScriptTexts(const std::string& file) {
  const std::string js = Read(file);
  std::string rest = js;
  std::vector<std::string> texts;
  auto identifier = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '.';
  };
  auto skip_blanks = [&](std::size_t i) {
    while (i < js.size() && IsBlank(js[i])) ++i;
    return i;
  };
  for (std::size_t at = js.find("tr("); at != std::string::npos; at = js.find("tr(", at + 3)) {
    if (at > 0 && identifier(js[at - 1])) continue;
    std::size_t i = skip_blanks(at + 3);
    std::string text;
    bool literal = false;
    while (i < js.size() && js[i] == '"') {
      literal = true;
      for (++i; i < js.size() && js[i] != '"'; ++i) {
        if (js[i] == '\n') throw std::runtime_error("pot_web: " + file + ": open string");
        if (js[i] != '\\') {
          text += js[i];
          continue;
        }
        const char c = js[++i];
        if (c == 'n')
          text += '\n';
        else if (c == 't')
          text += '\t';
        else if (c == 'u' && i + 4 < js.size()) {
          labscreen::AppendUtf8(
              text, static_cast<char32_t>(std::stoul(js.substr(i + 1, 4), nullptr, 16)));
          i += 4;
        } else
          text += c;
      }
      i = skip_blanks(i + 1);
      if (i < js.size() && js[i] == '+') i = skip_blanks(i + 1);
    }
    if (literal && gallery::HasRussian(text)) texts.push_back(Words(text));
    for (std::size_t k = at; k < i; ++k)
      if (rest[k] != '\n') rest[k] = ' ';
  }
  CheckAllMarked(rest, file);
  return texts;
}

// The labs' titles, as the top CMakeLists.txt sets them.
std::vector<std::string> LabTitles() {
  const std::string cmake = Read("CMakeLists.txt");
  std::vector<std::string> titles;
  for (const char* lab : {"muxlab", "biplab", "faultlab", "practicelab"}) {
    const std::regex line("\nset\\(LAB_TITLE_" + std::string(lab) + " \"([^\"]*)\"\\)");
    std::smatch m;
    if (!std::regex_search(cmake, m, line))
      throw std::runtime_error(std::string("pot_web: no LAB_TITLE_") + lab);
    titles.push_back(m[1].str());
  }
  return titles;
}

// The hint the window's title ends with (labscreen's SDL window).
std::string WindowHint() {
  const std::string source = Read("labscreen/src/sdl_driver.cpp");
  std::smatch m;
  if (!std::regex_search(source, m, std::regex("kSkipHint = \"([^\"]*)\"")))
    throw std::runtime_error("pot_web: no kSkipHint in sdl_driver.cpp");
  return m[1].str();
}

// The Russian values of a desktop entry's keys (the name is the lab's title).
std::vector<std::string> DesktopTexts(const std::string& lab) {
  const std::string entry = Read("install/" + lab + ".desktop.in");
  std::vector<std::string> texts;
  static const std::regex kRussianKey(R"((GenericName|Comment)\[ru\]=([^\n]*))");
  for (std::sregex_iterator m(entry.begin(), entry.end(), kRussianKey), none; m != none; ++m)
    texts.push_back((*m)[2].str());
  return texts;
}

}  // namespace

std::vector<SourceText> WebTexts() {
  std::vector<SourceText> out;
  auto add = [&](const std::string& context, const std::string& text, const std::string& where) {
    for (SourceText& s : out) {
      if (s.text == text) {  // under its first context, with this place too
        out.push_back({s.context, text, where});
        return;
      }
    }
    out.push_back({context, text, where});
  };
  for (const std::string& title : LabTitles()) {
    add("title", title, "window");
    add("title", title, "desktop");
  }
  add("title", WindowHint(), "window");
  for (const char* lab : {"muxlab", "biplab", "faultlab", "practicelab"})
    for (const std::string& text : DesktopTexts(lab)) add("desktop", text, "desktop");
  const std::pair<const char*, const char*> kFiles[] = {
      {"web:index", "web/site/index.html"},
      {"web", "web/site/muxlab.html"},
      {"web", "web/site/biplab.html"},
      {"web", "web/site/faultlab.html"},
      {"web", "web/site/practicelab.html"},
      {"web", "web/site/lab.js"},
      {"web", "web/site/page-text.js"},
      {"web:results", "web/site/results.html"},
      {"web:results", "web/site/results.js"},
      {"web:results", "web/site/journal.js"},
      {"web", "web/site/lang.js"},
      {"web", "web/site/site.js"},
  };
  for (const auto& [context, file] : kFiles) {
    const std::string name(file);
    const bool html = name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
    for (const std::string& text : html ? HtmlTexts(name) : ScriptTexts(name))
      add(context, text, "web");
  }
  // Every page and script of the site is read above.
  std::set<std::string> read;
  for (const auto& [context, file] : kFiles) read.insert(std::filesystem::path(file).filename());
  for (const auto& e : std::filesystem::directory_iterator(labtest::SourceDir() + "/web/site")) {
    const std::string name = e.path().filename();
    const std::string ext = e.path().extension();
    if ((ext == ".html" || ext == ".js") && !read.count(name) && name != "sw.js")
      throw std::runtime_error("pot_web: web/site/" + name + " is not read for its texts");
  }
  return out;
}

}  // namespace pot
