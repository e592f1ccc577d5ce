// The course names the far-end signals in one way on every page: FERF with RDI and FEBE with
// REI (FEBE = REI, FERF = RDI, the old names first). RFI is a V5 bit of its own. A pairing
// such as "FERF (RFI)" or "FEBE (RDI)" teaches a wrong fact; this check reads every text the
// walks draw or write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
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

// Standard names (C12, TU12, AU 4, MSOH, B2, E1, S1, HOVC...) are Latin letters and digits.
// A word that mixes Latin and Cyrillic letters, a Cyrillic look-alike capital glued to digits
// ("С12", "В2") or a Cyrillic "х" between numbers as the times sign is a wrong name: it looks
// right but is not found when searched for, and copied text carries the wrong letters.
bool MixesScriptsInAName(const std::string& text) {
  // Code points of the text, CP866's Cyrillic decoded from UTF-8.
  std::u32string s;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      s += c;
      ++i;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
      s += static_cast<char32_t>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
      i += 2;
    } else {
      s += U'?';
      ++i;
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
  }
  auto latin = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto cyrillic = [](char32_t c) { return c >= 0x400 && c <= 0x4FF; };
  auto digit = [](char32_t c) { return c >= '0' && c <= '9'; };
  static const std::u32string kLookAlikes = U"АВСЕНКМОРТХ";
  for (std::size_t i = 0; i < s.size();) {
    if (!latin(s[i]) && !cyrillic(s[i]) && !digit(s[i])) {
      ++i;
      continue;
    }
    bool has_latin = false, has_cyrillic = false, has_digit = false, only_look_alikes = true;
    for (; i < s.size() && (latin(s[i]) || cyrillic(s[i]) || digit(s[i])); ++i) {
      has_latin |= latin(s[i]);
      has_digit |= digit(s[i]);
      if (cyrillic(s[i])) {
        has_cyrillic = true;
        only_look_alikes &= kLookAlikes.find(s[i]) != std::u32string::npos;
      }
    }
    if (has_cyrillic && (has_latin || (has_digit && only_look_alikes))) return true;
  }
  // "3 х 64", "9х261": the Cyrillic letter as the times sign.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] != U'х') continue;
    std::size_t l = i - 1, r = i + 1;
    while (l > 0 && s[l] == ' ') --l;
    while (r + 1 < s.size() && s[r] == ' ') ++r;
    if (digit(s[l]) && digit(s[r])) return true;
  }
  return false;
}

