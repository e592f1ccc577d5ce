// The biplab shell: title pages, menu and the page chain, key by key.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lab_run.h"
#include "shell.h"

namespace {

using labscreen::testing::CapturedTrace;
using labscreen::testing::ScriptExhausted;
using labscreen::testing::StartHeadless;

// What a key leads to: nothing drawn, or one whole screen. 1..19 are the pages.
enum Screen : int {
  // Stands for a key that draws no text at all, which the tests compare with an empty list.
  kNothing = 0,
  // The screens outside the chain are numbered from 100, well clear of the page numbers, so a
  // single int can name either kind.
  kCredits = 100,
  kLabWork,
  kTopic,
  kMenu,
};

using Texts = std::vector<std::string>;  // text trace fields without the time

// Drops the first two tab-separated fields, the kind and the time: "text", "0", "100", "135" and
// so on becomes "100", "135" and so on. A line with fewer than two tabs comes back whole, since
// npos + 1 wraps to 0.
std::string WithoutTime(const std::string& line) {
  const auto first = line.find('\t');
  return line.substr(line.find('\t', first + 1) + 1);
}

// Keeps the order of drawing, so comparing two results checks the sequence as well as the texts.
// Searching backwards from position 0 tests only whether the line begins with the word.
Texts CapturedTextFields() {
  Texts out;
  for (const auto& line : CapturedTrace())
    if (line.rfind("text\t", 0) == 0) out.push_back(WithoutTime(line));
  return out;
}

// The texts one screen draws, on its own.
const Texts& Reference(int screen) {
  // Each screen is drawn once per test process and then served from here. References into a
  // std::map stay valid when other entries are added, so a returned one can be held on to.
  static std::map<int, Texts> cache;
  if (auto it = cache.find(screen); it != cache.end()) return it->second;
  // Drawing a reference starts a headless session of its own, so a test must have its own trace
  // copied out before it calls this. RunProgram does so by returning finished lists.
  StartHeadless("");
  switch (screen) {
    case kNothing:
      break;
    case kCredits:
      biplab::ShowCreditsPage();
      break;
    case kLabWork:
      biplab::ShowLabWorkTitle();
      break;
    case kTopic:
      biplab::ShowTopicTitle();
      break;
    case kMenu:
      biplab::ShowMainMenu();
      break;
    // Any other value is taken as a chain page number. ShowChainPage draws the footer too, so the
    // reference matches what the runner puts on the screen.
    default:
      biplab::ShowChainPage(screen);
  }
  return cache[screen] = CapturedTextFields();
}

struct Step {
  // An extended key takes two steps, one with key 0 and one with its scan code.
  int key;       // the key code handed over
  long long ms;  // when
  Texts drawn;   // texts drawn after it, before the next key
};

struct ProgramRun {
  Texts before_first_key;
  std::vector<Step> steps;
  bool ended_by_menu = false;  // RunBiplab returned (menu item 5)
};

// Plays a key script through the whole program and sorts the trace by key. The script may end in
// two ways: item 5 of the menu makes RunBiplab return, or the keys run out and the next read
// throws ScriptExhausted. The second is a normal end here and is told apart only by ended_by_menu
// staying false.
ProgramRun RunProgram(const std::string& keys) {
  StartHeadless(keys);
  ProgramRun run;
  try {
    EXPECT_EQ(biplab::RunBiplab(), 0);
    run.ended_by_menu = true;
  } catch (const ScriptExhausted&) {
  }
  // The trace is in time order, so a text belongs to the latest key before it; texts ahead of the
  // first key go to before_first_key.
  for (const auto& line : CapturedTrace()) {
    if (line.rfind("key\t", 0) == 0) {
      const auto fields = WithoutTime(line);
      // The time stands between the tab after "key" and the next one: a line with "key", "13750"
      // and "13" gives ms 13750, and stoi reads 13 from the rest.
      const auto ms = std::stoll(line.substr(4, line.find('\t', 4) - 4));
      run.steps.push_back({std::stoi(fields), ms, {}});
    } else if (line.rfind("text\t", 0) == 0) {
      (run.steps.empty() ? run.before_first_key : run.steps.back().drawn)
          .push_back(WithoutTime(line));
    }
  }
  return run;
}

// The keys that lead from the start to the menu.
const std::string kToMenu = "{Enter}{Enter}{Enter}";
// One screen short of the title pages plus menu, because the credits page is already up before the
// first key and is checked through before_first_key.
const std::vector<int> kToMenuScreens = {kLabWork, kTopic, kMenu};

// Takes head by value so that it can append to its own copy; the shared kToMenuScreens stays
// unchanged.
std::vector<int> Then(std::vector<int> head, const std::vector<int>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::string Repeat(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

std::vector<int> Range(int from, int to) {  // from..to, either way
  std::vector<int> out;
  // The end is tested after the push and before the next step, so both ends are included and from
  // == to gives a single page. Range(18, 1) counts down from 18 to 1.
  for (int p = from;; p += from < to ? 1 : -1) {
    out.push_back(p);
    if (p == to) break;
  }
  return out;
}

struct ChainCase {
  const char* name;
  std::string keys;
  // Counts key codes and not the names in the script, so {Up} needs two entries.
  std::vector<int> screens;  // one per key code handed over
  bool ends_by_menu = false;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages in place of
// the struct's contents.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTest, EachKeyDrawsExactlyItsScreen) {
  const ChainCase& c = GetParam();
  const ProgramRun run = RunProgram(c.keys);
  // The credits page must be complete before any key is read.
  EXPECT_EQ(run.before_first_key, Reference(kCredits));
  // An ASSERT, because the loop below indexes both lists with the same i and must not run when
  // their lengths differ.
  ASSERT_EQ(run.steps.size(), c.screens.size());
  for (std::size_t i = 0; i < c.screens.size(); ++i)
    EXPECT_EQ(run.steps[i].drawn, Reference(c.screens[i]))
        << "after key " << i + 1 << " (code " << run.steps[i].key << "), expected screen "
        << c.screens[i];
  EXPECT_EQ(run.ended_by_menu, c.ends_by_menu);
}

// The expected lists follow from the key codes. In ExtendedKeysDoNothingOnPages, 19 extended keys
// come after {Enter}, so 19 * 2 = 38 codes must draw nothing. On the menu the leading 0 draws
// nothing and the scan code redraws it once, hence the pairs of kNothing and kMenu. A closing 5 is
// listed as kNothing because the program ends without drawing. The lambda uses the case names as
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Biplab, ChainTest,
    ::testing::Values(
        ChainCase{"TitlePagesTakeOnlyEnter",
                  "{Space}{Esc}1{Enter}5{Tab}{Enter}x{Bksp}{Enter}",
                  {kNothing, kNothing, kNothing, kLabWork, kNothing, kNothing, kTopic, kNothing,
                   kNothing, kMenu}},
        ChainCase{"MenuRedrawsAfterAnyOtherKey", kToMenu + "{Enter}{Esc}{Space}06a",
                  Then(kToMenuScreens, {kMenu, kMenu, kMenu, kMenu, kMenu, kMenu})},
        ChainCase{"MenuItemsEnterTheChainAndFiveEnds", kToMenu + "1 2 3 4 5",
                  Then(kToMenuScreens, {1, kMenu, 10, kMenu, 13, kMenu, 14, kMenu, kNothing}),
                  true},
        ChainCase{"EscDoesNothingOnTheFirstPage", kToMenu + "1{Esc}{Esc}{Enter}{Esc}{Esc}",
                  Then(kToMenuScreens, {1, kNothing, kNothing, 2, 1, kNothing})},
        ChainCase{
            "EnterDoesNothingOnTheLastPage",
            kToMenu + "4" + Repeat("{Enter}", 5) + "{Enter}{Enter}{Esc} 5",
            Then(kToMenuScreens, Then(Range(14, 19), {kNothing, kNothing, 18, kMenu, kNothing})),
            true},
        ChainCase{"WholeChainForwardAndBack",
                  kToMenu + "1" + Repeat("{Enter}", biplab::kChainLength - 1) +
                      Repeat("{Esc}", biplab::kChainLength - 1),
                  Then(kToMenuScreens,
                       Then(Range(1, biplab::kChainLength), Range(biplab::kChainLength - 1, 1)))},
        ChainCase{"EscLeadsBackBeforeTheMenuEntry", kToMenu + "4{Esc}{Esc} 3{Esc} 2{Esc}",
                  Then(kToMenuScreens, {14, 13, 12, kMenu, 13, 12, kMenu, 10, 9})},
        ChainCase{"EscFromTheBip2PagesReplaysTheOneBefore",
                  kToMenu + "4{Enter}{Enter}{Enter}{Esc}{Enter}{Enter}{Esc}",
                  Then(kToMenuScreens, {14, 15, 16, 17, 16, 17, 18, 17})},
        // Each extended key arrives as 0 and its scan code.
        ChainCase{"ExtendedKeysDoNothingOnPages",
                  kToMenu + "1{Up}{F1}{Enter}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}"
                            "{Del}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F11}{F12}",
                  Then(kToMenuScreens, Then({1, kNothing, kNothing, kNothing, kNothing, 2},
                                            std::vector<int>(38, kNothing)))},
        ChainCase{"ExtendedKeysDoNothingOnTitlePagesAndLastPage",
                  "{Up}{F1}{Enter}{Down}{F12}{Enter}{Del}{Enter}4" + Repeat("{Enter}", 5) +
                      "{Up}{F9}{Home}",
                  Then({kNothing, kNothing, kNothing, kNothing, kLabWork, kNothing, kNothing,
                        kNothing, kNothing, kTopic, kNothing, kNothing, kMenu},
                       Then(Range(14, 19), std::vector<int>(6, kNothing)))},
        ChainCase{"MenuRedrawsOnceForAnExtendedKey", kToMenu + "{Up}{F5}",
                  Then(kToMenuScreens, {kNothing, kMenu, kNothing, kMenu})}),
    [](const ::testing::TestParamInfo<ChainCase>& param_info) { return param_info.param.name; });

// Keys typed while a page animates wait in order; each page they lead to is
// drawn whole, animation included, before the next key is read.
TEST(BiplabChain, KeysTypedDuringAnAnimationMoveOnePageEach) {
  const ProgramRun run = RunProgram(kToMenu + "1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  // Three Enters for the titles, the 1 and six Enters for the pages make ten steps. The 1 is step
  // 3 and shows page 1, so from there on step i shows page i - 2: step 7 shows page 5.
  ASSERT_EQ(run.steps.size(), 10u);
  EXPECT_EQ(run.steps[7].drawn, Reference(5));
  EXPECT_EQ(run.steps[8].drawn, Reference(6));
  EXPECT_EQ(run.steps[9].drawn, Reference(7));
  // A step's time is when its key was read, so the difference between two steps is the time taken
  // by the page drawn in between.
  EXPECT_EQ(run.steps[8].ms - run.steps[7].ms, 13750);  // P5 animates before the next read
  EXPECT_EQ(run.steps[9].ms - run.steps[8].ms, 0);      // P6 is static
}

// Every footer shows exactly the keys its page accepts.
TEST(BiplabChain, FootersShowTheAcceptedKeys) {
  // Spelled out again because the shell keeps its own prompts in an unnamed namespace.
  const std::string kForward = "Вперед-\"ENTER\"", kBack = "Назад-\"ESC\"",
                    kMenuKey = "Выход в меню-\"ПРОБЕЛ\"";
  for (int page = 1; page <= biplab::kChainLength; ++page) {
    SCOPED_TRACE(page);
    StartHeadless("");
    biplab::ShowChainPage(page);
    const auto texts = labscreen::testing::CapturedTexts();
    // Counting the prompts, and not just noting them, also catches one that is drawn twice. Asking
    // for a prompt that was not seen gives 0, which is what the checks below rely on.
    std::map<std::string, int> prompts;
    for (const auto& t : texts)
      if (t.text == kForward || t.text == kBack || t.text == kMenuKey) {
        EXPECT_EQ(t.colour, labscreen::LightCyan);
        EXPECT_EQ(t.mag, 1);
        ++prompts[t.text];
      }
    const std::string_view keys = biplab::AcceptedKeys(page);
    EXPECT_EQ(prompts[kForward], keys.find('\r') != keys.npos ? 1 : 0);
    EXPECT_EQ(prompts[kBack], keys.find('\x1b') != keys.npos ? 1 : 0);
    // The way to the menu is required on every page, whatever its other keys are.
    EXPECT_EQ(prompts[kMenuKey], 1);
    EXPECT_EQ(keys.find(' ') != keys.npos, true);
  }
  // Pins the two ends of the chain by value: page 1 has no Esc and page 19 no Enter.
  EXPECT_EQ(biplab::AcceptedKeys(1), "\r ");
  EXPECT_EQ(biplab::AcceptedKeys(19), "\x1b ");
}

// Where a text of font 0 stands: x1, y1, x2, y2, inclusive.
struct Box {
  int x1, y1, x2, y2;
  // The corners belong to the box, so sharing one pixel counts as meeting: x 0..7 and 8..15 stay
  // apart, while 0..8 and 8..15 meet.
  bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

Box BoxOf(const labscreen::testing::TextCall& t) {
  int chars = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a Cyrillic letter
  // of two bytes counts as one character.
  for (const char c : t.text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const int mag = std::max(1, t.mag);
  // A character is 8 by 8 pixels times the magnification, and the -1 makes the far corner
  // inclusive. The back prompt has 11 characters, so from x 270 it reaches 270 + 88 - 1 = 357.
  return {t.x, t.y, t.x + 8 * mag * chars - 1, t.y + 8 * mag - 1};
}

// The footer of every page stands clear of the page: no text of the page meets a prompt of the
// footer, nothing but the prompt's own LightCyan is drawn under it, and it lies on the screen.
TEST(BiplabChain, EveryFooterStandsClearOfItsPage) {
  const std::set<std::string> prompts = {"Вперед-\"ENTER\"", "Назад-\"ESC\"",
                                         "Выход в меню-\"ПРОБЕЛ\""};
  for (int page = 1; page <= biplab::kChainLength; ++page) {
    SCOPED_TRACE(page);
    StartHeadless("");
    biplab::ShowChainPage(page);
    std::vector<Box> footer, others;
    for (const auto& t : labscreen::testing::CapturedTexts())
      (prompts.count(t.text) ? footer : others).push_back(BoxOf(t));
    // The first and last pages have two prompts and the others three. Without this check a page
    // whose prompts were not recognised would pass with nothing compared.
    ASSERT_GE(footer.size(), 2u);
    for (const Box& f : footer) {
      // The screen is 640 by 480, so 639 and 479 are the last column and row.
      EXPECT_GE(f.x1, 0);
      EXPECT_LE(f.x2, 639);
      EXPECT_LE(f.y2, 479);
      for (const Box& o : others) EXPECT_FALSE(f.Meets(o)) << o.x1 << "," << o.y1;
      // The box comparison sees only texts; reading the pixels also finds lines and fills that run
      // under a prompt. The ASSERT leaves the whole test at the first wrong pixel, so later pages
      // are then not looked at.
      for (int y = f.y1; y <= f.y2; ++y)
        for (int x = f.x1; x <= f.x2; ++x) {
          const int c = labscreen::GetPixel(x, y);
          ASSERT_TRUE(c == labscreen::Black || c == labscreen::LightCyan) << x << "," << y;
        }
    }
  }
}

// Every page clears the whole screen and reads no key: it looks the same whatever page came
// before it.
TEST(BiplabChain, EveryPageClearsTheWholeScreen) {
  for (int page = 1; page <= biplab::kChainLength; ++page) {
    SCOPED_TRACE(page);
    StartHeadless("");  // a key read would throw ScriptExhausted
    // Paints the screen in a colour that must be gone afterwards: a brown pixel left over is one
    // the page did not clear. This holds only as long as no page draws in Brown itself.
    labscreen::SetFillStyle(labscreen::SolidFill, labscreen::Brown);
    labscreen::Bar(0, 0, 639, 479);
    biplab::ShowChainPage(page);
    int brown = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) brown += labscreen::GetPixel(x, y) == labscreen::Brown;
    EXPECT_EQ(brown, 0);
  }
}

TEST(BiplabChain, TitlePagesAndMenu) {
  // The fields are x, y, colour, font, direction, magnification and text. These lists are written
  // out because the other tests compare the shell with references drawn by the same functions,
  // which would not notice a changed text or position.
  EXPECT_EQ(Reference(kCredits), (Texts{"100\t135\t11\t0\t0\t3\tУчебная программа",
                                        "70\t215\t11\t0\t0\t3\tпо курсу ЦСП PDH и SDH",
                                        "100\t295\t11\t0\t0\t3\tКафедра связи",
                                        "250\t450\t15\t0\t0\t1\tНажмите \"Enter\""}));
  EXPECT_EQ(Reference(kLabWork),
            (Texts{"90\t150\t10\t0\t0\t4\tЛАБОРАТОРНАЯ ", "180\t250\t10\t0\t0\t4\tРАБОТА",
                   "250\t450\t15\t0\t0\t1\tНажмите \"Enter\""}));
  EXPECT_EQ(
      Reference(kTopic),
      (Texts{"90\t100\t13\t0\t0\t3\tПРИНЦИПЫ КОНТРОЛЯ", "110\t200\t13\t0\t0\t3\tБИТОВЫХ ОШИБОК",
             "110\t300\t13\t0\t0\t3\tВ СИСТЕМАХ SDH", "250\t450\t15\t0\t0\t1\tНажмите \"Enter\""}));
  // Each item's text comes before its number, in the order ShowMainMenu draws them.
  EXPECT_EQ(Reference(kMenu),
            (Texts{"50\t50\t10\t0\t0\t2\tПринципы контроля битовых ошибок",
                   "200\t75\t10\t0\t0\t2\tв системах SDH", "250\t130\t13\t0\t0\t2\tМЕНЮ",
                   "250\t180\t14\t0\t0\t2\tSTM-1", "200\t180\t11\t0\t0\t2\t1.",
                   "250\t210\t14\t0\t0\t2\tVC 4", "200\t210\t11\t0\t0\t2\t2.",
                   "250\t240\t14\t0\t0\t2\tVC 3", "200\t240\t11\t0\t0\t2\t3.",
                   "250\t270\t14\t0\t0\t2\tVC 12", "200\t270\t11\t0\t0\t2\t4.",
                   "250\t300\t14\t0\t0\t2\tВЫХОД", "200\t300\t11\t0\t0\t2\t5.",
                   "100\t380\t13\t0\t0\t1\tВЫБЕРИТЕ ПУНКТ В МЕНЮ И НАЖМИТЕ НУЖНУЮ КЛАВИШУ"}));
}

// The built program: a full walk ends with status 0 on menu item 5; each page is named
// before its keys.
TEST(BiplabProgram, WalksTheChainAndEndsOnMenuItemFive) {
  const int last = biplab::kChainLength;
  // Goes from page 1 to page 19 with 18 Enters, back to the menu with Space and out with 5.
  const auto run = labtest::RunLab("biplab", kToMenu + "1" + Repeat("{Enter}", last - 1) + " 5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"0"});
  // 3 + 1 + 18 + 1 + 1 = 24 keys, which is 19 + 5.
  EXPECT_EQ(run.Fields("key").size(), static_cast<std::size_t>(last + 5));  // 3 titles, 1, ..., 5
  std::vector<std::string> pages = {"ShowCreditsPage", "ShowLabWorkTitle", "ShowTopicTitle",
                                    "ShowMainMenu"};
  for (int n = 1; n <= last; ++n) pages.emplace_back(biplab::ChainPageName(n));
  // The menu appears a second time because Space on the last page leads back to it.
  pages.emplace_back("ShowMainMenu");
  EXPECT_EQ(run.Fields("page"), pages);
}

// When graphics cannot start the program says why and ends at once with status 1.
TEST(BiplabProgram, FailedGraphicsStartSaysWhyAndEndsWithStatusOne) {
  // An unknown driver name makes the graphics start fail; the {Enter} is there to show that no key
  // is read in that case.
  const auto run = labtest::RunLab("biplab", "{Enter}", {"LABSCREEN_DRIVER=no-such-driver"});
  EXPECT_EQ(run.status, 1);
  // The part up to the first colon comes from StartGraphics, the rest from GraphErrorMsg.
  EXPECT_EQ(run.output,
            "Ошибка инициализации графики: неверный графический драйвер: неизвестный "
            "LABSCREEN_DRIVER no-such-driver (sdl, headless)\n");
  // No title page may be drawn once the start has failed.
  EXPECT_TRUE(run.Fields("text").empty());
  EXPECT_TRUE(run.Fields("key").empty());
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"1"});
}

}  // namespace
