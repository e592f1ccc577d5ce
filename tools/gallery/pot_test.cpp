// The catalogue's template po/labs.pot holds every text the walks draw or write that has Russian
// letters in it: msgctxt the page the text belongs to (none for texts before the first page),
// msgid the Russian text, in the order the walks first show them; muxlab's questions and answers
// (from its question file, on its question page) are not in it. The template is made from the
// walks' runs, then from the sources of the texts no walk draws (pot_sources.h); `scripts/make-pot`
// writes it anew (LABS_WRITE_POT=1 here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "labscreen/cp866.h"
#include "pot_sources.h"
#include "walk_run.h"

namespace {

std::string PoString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The texts of the walks' question file (questions, themes, answers): the questions of an
// edition are its question file, not its catalogue.
std::vector<std::string> QuestionFileTexts() {
  std::vector<std::string> texts;
  std::istringstream in(
      labscreen::Cp866ToUtf8(labtest::ReadFile(gallery::WalkFolder("muxlab") + "/FAQ.RES")));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';' || line == "$End") continue;
    if (line[0] == '$') line.erase(0, 1);
    const auto colon = line.find(':');
    if (colon != std::string::npos && colon <= 2 && line.find_first_not_of("0123456789") == colon)
      line.erase(0, colon + 1);
    if (line.size() >= 4) texts.push_back(line);
  }
  return texts;
}

bool FromQuestionFile(const std::string& text, const std::vector<std::string>& file_texts) {
  for (const std::string& t : file_texts)
    if (text.find(t) != std::string::npos) return true;
  return false;
}

struct Entry {
  std::string page, text;
  std::set<std::string> labs;
};

// The sources' pieces (TextPiece) and forms ("Было предложено %s вопросов,": the catalogue
// translates the form, the program fills in its values).
struct Joined {
  std::vector<std::string> pieces;              // longest first
  std::vector<std::vector<std::string>> forms;  // each form's fixed parts around its %s marks
};

bool FromJoined(const std::string& text, const Joined& joined, int depth);

// A value filled into a form: a number, a name or a mark (no Russian letters), or itself a
// piece or a filled form ("(от 1 до 8)" in "Введите номер варианта %s").
bool IsValue(const std::string& value, const Joined& joined, int depth) {
  return !gallery::HasRussian(value) || FromJoined(value, joined, depth + 1);
}

bool FillsFrom(const std::string& text, std::size_t at, const std::vector<std::string>& parts,
               std::size_t part, const Joined& joined, int depth) {
  if (part == parts.size()) return false;
  if (part + 1 == parts.size()) {  // the last part ends the text
    if (text.size() < at + parts[part].size() ||
        text.compare(text.size() - parts[part].size(), std::string::npos, parts[part]) != 0)
      return false;
    return IsValue(text.substr(at, text.size() - parts[part].size() - at), joined, depth);
  }
  for (std::size_t next = text.find(parts[part], at); next != std::string::npos;
       next = text.find(parts[part], next + 1))
    if (IsValue(text.substr(at, next - at), joined, depth) &&
        FillsFrom(text, next + parts[part].size(), parts, part + 1, joined, depth))
      return true;
  return false;
}

// A text a page put together: a piece or a filled form, or pieces and values side by side.
bool FromJoined(const std::string& text, const Joined& joined, int depth) {
  if (depth > 2) return false;
  for (const auto& parts : joined.forms)
    if (text.rfind(parts.front(), 0) == 0 &&
        FillsFrom(text, parts.front().size(), parts, 1, joined, depth))
      return true;
  std::string rest = text;
  for (const std::string& piece : joined.pieces)
    for (std::size_t at; (at = rest.find(piece)) != std::string::npos;)
      rest.erase(at, piece.size());
  return rest != text && !gallery::HasRussian(rest);
}

// The pieces and forms a lab's pages join: its own and the library's.
Joined JoinedIn(const std::vector<pot::SourceText>& literals, const std::string& lab) {
  Joined joined;
  for (const pot::SourceText& literal : literals) {
    if (literal.where != lab && literal.where != "labscreen") continue;
    if (literal.context == "piece") joined.pieces.push_back(literal.text);
    if (literal.text.find("%s") == std::string::npos) continue;
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
      const std::size_t mark = literal.text.find("%s", from);
      parts.push_back(literal.text.substr(from, mark == std::string::npos ? mark : mark - from));
      if (mark == std::string::npos) break;
      from = mark + 2;
    }
    joined.forms.push_back(parts);
  }
  std::sort(joined.pieces.begin(), joined.pieces.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return joined;
}