const std::vector<TermRule>& TermRules() {
  static const std::vector<TermRule> rules = {
      {"path connection", Matches("Секция тракта"),
       "LOPC and HOPC connect paths; the sections are RS and MS only"},
      {"AIS as an error", Matches("Сигнал ошибки передается установкой"),
       "AIS is an alarm indication signal, not an error"},
      {"pointer of a VC", Matches("VC[- ]?1?2, включая указатель|VC[- ]?4\\), включая POH"),
       "the pointer belongs to the TU or AU that carries the VC: AIS sets all of it"},
      {"FEBE relayed", Matches("ретранслир\\S* сигнал FEBE"),
       "REI (FEBE) is generated by the receiving end of the path, from its own error count"},
      {"J2 as a check of the VC", Matches("(исправности|целостности) VC"),
       "J2 is the path trace: the access point identifier of the path"},
      {"N2 as quality", Matches("повышения качества"), "Z6 is N2, tandem connection monitoring"},
      {"K4 as spare", Matches("резервный байт\\.?\\s*$"),
       "Z7 is K4: lower order APS, the extended signal label and enhanced RDI"},
      {"K2 bits 6-8 as an error pointer", Matches("указателем ошибки"),
       "bits 6-8 of K2 carry MS-RDI (110) and MS-AIS (111)"},
      {"M as a special byte", Matches("специального использования"),
       "M1 is MS-REI; the bytes marked M in the RSOH rows are media-dependent"},
      {"S1 as a signal type", Matches("(указания|указывающий) тип(а)? (синхронного )?сигнала"),
       "S1 carries the synchronization status: the quality level of the clock"},
      {"E2 as bytes", Matches("E2 - байты"), "E2 is one byte, the MS orderwire"},
      {"J0 as an STM-1 number", Matches("идентификатор STM-1 в составе STM-N"),
       "J0 is the regenerator section trace; numbering the STM-1s was the old C1"},
      {"H4 as a container position", Matches("указывает положение контейнера"),
       "the TU pointers locate the lower order containers; H4 gives the multiframe phase"},
      {"Z4 and Z5 as spare", Matches("Z4, Z5 - байты, зарезервированные"),
       "since 1996 Z4 is K3 (higher order APS) and Z5 is N1 (tandem connection)"},
      {"mixed scripts in a name", MixesScriptsInAName,
       "standard names are Latin: a Cyrillic look-alike inside one is a different word"},
      {"capital К of kbit/s", Matches("Кбит"), "the SI prefix kilo is a small к: кбит/с"},
      {"Cyrillic letter as a byte name", Matches("^\\s*(Х|М|В|С|Е|А|Н|Р|Т|К|О)\\s+- "),
       "byte names in a legend are Latin letters"},
      {"BIP-8 for the whole STM-1", Matches("В кадре STM-1 применяется код BIP-8"),
       "B1 and B3 are BIP-8, the three B2 of an STM-1 are BIP-24"},
      {"a section left unchecked", Matches("секции не контролируется"),
       "every regenerator checks B1 of its regenerator section, whatever the medium"},
      {"V5 as route information", Matches("маршрутную информацию"),
       "V5 carries BIP-2, REI, RFI, the signal label and RDI; the path trace is J2's"},
      {"FEBE as an error at the far end", Matches("ошибки, возникшей на дальнем конце"),
       "REI counts the errors the far end detected in what it received"},
      {"AIS called a section or a path", Matches("секция AIS|тракт AIS в|тракт AIS уже"),
       "the signals are the AIS of a section (MS-AIS) and of a path (AU-AIS, TU-AIS)"},
      {"the VC-3 POH as more than 9 bytes", Matches("Первые 9 байтов трактового заголовка"),
       "the VC-3 POH is 9 bytes, as the VC-4 POH"},
      {"a VC-4 of TUG-3s labelled 01", Matches("00000001 - VC 4 заполнен"),
       "a VC-4 carrying TUG-3s is labelled 00000010 (TUG structure); 01 has no code of its own"},
      {"10E- notation", Matches("10E-"),
       "in E notation 10E-3 is 10 to the -2; a power of ten is written 1E-3 or with an index"},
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
      {"и скоростью сигнала контейнера С12 необходимо", "mixed scripts in a name"},
      {"ТU12", "mixed scripts in a name"},
      {" АU 4 ", "mixed scripts in a name"},
      {"секции мультиплексирования МSOH:", "mixed scripts in a name"},
      {" Байт В1 RSOH STM-N ", "mixed scripts in a name"},
      {" НOVC- Формирует виртуальный контейнер", "mixed scripts in a name"},
      {"С1=1 С2=0  согласование скоростей не ", "mixed scripts in a name"},
      {"192 кбит/с (3 х 64 кбит/с)", "mixed scripts in a name"},
      {"192 Кбит/с (3 x 64 Кбит/с)", "capital К of kbit/s"},
      {"Х  - байты для национального использования. ", "Cyrillic letter as a byte name"},
      {"X  - байты для национального использования. ", ""},
      {"В системах SDH на оптическом кабеле", ""},
      {"С1=1 С2=0", "mixed scripts in a name"},
      {"C1=1 C2=0  согласование скоростей не ", ""},
      {"2-х и 3-х", ""},
      {"        - Соединение трактов низкого порядка", ""},
      {"        - Секция мультиплексирования ", ""},
      {"Сигнал ошибки передается установкой", "AIS as an error"},
      {"Сигнал AIS передается установкой", ""},
      {"всех байтов VC-12, включая указатель,", "pointer of a VC"},
      {"всех байтов VC-3 (VC-4), включая POH,", "pointer of a VC"},
      {"всех байтов TU-12, включая указатель", ""},
      {"В обратном направлении ретранслируется сигнал FEBE.", "FEBE relayed"},
      {"В обратном направлении LOVC-2 формирует сигнал FEBE.", ""},
      {"ошибок больше 10E-3, а дефект SD", "10E- notation"},
      {"  1. идентификатор STM-1 в составе STM-N", "J0 as an STM-1 number"},
      {"                                          00000001 - VC 4 заполнен",
       "a VC-4 of TUG-3s labelled 01"},
      {"Первые 9 байтов трактового заголовка VC 3 имеют то же назначение, что и",
       "the VC-3 POH as more than 9 bytes"},
      {"* была получена секция AIS", "AIS called a section or a path"},
      {"* тракт AIS в VC", "AIS called a section or a path"},
      {"* был получен AIS секции (MS-AIS)", ""},
      {"FEBE - \"Far End Block Error\" - индикация ошибки, возникшей на дальнем конце;",
       "FEBE as an error at the far end"},
      {"маршрутную информацию, которая используется главным образом для сбора",
       "V5 as route information"},
      {"секции не контролируется, а в системах на цифровых радиорелейных линиях",
       "a section left unchecked"},
      {"В кадре STM-1 применяется код BIP-8. Контролируемое сообщение (тестовый",
       "BIP-8 for the whole STM-1"},
      {"         служат указателем ошибки. Байты K1 и K2 передаются только",
       "K2 bits 6-8 as an error pointer"},
      {"М  - байт для специального использования", "M as a special byte"},
      {"S  - байт, используемый для указания типа синхронного сигнала STM-1;",
       "S1 as a signal type"},
      {"         - байт, указывающий тип сигнала синхронизации STM-1", "S1 as a signal type"},
      {"S1 - байт статуса синхронизации: уровень качества источника тактов;", ""},
      {"E2 - байты для организации речевого служебного канала.", "E2 as bytes"},
      {"  1. трасса регенерационной секции (идентификатор точки доступа)", ""},
      {"     исправности VC 12", "J2 as a check of the VC"},
      {"- байт для проверки целостности VC 12;", "J2 as a check of the VC"},
      {"     повышения качества связи", "N2 as quality"},
      {"Z7 - резервный байт ", "K4 as spare"},
      {"- резервный байт.", "K4 as spare"},
      {"*  - резервный байт для будущих стандартов;  ", ""},
      {"Z7 (K4) - переключение (APS),", ""},
      {"H4 - индикатор положения: указывает положение контейнера", "H4 as a container position"},
      {"H4 - индикатор сверхцикла: показывает, какой из байтов V1...V4", ""},
      {"Z4, Z5 - байты, зарезервированные для будущего использования.", "Z4 and Z5 as spare"},
      {"ошибок больше 1E-3, а дефект SD", ""},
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

// The sentences a walk shows: the texts drawn between two key waits, joined by blanks and cut
// at each full stop, so that a sentence drawn over several lines or parts is read whole. A text
// drawn over (or just above or below) the span of an earlier one, an emphasis, an index or
// the same sentence settled, is left out.
std::vector<std::string> SentencesShown(const std::vector<std::string>& trace) {
  struct Span {
    int x1, x2, y;
  };
  std::vector<std::string> sentences;
  std::vector<Span> drawn;
  std::string current;
  auto flush = [&] {
    if (current.find_first_not_of(' ') != std::string::npos) sentences.push_back(current);
    current.clear();
  };
  for (const auto& line : trace) {
    if (line.rfind("text\t", 0) == 0) {
      std::vector<std::string> f;
      std::stringstream fields(line);
      for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
      if (f.size() < 9) continue;
      const int x = std::stoi(f[2]), y = std::stoi(f[3]), mag = std::max(1, std::stoi(f[7]));
      const std::string& text = f[8];
      int cells = 0;
      for (const char c : text) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      bool over = false;
      for (const Span& d : drawn) over |= std::abs(d.y - y) <= 6 && x >= d.x1 && x < d.x2;
      drawn.push_back({x, x + 8 * mag * cells, y});
      if (over) continue;
      for (const char c : text) {
        current += c;
        if (c == '.') flush();
      }
      current += ' ';
    } else if (line.rfind("key\t", 0) == 0 || line.rfind("page\t", 0) == 0) {
      flush();
      drawn.clear();
    }
  }
  flush();
  return sentences;
}

// FERF (RDI) is sent back on a failure of the received signal (LOS, LOF, AIS, LOP, UNEQ,
// TIM); errors, however many, go back as FEBE (REI). A sentence that gives a BER or error
// threshold as the cause of FERF or RDI teaches the opposite; one that says FERF is not sent
// then is right.
bool BlamesAnErrorThresholdForRdi(const std::string& sentence) {
  static const std::regex kThreshold(
      "BER\\s*(>=|≥|>|превыш)|ошибок\\s+(превы|больше)|Кош\\s*>|"
      "превы(ш|с)\\S*\\s+(норм|порог|установленный порог)");
  static const std::regex kRdi("\\b(FERF|RDI)\\b");
  static const std::regex kNegation("(^|\\s)(не|ни)\\s");
  return std::regex_search(sentence, kThreshold) && std::regex_search(sentence, kRdi) &&
         !std::regex_search(sentence, kNegation);
}

TEST(RdiCauses, TheCheckKnowsRightFromWrong) {
  const struct {
    std::vector<std::string> trace;
    int wrong;  // sentences
  } cases[] = {
      {{"text\t0\t10\t155\t15\t0\t0\t1\tпо алгоритму BIP-2. Когда число ошибок превышает норму, "
        "передается",
        "text\t0\t10\t170\t15\t0\t0\t1\tсигнал FERF."},
       1},
      {{"text\t0\t10\t360\t15\t0\t0\t1\tFEBE. Если число ошибок превысит установленный порог, "
        "передается сигнал",
        "text\t0\t10\t380\t15\t0\t0\t1\tнеисправности приема на дальнем конце FERF."},
       1},
      {{"text\t0\t550\t70\t15\t0\t0\t1\tЕсли BER",
        "text\t0\t10\t85\t15\t0\t0\t1\tпревышает установленный порог 1E-4, то в обратном "
        "направлении формируется",
        "text\t0\t10\t100\t15\t0\t0\t1\tсигнал FERF."},
       1},
      {{"text\t0\t20\t4\t15\t0\t0\t1\t * BER >= 1E-3 по байту B2 MSOH."}, 0},  // no FERF in it
      {{"text\t0\t10\t85\t15\t0\t0\t1\tпревышает порог 1E-3, то в LT(2) фиксируется дефект EXC; "
        "FERF (RDI) при этом не формируется."},
       0},
      {{"text\t0\t10\t85\t15\t0\t0\t1\tЕсли BER превышает порог", "key\t0\t32",
        "text\t0\t10\t85\t15\t0\t0\t1\tLOVC(2) посылает FERF (RDI)."},
       0},  // another page
  };
  for (const auto& c : cases) {
    int wrong = 0;
    for (const auto& sentence : SentencesShown(c.trace))
      wrong += BlamesAnErrorThresholdForRdi(sentence);
    EXPECT_EQ(wrong, c.wrong) << c.trace.front();
  }
}

// A matrix of 4 columns and 9 rows holds 36 places (a TU-12 frame: one V byte and 35 bytes
// of VC-12, one of them POH and 34 of C-12); a sentence about such a matrix says 36.
bool MiscountsTheFourByNineMatrix(const std::string& sentence) {
  static const std::regex kMatrix("матриц\\S*.*(4 x 9|4 столбц\\S* и 9 строк)");
  return std::regex_search(sentence, kMatrix) && sentence.find("36") == std::string::npos;
}

TEST(MatrixSize, TheCheckKnowsRightFromWrong) {
  EXPECT_TRUE(MiscountsTheFourByNineMatrix(
      "Каждый цикл представляет собой матрицу из 34 байтов: 4 столбца и 9 строк."));
  EXPECT_TRUE(MiscountsTheFourByNineMatrix(
      "Каждый цикл представляет собой матрицу из 35 байт, содержащую 4 столбца и 9 строк."));
  EXPECT_FALSE(MiscountsTheFourByNineMatrix(
      "Каждый цикл - матрица 4 x 9 = 36 мест: 34 байта C12, место POH и байт V."));
  EXPECT_FALSE(MiscountsTheFourByNineMatrix("9 строк 4 столбца"));  // dimension labels
}

// The rules read on whole sentences.
struct SentenceRule {
  const char* name;
  bool (*wrong)(const std::string&);
};
constexpr SentenceRule kSentenceRules[] = {
    {"FERF on an error threshold", BlamesAnErrorThresholdForRdi},
    {"4 x 9 matrix not 36", MiscountsTheFourByNineMatrix},
};

class SentenceRulesOnPages : public testing::TestWithParam<std::string> {};

TEST_P(SentenceRulesOnPages, NoSentenceTeachesAWrongFact) {
  const std::string walk = GetParam();
  const auto run = gallery::RunWalk(walk);
  ASSERT_EQ(run.status, 0) << walk << " does not end its lab:\n" << run.output;
  std::set<std::string> reported;
  for (const auto& sentence : SentencesShown(run.trace))
    for (const auto& rule : kSentenceRules)
      if (rule.wrong(sentence) && reported.insert(sentence).second)
        ADD_FAILURE() << walk << ": " << rule.name << ": " << sentence;
}

INSTANTIATE_TEST_SUITE_P(Walks, SentenceRulesOnPages, testing::ValuesIn(gallery::AllWalks()),
                         gallery::WalkTestName);

}  // namespace
