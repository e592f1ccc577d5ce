// The English texts outside the labs' pages: the window titles (LABSCREEN_LANG=en), the
// desktop entries' [en] keys and the browser pages' words, each the catalogue's translation.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "gallery_walks.h"
#include "labscreen/catalogue.h"
#include "pot_sources.h"
#include "source_dirs.h"

namespace {

using Translations = std::map<std::pair<std::string, std::string>, std::string>;

std::string PoUnescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// po/en.po's entries (one line each, as scripts/make-pot writes them): (context, Russian).
Translations ReadEnglishPo() {
  Translations t;
  std::istringstream in(labtest::ReadFile(labtest::SourceDir() + "/po/en.po"));
  std::string context, id;
  for (std::string line; std::getline(in, line);) {
    auto value = [&](std::size_t from) {
      return PoUnescape(line.substr(from, line.size() - from - 1));
    };
    if (line.rfind("msgctxt \"", 0) == 0) context = value(9);
    if (line.rfind("msgid \"", 0) == 0) id = value(7);
    if (line.rfind("msgstr \"", 0) == 0) {
      t[{context, id}] = value(8);
      context.clear();
    }
  }
  return t;
}

std::set<std::string> Placeholders(const std::string& s) {
  std::set<std::string> found;
  static const std::regex kPlaceholder(R"(\{\d\})");
  for (std::sregex_iterator m(s.begin(), s.end(), kPlaceholder), none; m != none; ++m)
    found.insert(m->str());
  return found;
}

const std::pair<const char*, const char*> kLabTitles[] = {
    {"muxlab", LAB_TITLE_MUXLAB},
    {"biplab", LAB_TITLE_BIPLAB},
    {"faultlab", LAB_TITLE_FAULTLAB},
    {"practicelab", LAB_TITLE_PRACTICELAB},
};

// Every text outside the pages is translated, in English letters, with the values ({0}) the
// script puts in.
TEST(OutsideTexts, AllTranslated) {
  const Translations en = ReadEnglishPo();
  for (const pot::SourceText& s : pot::WebTexts()) {
    SCOPED_TRACE(s.context + ": " + s.text);
    const auto found = en.find({s.context, s.text});
    ASSERT_NE(found, en.end()) << "not in po/en.po: run scripts/make-pot";
    EXPECT_NE(found->second, "");
    EXPECT_FALSE(gallery::HasRussian(found->second)) << found->second;
    EXPECT_EQ(Placeholders(found->second), Placeholders(s.text)) << found->second;
  }
}

TEST(OutsideTexts, WindowTitlesFollowTheLanguage) {
  const Translations en = ReadEnglishPo();
  for (const auto& [lab, title] : kLabTitles) {
    SCOPED_TRACE(lab);
    unsetenv("LABSCREEN_LANG");
    EXPECT_EQ(labscreen::ChosenLanguageText("title", title), title);
    setenv("LABSCREEN_LANG", "en", 1);
    const std::string english = labscreen::ChosenLanguageText("title", title);
    EXPECT_EQ(english, en.at({"title", title}));
    EXPECT_FALSE(english.empty() || gallery::HasRussian(english)) << english;
  }
  // A text the catalogue lacks keeps its Russian.
  EXPECT_EQ(labscreen::ChosenLanguageText("title", "Нет такого"), "Нет такого");
  unsetenv("LABSCREEN_LANG");
}

// A desktop entry's template: Name[en], GenericName[en] and Comment[en] are the catalogue's
// translations of the Russian title and keys, each beside its Russian key.
TEST(OutsideTexts, DesktopEntriesInEnglish) {
  const Translations en = ReadEnglishPo();
  for (const auto& [lab, title] : kLabTitles) {
    SCOPED_TRACE(lab);
    std::map<std::string, std::string> keys;
    std::ifstream in(labtest::SourceDir() + "/install/" + lab + ".desktop.in");
    for (std::string line; std::getline(in, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    ASSERT_EQ(keys["Name[ru]"], "@LAB_TITLE@");
    EXPECT_EQ(keys["Name[en]"], en.at({"title", title}));
    for (const char* key : {"GenericName", "Comment"}) {
      const std::string ru = keys[std::string(key) + "[ru]"];
      ASSERT_FALSE(ru.empty()) << key;
      EXPECT_EQ(keys[std::string(key) + "[en]"], en.at({"desktop", ru})) << key;
    }
  }
}

}  // namespace