// The template from the walks' traces, then the sources' texts no walk draws.
std::string MakeTemplate() {
  std::vector<Entry> entries;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  auto add = [&](const std::string& page, const std::string& text, const std::string& where) {
    const auto key = std::pair{page, text};
    auto found = index.find(key);
    if (found == index.end()) {
      found = index.emplace(key, entries.size()).first;
      entries.push_back({page, text, {}});
    }
    entries[found->second].labs.insert(where);
  };
  const std::vector<std::string> file_texts = QuestionFileTexts();
  const std::vector<pot::SourceText> literals = pot::SourceLiterals();
  std::map<std::string, Joined> joined_by_lab;
  for (const char* lab : {"biplab", "faultlab", "muxlab", "practicelab"})
    joined_by_lab[lab] = JoinedIn(literals, lab);
  std::set<std::string> whole;  // texts written whole in the sources: entries of their own
  for (const pot::SourceText& literal : literals)
    if (literal.context.empty() && literal.text.find("%s") == std::string::npos)
      whole.insert(literal.text);
  std::vector<std::string> walked;  // the texts catalogued with their page
  for (const std::string& walk : gallery::AllWalks()) {
    const std::string lab = gallery::LabOfWalk(walk);
    const labtest::LabRun run = gallery::RunWalk(walk);
    std::string page;
    for (const std::string& line : run.trace) {
      const auto f = gallery::SplitTabs(line);
      if (f.size() >= 3 && f[0] == "page") page = f[2];
      std::string text;
      if (f.size() >= 9 && f[0] == "text") text = gallery::UnescapeTrace(f[8]);
      if (f.size() >= 6 && f[0] == "console") text = gallery::UnescapeTrace(f[5]);
      if (!gallery::HasRussian(text)) continue;
      if (page == "AskQuestion" && FromQuestionFile(text, file_texts)) continue;
      if (!whole.count(text) && FromJoined(text, joined_by_lab[lab], 0)) continue;
      walked.push_back(text);
      add(page, text, lab);
    }
  }
  // The pieces, the forms, and the texts of the sources no walk draws whole or as part of a
  // text catalogued whole that was joined at run time (a text written whole in the sources
  // holds no other): without a page, they stand on any.
  for (const pot::SourceText& literal : literals) {
    const bool shown = std::any_of(walked.begin(), walked.end(), [&](const std::string& t) {
      return t == literal.text || (!whole.count(t) && t.find(literal.text) != std::string::npos);
    });
    const bool form = literal.text.find("%s") != std::string::npos;
    if (literal.context == "piece" || form || !shown) add("", literal.text, literal.where);
  }
  for (const auto& list : {pot::WebTexts(), pot::ToolTexts()})
    for (const pot::SourceText& source : list) add(source.context, source.text, source.where);
  std::string pot =
      "# The texts of the labs, as their walks draw and write them (scripts/make-pot writes\n"
      "# this file; do not edit it). msgctxt: the page, msgid: the Russian text.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: sdh-labs\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const Entry& e : entries) {
    pot += "\n#:";
    for (const std::string& lab : e.labs) pot += ' ' + lab;
    pot += '\n';
    if (!e.page.empty()) pot += "msgctxt " + PoString(e.page) + '\n';
    pot += "msgid " + PoString(e.text) + "\nmsgstr \"\"\n";
  }
  return pot;
}

// The (page, text) pairs of a template, as written (PO escapes kept).
std::set<std::pair<std::string, std::string>> PotEntries(const std::string& pot) {
  std::set<std::pair<std::string, std::string>> entries;
  std::istringstream in(pot);
  std::string context;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msgctxt \"", 0) == 0) context = line.substr(9, line.size() - 10);
    if (line.rfind("msgid \"", 0) == 0) {
      entries.insert({context, line.substr(7, line.size() - 8)});
      context.clear();
    }
  }
  entries.erase({"", ""});
  return entries;
}

