#include "labscreen/keyscript.h"

#include <gtest/gtest.h>

namespace {

using labscreen::ParseKeyScript;

TEST(KeyScript, TranslatesCharactersNamedKeysAndRawCodes) {
  struct Case {
    const char* script;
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
      {"1\n2\r\n3", {'1', '2', '3'}},
  };
  for (const auto& c : cases) {
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.script, codes, error)) << c.script << ": " << error;
    EXPECT_EQ(codes, c.codes) << c.script;
  }
}

TEST(KeyScript, RejectsUnknownNamesAndBadCodes) {
  for (const char* bad : {"{Enterr}", "{F13}", "{#256}", "{#-1}", "{#}", "{Enter", "{ctrl+a}", "€",
                          "{# 5}", "{#+13}", "{#5 }", "{#0x1}", "{#0256}", "{#99999999999}"}) {
    std::vector<int> codes;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, codes, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
