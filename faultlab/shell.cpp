/*
 * Drives the whole lab session as a run of pages handed to labscreen, each a name, a draw function
 * and the keys that leave it. RunFaultlab starts the graphics, then shows the title, the
 * introduction, the network pages and the mode prompt. The chosen mode runs inside the prompt
 * page's own draw call, so the scenarios and the menu loop are nested there. The constant page
 * tables feed the menu, the automatic mode, PageNames and RunPageAlone alike. The menu loop closes
 * the graphics on its way out.
 */
#include "shell.h"

#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network_model.h"
#include "scenarios.h"

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// One table row is both what the menu draws and what its key does.
struct MenuItem {
  int key;
  std::string_view text;
  std::span<const NamedPage> pages;  // shown in order; none: end of the program
  bool any_key = false;              // each page waits for a key (the scenarios wait in steps)
};

// Each constant ties a page's name to its draw function, so the shell, RunPageAlone and PageNames
// use the same name for it.
constexpr NamedPage kTitlePage = LABSCREEN_PAGE(ShowFaultTitlePage);
constexpr NamedPage kIntroPage = LABSCREEN_PAGE(ShowDemoIntroPage);
constexpr NamedPage kModePage = LABSCREEN_PAGE(ChooseOutputMode);
constexpr NamedPage kMenuPage = LABSCREEN_PAGE(ShowScenarioMenu);

// Menu items 2-8, and the automatic mode in this order.
constexpr NamedPage kScenarios[7] = {
    LABSCREEN_PAGE(ShowRegScenario),   LABSCREEN_PAGE(ShowLtScenario),
    LABSCREEN_PAGE(ShowHovcScenario),  LABSCREEN_PAGE(ShowLovcScenario),
    LABSCREEN_PAGE(ShowBipNScenario),  LABSCREEN_PAGE(ShowBip8Scenario),
    LABSCREEN_PAGE(ShowBip24Scenario),
};

// The scenario of menu item 2-8.
constexpr std::span<const NamedPage> Scenario(int item) { return {&kScenarios[item - 2], 1}; }

// The key, the number inside the text and the argument of Scenario() must agree row by row: '4'
// shows "4." and takes kScenarios[2], the HOVC page. Rows of scenarios leave any_key false; the
// empty page list of '9' is what makes it the exit.
constexpr MenuItem kMenu[9] = {
    {'1', "1. Введение. "_cp866, kNetworkModelPages, true},
    {'2', "2. Сигналы, формируемые в REG."_cp866, Scenario(2)},
    {'3', "3. Сигналы, формируемые в LT."_cp866, Scenario(3)},
    {'4', "4. Сигналы, формируемые в HOVC "_cp866, Scenario(4)},
    {'5', "5. Сигналы, формируемые в LOVC."_cp866, Scenario(5)},
    {'6', "6. Сигналы, формируемые при BIP-8/BIP-2"_cp866, Scenario(6)},
    {'7', "7. Сигналы, формируемые при BIP-8."_cp866, Scenario(7)},
    {'8', "8. Сигналы, формируемые при BIP-24."_cp866, Scenario(8)},
    {'9', "9. ВЫХОД."_cp866, {}},
};

// The lines are broken by hand and words run on across a hyphen ("пояс-", "няет"), so editing one
// line may mean moving text in those below. A fourteenth line needs a larger bound to compile; a
// removed one would leave an empty string at the end.
constexpr std::string_view kIntroLines[13] = {
    "    Вашему вниманию предлагается демонстрационная программа, которая пояс-"_cp866,
    "няет принципы передачи сигналов управления в сетях Синхронной Цифровой Ие-"_cp866,
    "рархии (сокращенно СЦИ или SDH)."_cp866,
    "    Каждую иллюстрацию перерисуйте, пожалуйста, в тетрадь вместе с поясне-"_cp866,
    "ниями к ней. Перемещение по программе происходит согласно подсказкам, кото-"_cp866,
    "рые выводятся на экран."_cp866,
    "    Для первого знакомства с материалом рекомендуется автоматический режим"_cp866,
    "вывода (2), при котором материал проходится подряд, без меню. После оконча-"_cp866,
    "ния этого режима, а также при выборе ручного режима вывода (1), предлагает-"_cp866,
    "ся меню, из которого можно повторно выбрать любой пункт."_cp866,
    "    В программе рассматривается случай, когда в системе передачи одновремен-"_cp866,
    "но возникли все возможные ошибки, сигналы о которых передаются по линейному"_cp866,
    "тракту сети SDH."_cp866,
};

}  // namespace

