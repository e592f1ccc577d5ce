// The catalogue's template po/labs.pot holds every text the walks draw or write that has Russian
// letters in it: msgctxt the page the text belongs to (none for texts before the first page),
// msgid the Russian text, in the order the walks first show them; muxlab's questions and answers
// (from its question file, on its question page) are not in it. The template is made from the
// walks' runs, then from the sources of the texts no walk draws (pot_sources.h); `scripts/make-pot`
// writes it anew (LABS_WRITE_POT=1 here).
#include <gtest/gtest.h>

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

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// A trace text field back to its UTF-8 text.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
  }
  return out;
}

// Russian letters (U+0400-U+04FF) are what a translator has to do with.
bool HasRussian(const std::string& utf8) {
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xD0 && b <= 0xD3) return true;
  }
  return false;
}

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

// The template from the walks' traces.
std::string MakeTemplate() {
  std::vector<Entry> entries;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  const std::vector<std::string> file_texts = QuestionFileTexts();
  for (const std::string& walk : gallery::AllWalks()) {
    const std::string lab = gallery::LabOfWalk(walk);
    const labtest::LabRun run = gallery::RunWalk(walk);
    std::string page;
    for (const std::string& line : run.trace) {
      const auto f = SplitTabs(line);
      if (f.size() >= 3 && f[0] == "page") page = f[2];
      std::string text;
      if (f.size() >= 9 && f[0] == "text") text = Unescape(f[8]);
      if (f.size() >= 6 && f[0] == "console") text = Unescape(f[5]);
      if (!HasRussian(text)) continue;
      if (page == "AskQuestion" && FromQuestionFile(text, file_texts)) continue;
      const auto key = std::pair{page, text};
      auto found = index.find(key);
      if (found == index.end()) {
        found = index.emplace(key, entries.size()).first;
        entries.push_back({page, text, {}});
      }
      entries[found->second].labs.insert(lab);
    }
  }
  // Then the texts no walk draws, from their sources.
  for (const auto& list : {pot::UnwalkedLabTexts(), pot::WebTexts(), pot::ToolTexts()}) {
    for (const pot::SourceText& source : list) {
      const auto key = std::pair{source.context, source.text};
      auto found = index.find(key);
      if (found == index.end()) {
        found = index.emplace(key, entries.size()).first;
        entries.push_back({source.context, source.text, {}});
      }
      entries[found->second].labs.insert(source.where);
    }
  }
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

TEST(CatalogueTemplate, IsCurrent) {
  const std::string path = labtest::SourceDir() + "/po/labs.pot";
  const std::string made = MakeTemplate();
  if (std::getenv("LABS_WRITE_POT")) {
    std::ofstream(path, std::ios::binary) << made;
    return;
  }
  const std::string committed = labtest::ReadFile(path);
  if (committed == made) return;
  // Name the first text that differs, so the change is plain.
  std::istringstream a(committed), b(made);
  std::string la, lb;
  int line = 0;
  while (true) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!more_a && !more_b) break;
    if (la != lb || more_a != more_b) break;
  }
  ADD_FAILURE() << "po/labs.pot is not the template of the current texts: run scripts/make-pot "
                   "and commit po/labs.pot.\nFirst difference at line "
                << line << ":\n  committed: " << la << "\n  now:       " << lb;
}

}  // namespace
