// The course names the far-end signals in one way on every page: FERF with RDI and FEBE with
// REI (FEBE = REI, FERF = RDI, the old names first). RFI is a V5 bit of its own. A pairing
// such as "FERF (RFI)" or "FEBE (RDI)" teaches a wrong fact; this check reads every text the
// walks draw or write.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "walk_run.h"

namespace {

// Two signal names joined by "(", "=" or "/" that are not the same signal, or "" if none.
std::string WrongPairing(const std::string& text) {
  static const std::regex kPair(R"(\b(FERF|FEBE|RDI|REI|RFI)\s*[(=/]\s*(FERF|FEBE|RDI|REI|RFI)\b)");
  static const std::set<std::pair<std::string, std::string>> kSame = {
      {"FERF", "RDI"}, {"RDI", "FERF"}, {"FEBE", "REI"}, {"REI", "FEBE"}};
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPair);
       it != std::sregex_iterator(); ++it) {
    const std::string a = (*it)[1], b = (*it)[2];
    if (a != b && !kSame.count({a, b})) return it->str();
  }
  return "";
}

TEST(FarEndNames, TheCheckKnowsRightFromWrong) {
  const struct {
    const char* text;
    bool wrong;
  } cases[] = {
      {" FERF (RFI)- Неисправность приемника на дальнем конце (RDI) ", true},
      {"Трансляция сигнала ошибки FEBE (RDI) -\"ошибка на дальнем конце\"", true},
      {"FERF (REI)", true},
      {"FEBE = RDI", true},
      {"FERF (RDI)", false},
      {"FEBE (REI)", false},
      {"уходит  FERF  (RDI) - сигнал", false},
      {"FEBE RFI L1 L2 L3 FERF", false},  // the V5 fields side by side
      {"RFI - \"Remote Failure Indication\"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!WrongPairing(c.text).empty(), c.wrong) << c.text;
}

class FarEndNamesOnPages : public testing::TestWithParam<std::string> {};

// Every text and console line of a walk.
TEST_P(FarEndNamesOnPages, PairFerfWithRdiAndFebeWithRei) {
  const std::string walk = GetParam();
  const auto run = gallery::RunWalk(walk);
  ASSERT_EQ(run.status, 0) << walk << " does not end its lab:\n" << run.output;
  int texts = 0;
  for (const char* kind : {"text", "console"}) {
    for (const auto& fields : run.Fields(kind)) {
      const std::string text = fields.substr(fields.rfind('\t') + 1);
      ++texts;
      EXPECT_EQ(WrongPairing(text), "") << walk << ": " << text;
    }
  }
  EXPECT_GT(texts, 0) << walk;
}

INSTANTIATE_TEST_SUITE_P(Walks, FarEndNamesOnPages, testing::ValuesIn(gallery::AllWalks()),
                         gallery::WalkTestName);

// Wordings that teach a wrong fact of G.707/G.783, each with the fact, checked on every text
// a walk draws or writes.
struct TermRule {
  const char* name;
  std::function<bool(const std::string&)> wrong;
  const char* fact;
};

std::function<bool(const std::string&)> Matches(const char* pattern) {
  return
      [re = std::regex(pattern)](const std::string& text) { return std::regex_search(text, re); };
}

const std::vector<TermRule>& TermRules() {
  static const std::vector<TermRule> rules = {
      {"path connection", Matches("Секция тракта"),
       "LOPC and HOPC connect paths; the sections are RS and MS only"},
      {"AIS as an error", Matches("Сигнал ошибки передается установкой"),
       "AIS is an alarm indication signal, not an error"},
      {"pointer of a VC", Matches("VC[- ]?1?2, включая указатель|VC[- ]?4\\), включая POH"),
       "the pointer belongs to the TU or AU that carries the VC: AIS sets all of it"},
  };
  return rules;
}

// The first rule a text breaks, or nullptr.
const TermRule* BrokenRule(const std::string& text) {
  for (const auto& rule : TermRules())
    if (rule.wrong(text)) return &rule;
  return nullptr;
}

TEST(TermRules, EachRuleKnowsRightFromWrong) {
  const struct {
    const char* text;
    const char* broken;  // the rule's name, or "" for a right text
  } cases[] = {
      {"        - Секция тракта низкого порядка", "path connection"},
      {"        - Соединение трактов низкого порядка", ""},
      {"        - Секция мультиплексирования ", ""},
      {"Сигнал ошибки передается установкой", "AIS as an error"},
      {"Сигнал AIS передается установкой", ""},
      {"всех байтов VC-12, включая указатель,", "pointer of a VC"},
      {"всех байтов VC-3 (VC-4), включая POH,", "pointer of a VC"},
      {"всех байтов TU-12, включая указатель", ""},
  };
  for (const auto& c : cases) {
    const TermRule* rule = BrokenRule(c.text);
    EXPECT_EQ(rule ? rule->name : "", std::string(c.broken)) << c.text;
  }
}

class TermRulesOnPages : public testing::TestWithParam<std::string> {};

TEST_P(TermRulesOnPages, NoTextTeachesAWrongFact) {
  const std::string walk = GetParam();
  const auto run = gallery::RunWalk(walk);
  ASSERT_EQ(run.status, 0) << walk << " does not end its lab:\n" << run.output;
  std::set<std::string> reported;
  for (const char* kind : {"text", "console"}) {
    for (const auto& fields : run.Fields(kind)) {
      const std::string text = fields.substr(fields.rfind('\t') + 1);
      const TermRule* rule = BrokenRule(text);
      if (rule && reported.insert(text).second)
        ADD_FAILURE() << walk << ": " << rule->name << " (" << rule->fact << "): " << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, TermRulesOnPages, testing::ValuesIn(gallery::AllWalks()),
                         gallery::WalkTestName);

}  // namespace