// The mode prompt's keys: 1, 2 or Esc; any other key draws the prompt again.
int ChooseOutputModeKey() {
  int key = kEsc;
  std::vector<PageKey> keys;
  // int{} gives the elements one type, which a braced list in a range-for needs. Each action
  // copies k, which is gone after its pass, but refers to key, which lives until the step has run.
  for (const int k : {int{'1'}, int{'2'}, kEsc})
    keys.push_back({k, Go::kNext, [&key, k] { key = k; }});
  keys.push_back({kAnyKey, Go::kStay});
  RunPageStep({.draw = DrawModePrompt, .keys = std::move(keys)});
  return key;
}

// True when the graphics surface is up; otherwise says so on the console.
bool StartGraphics() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  // The result is kept so that the test and the message use the same code.
  const int result = GraphResult();
  if (result == grOk) return true;
  WriteErrorLn(std::string(TextPiece("faultlab: не удалось запустить графический режим: "_cp866)) +
               GraphErrorMsg(result));
  return false;
}

void ShowFaultTitlePage() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(10, 20, "Кафедра цифровых систем передачи"_cp866);
  OutTextXY(10, 40, "Лабораторный практикум по курсу \"Цифровые системы передачи\""_cp866);
  OutTextXY(10, 60, "Раздел \"Синхронная цифровая иерархия (SDH)\""_cp866);
  SetColor(Green);
  SetTextStyle(DefaultFont, HorizDir, 2);
  // Lines start at x = 10 and are centred by leading spaces, which grow with the text size. Here
  // nine spaces at 16 pixels shift the words by 144, so they span about 154 to 458 of 640.
  OutTextXY(10, 140, "         ЛАБОРАТОРНАЯ РАБОТА"_cp866);
  SetColor(Yellow);
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(10, 230, "    ПРИНЦИПЫ ИНДИКАЦИИ"_cp866);
  OutTextXY(10, 270, "      НЕИСПРАВНОСТЕЙ"_cp866);
  OutTextXY(10, 310, "        В ЦСП SDH"_cp866);
  SetColor(Cyan);
  // Back to size 1, also for the introduction page, which sets no text style of its own.
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(10, 450, "                     для начала работы нажмите \"Enter\""_cp866);
}

void ShowDemoIntroPage() {
  ClearScreen();
  SetColor(LightCyan);
  DrawTextColumn(10, 40, 15, kIntroLines);
  SetColor(LightMagenta);
  OutTextXY(10, 450, "Желаем Вам успехов!!!"_cp866);
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
}

void DrawModePrompt() {
  // Wipes the legend page's "Press any key" but keeps the legend. The screen is not cleared, so
  // drawing the prompt again after a wrong key paints the same text over itself.
  ClearRect(500, 20, 640, 40);
  SetColor(LightGreen);
  OutTextXY(10, 400, "Предлагаем выбрать режим управления выводом информации на экран: "_cp866);
  OutTextXY(10, 415, " вручную(1) или автоматически(2)"_cp866);
}

void ChooseOutputMode() {
  // Both modes end in the menu loop and return here once it has closed the graphics, so nothing
  // may be drawn after this switch.
  switch (ChooseOutputModeKey()) {
    case '2':
      RunAutomaticMode();
      break;
    case '1':
      RunScenarioMenu();
      break;
    default:  // Esc: at once, the graphics left as they are
      break;
  }
}

void RunAutomaticMode() {
  // No keys are given because a scenario waits for its own inside its steps.
  for (const auto& scenario : kScenarios) RunPage({.name = scenario.name, .draw = scenario.show});
  ClearScreen();
  RunScenarioMenu();
}

void ShowScenarioMenu() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  // Rows are 40 pixels apart, from y = 40 for item 1 to y = 360 for item 9, which leaves the hint
  // at 450 free.
  for (int i = 0; i < 9; ++i) OutTextXY(10, 40 + 40 * i, kMenu[i].text);
  SetColor(Cyan);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(10, 450, "                    Для начала работы введите НОМЕР  страницы."_cp866);
}

