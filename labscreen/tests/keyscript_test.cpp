/*
 * Checks how key script text becomes the list of integer codes that ParseKeyScript fills in, and
 * how named keys are looked up. Two tables drive the parser, one of scripts it must translate
 * exactly and one of scripts it must refuse with a message. The last test walks kNamedKeys itself,
 * so a row added there is covered without a change here.
 */
#include "labscreen/keyscript.h"

#include <gtest/gtest.h>

#include <set>

#include "labscreen/keys.h"

namespace {

using labscreen::ParseKeyScript;

TEST(KeyScript, TranslatesCharactersNamedKeysAndRawCodes) {
  struct Case {
    const char* script;
    // An extended key takes two entries, 0 and then its scan code, so {Up} is 0, 72. A Cyrillic
    // letter is its one CP866 byte, and line breaks add nothing.
    std::vector<int> codes;
  } cases[] = {
      {"ab 1", {'a', 'b', 32, '1'}},
      {"Яя", {0x9F, 0xEF}},
      {"Ёё", {0xF0, 0xF1}},
      {"{Enter}{Esc}{Space}{Bksp}{Tab}", {13, 27, 32, 8, 9}},
      {"{Ctrl+A}{Ctrl+Z}", {1, 26}},
      {"{#0}{#255}{#72}", {0, 255, 72}},
      {"{{x", {'{', 'x'}},
      {"{Up}{Down}{Left}{Right}", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"{F1}{F10}{F11}{F12}", {0, 59, 0, 68, 0, 133, 0, 134}},
      {"{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}",
       {0, 60, 0, 61, 0, 62, 0, 63, 0, 64, 0, 65, 0, 66, 0, 67}},
      {"{Ctrl+C}{Ctrl+S}", {3, 19}},
      {"1\n2\r\n3", {'1', '2', '3'}},
  };
  for (const auto& c : cases) {
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.script, codes, error)) << c.script << ": " << error;
    EXPECT_EQ(codes, c.codes) << c.script;
  }
}

// Names are case-sensitive, and a raw code is bare decimal digits up to 255: a sign, a space or a
// hex prefix refuses the script.
TEST(KeyScript, RejectsUnknownNamesAndBadCodes) {
  for (const char* bad :
       {"{Enterr}", "{F13}",   "{#256}",    "{#-1}",    "{#}",     "{Enter",        "{ctrl+a}",
        "€",        "{Ctrl+}", "{Ctrl+AB}", "{Ctrl+1}", "{}",      "{ArrowUp}",     "{Return}",
        "{# 5}",    "{#+13}",  "{#5 }",     "{#0x1}",   "{#0256}", "{#99999999999}"}) {
    std::vector<int> codes;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, codes, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// Each name stands for one key in each naming, so no look-up finds the wrong row.
TEST(NamedKeys, NoNameTwiceInOneNaming) {
  std::set<std::string_view> script, sdl, web;
  // Bound by reference, because the look-up result is compared by address with the row itself.
  for (const auto& key : labscreen::kNamedKeys) {
    EXPECT_TRUE(script.insert(key.script).second) << key.script;
    // An empty sdl or web name may occur in several rows, so it is left out of the uniqueness
    // check.
    EXPECT_TRUE(key.sdl.empty() || sdl.insert(key.sdl).second) << key.sdl;
    EXPECT_TRUE(key.web.empty() || web.insert(key.web).second) << key.web;
    EXPECT_EQ(labscreen::FindNamedKey(labscreen::KeyNaming::kScript, key.script), &key);
  }
  EXPECT_EQ(labscreen::FindNamedKey(labscreen::KeyNaming::kWeb, ""), nullptr);
}

}  // namespace