TEST(CatalogueTemplate, IsCurrent) {
  const std::string path = labtest::SourceDir() + "/po/labs.pot";
  const std::string made = MakeTemplate();
  if (std::getenv("LABS_WRITE_POT")) {
    std::ofstream(path, std::ios::binary) << made;
    return;
  }
  const std::string committed = labtest::ReadFile(path);
  if (committed == made) return;
  // Name the texts that differ, page and text, so the change is plain.
  const auto in_committed = PotEntries(committed), in_made = PotEntries(made);
  int named = 0;
  for (const auto& [page, text] : in_made) {
    if (in_committed.count({page, text}) || ++named > 10) continue;
    ADD_FAILURE() << "page " << (page.empty() ? "(before the first page)" : page) << ": \"" << text
                  << "\" has no entry in po/labs.pot";
  }
  for (const auto& [page, text] : in_committed) {
    if (in_made.count({page, text}) || ++named > 10) continue;
    ADD_FAILURE() << "page " << (page.empty() ? "(before the first page)" : page) << ": \"" << text
                  << "\" is in po/labs.pot but no longer drawn";
  }
  ADD_FAILURE() << "po/labs.pot is not the template of the current texts: run scripts/make-pot "
                   "and commit po/ (po/labs.pot and the translations it brings up to date).";
}

}  // namespace

namespace {

// A PO file's entries: (page, Russian text) -> (the "#:" sources, the translation), PO escapes
// kept.
struct PoEntry {
  std::set<std::string> sources;
  std::string translation;
};
std::map<std::pair<std::string, std::string>, PoEntry> PoFile(const std::string& po) {
  std::map<std::pair<std::string, std::string>, PoEntry> entries;
  std::istringstream in(po);
  std::string context, id, str;
  std::string* field = nullptr;  // the one a continuation line ("...") goes on
  std::set<std::string> sources;
  auto quoted = [](const std::string& line, std::size_t from) {
    return line.substr(from, line.size() - from - 1);
  };
  const auto end_entry = [&] {
    if (!id.empty()) entries[{context, id}] = {sources, str};
    context.clear();
    id.clear();
    str.clear();
    sources.clear();
    field = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#:", 0) == 0) {
      std::istringstream names(line.substr(2));
      for (std::string name; names >> name;) sources.insert(name);
    } else if (line.rfind("msgctxt \"", 0) == 0) {
      context = quoted(line, 9);
      field = &context;
    } else if (line.rfind("msgid \"", 0) == 0) {
      id = quoted(line, 7);
      field = &id;
    } else if (line.rfind("msgstr \"", 0) == 0) {
      str = quoted(line, 8);
      field = &str;
    } else if (line.rfind('"', 0) == 0 && field) {
      *field += quoted(line, 1);
    } else if (line.empty() && field == &str) {
      end_entry();
    }
  }
  if (field == &str) end_entry();
  return entries;
}

std::string Named(const std::pair<std::string, std::string>& entry) {
  return "page " + (entry.first.empty() ? std::string("(before the first page)") : entry.first) +
         ": \"" + entry.second + "\"";
}

// The English catalogue has the template's entries, no more and no fewer (scripts/make-pot
// keeps it so).
TEST(EnglishCatalogue, FollowsTheTemplate) {
  const auto pot = PoFile(labtest::ReadFile(labtest::SourceDir() + "/po/labs.pot"));
  const auto en = PoFile(labtest::ReadFile(labtest::SourceDir() + "/po/en.po"));
  int named = 0;
  for (const auto& [entry, _] : pot)
    if (!en.count(entry) && ++named <= 10)
      ADD_FAILURE() << Named(entry) << " is in po/labs.pot, not in po/en.po: run scripts/make-pot";
  for (const auto& [entry, _] : en)
    if (!pot.count(entry) && ++named <= 10)
      ADD_FAILURE() << Named(entry) << " is in po/en.po, no longer in po/labs.pot: run "
                    << "scripts/make-pot";
}

// Every text of a lab whose walks are all in English has its English, and so has every text
// of the other sources done.
TEST(EnglishCatalogue, TranslatesEveryTextOfTheEnglishLabs) {
  std::set<std::string> done;
  for (const std::string& walk : gallery::AllWalks()) done.insert(gallery::LabOfWalk(walk));
  const auto english = gallery::EnglishWalks();
  for (const std::string& walk : gallery::AllWalks())
    if (std::find(english.begin(), english.end(), walk) == english.end())
      done.erase(gallery::LabOfWalk(walk));
  const auto en = PoFile(labtest::ReadFile(labtest::SourceDir() + "/po/en.po"));
  int named = 0;
  for (const auto& [entry, po] : en) {
    bool required = false;
    for (const std::string& source : po.sources) required = required || done.count(source);
    if (required && po.translation.empty() && ++named <= 20)
      ADD_FAILURE() << Named(entry) << " has no English in po/en.po";
  }
}

}  // namespace