namespace {

// The menu page; the item chosen goes to `chosen`.
Page MenuPageValue(const MenuItem*& chosen) {
  // Esc has no action, so it ends the page with `chosen` as the caller set it.
  std::vector<PageKey> keys = {{kEsc, Go::kEnd}};
  // The actions run after this function has returned. They refer to the caller's pointer, which
  // must live until the page is done, and to rows of kMenu, which exist for the whole run.
  for (const auto& item : kMenu)
    keys.push_back({item.key, item.pages.empty() ? Go::kEnd : Go::kNext,
                    [&chosen, &item] { chosen = &item; }});
  keys.push_back({kAnyKey, Go::kStay});  // any other key draws the menu again
  return {.name = kMenuPage.name, .draw = kMenuPage.show, .keys = std::move(keys)};
}

// A page of a menu item: the network pages wait for any key, the scenarios in their steps.
Page ItemPageValue(const NamedPage& page, bool any_key) {
  // Both branches name the vector type, since a bare braced list cannot stand in a conditional
  // expression.
  return {.name = page.name,
          .draw = page.show,
          .keys = any_key ? std::vector<PageKey>{{kAnyKey, Go::kNext}} : std::vector<PageKey>{}};
}

Page TitlePageValue() {
  return {.name = kTitlePage.name,
          .draw = kTitlePage.show,
          .keys = {{kEnter, Go::kNext}, {kAnyKey, Go::kStay}}};
}

// The introduction leaves a clear screen for the network model.
Page IntroPageValue() {
  return {.name = kIntroPage.name,
          .draw = kIntroPage.show,
          .keys = {{kAnyKey, Go::kNext, ClearScreen}}};
}

}  // namespace

void RunScenarioMenu() {
  for (;;) {
    // Starts as null on each pass. The kEnd test must come before the loop over the pages, because
    // Esc leaves the pointer null; every key that gives kNext has set it.
    const MenuItem* chosen = nullptr;
    if (RunPage(MenuPageValue(chosen)) == Go::kEnd) break;
    for (const auto& page : chosen->pages) RunPage(ItemPageValue(page, chosen->any_key));
  }
  CloseGraph();
}

void ShowNetworkModelPages() {
  // Goes through the same table as menu item 1, with one key for each page.
  for (const auto& page : kNetworkModelPages) RunPage(ItemPageValue(page, true));
}

int RunFaultlab() {
  if (!StartGraphics()) return 1;
  RunPage(TitlePageValue());
  RunPage(IntroPageValue());
  ShowNetworkModelPages();
  // Has no keys of its own: ChooseOutputMode reads them, and by the time it returns the session is
  // over.
  RunPage({.name = kModePage.name, .draw = kModePage.show});
  return 0;
}

bool RunPageAlone(std::string_view name) {
  // Gives the menu page somewhere to put its choice; shown alone, the menu does not follow it.
  const MenuItem* chosen = nullptr;
  if (name == kTitlePage.name) {
    RunPage(TitlePageValue());
  } else if (name == kIntroPage.name) {
    RunPage(IntroPageValue());
  } else if (name == kModePage.name) {
    // The mode prompt stands over the legend page.
    kNetworkModelPages[1].Show();
    RunPage({.name = kModePage.name, .draw = kModePage.show});
  } else if (name == kMenuPage.name) {
    RunPage(MenuPageValue(chosen));
  } else {
    // The comma expression runs the page and then yields true, whichever key ended it.
    for (const auto& page : kNetworkModelPages)
      if (page.name == name) return RunPage(ItemPageValue(page, true)), true;
    for (const auto& page : kScenarios)
      if (page.name == name) return RunPage(ItemPageValue(page, false)), true;
    return false;
  }
  return true;
}

std::vector<std::string_view> PageNames() {
  // Follows the manual route, with the menu ahead of the scenarios. Each name listed here is one
  // that RunPageAlone accepts.
  std::vector<std::string_view> names = {kTitlePage.name, kIntroPage.name};
  for (const auto& page : kNetworkModelPages) names.push_back(page.name);
  names.insert(names.end(), {kModePage.name, kMenuPage.name});
  for (const auto& page : kScenarios) names.push_back(page.name);
  return names;
}

}  // namespace faultlab
