#include "shell.h"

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

struct MenuItem {
  int key;
  std::string_view text;
  std::span<const NamedPage> pages;  // shown in order; none: end of the program
};

constexpr NamedPage kTitlePage = LABSCREEN_PAGE(ShowFaultTitlePage);
constexpr NamedPage kIntroPage = LABSCREEN_PAGE(ShowDemoIntroPage);
constexpr NamedPage kModePage = LABSCREEN_PAGE(ChooseOutputMode);
constexpr std::string_view kMenuPage = LABSCREEN_PAGE_NAME(ShowScenarioMenu);

// Menu items 2-8, and the automatic mode in this order.
constexpr NamedPage kScenarios[7] = {
    LABSCREEN_PAGE(ShowRegScenario),   LABSCREEN_PAGE(ShowLtScenario),
    LABSCREEN_PAGE(ShowHovcScenario),  LABSCREEN_PAGE(ShowLovcScenario),
    LABSCREEN_PAGE(ShowBipNScenario),  LABSCREEN_PAGE(ShowBip8Scenario),
    LABSCREEN_PAGE(ShowBip24Scenario),
};

// The scenario of menu item 2-8.
constexpr std::span<const NamedPage> Scenario(int item) { return {&kScenarios[item - 2], 1}; }

constexpr MenuItem kMenu[9] = {
    {'1', "1. Введение. "_cp866, kNetworkModelPages},
    {'2', "2. Сигналы, формируемые в REG."_cp866, Scenario(2)},
    {'3', "3. Сигналы, формируемые в LT."_cp866, Scenario(3)},
    {'4', "4. Сигналы, формируемые в HOVC "_cp866, Scenario(4)},
    {'5', "5. Сигналы, формируемые в LOVC."_cp866, Scenario(5)},
    {'6', "6. Сигналы, формируемые при BIP-8/BIP-2"_cp866, Scenario(6)},
    {'7', "7. Сигналы, формируемые при BIP-8."_cp866, Scenario(7)},
    {'8', "8. Сигналы, формируемые при BIP-24."_cp866, Scenario(8)},
    {'9', "9. ВЫХОД."_cp866, {}},
};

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

// True when the graphics surface is up; otherwise says so on the console.
bool StartGraphics() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result == grOk) return true;
  WriteLn(std::string("faultlab: не удалось запустить графический режим: "_cp866) +
          GraphErrorMsg(result));
  return false;
}

}  // namespace

void ShowFaultTitlePage() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(10, 20, "Кафедра цифровых систем передачи"_cp866);
  OutTextXY(10, 40, "Лабораторный практикум по курсу \"Цифровые системы передачи\""_cp866);
  OutTextXY(10, 60, "Раздел \"Синхронная цифровая иерархия (SDH)\""_cp866);
  SetColor(Green);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(10, 140, "         ЛАБОРАТОРНАЯ РАБОТА"_cp866);
  SetColor(Yellow);
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(10, 230, "    ПРИНЦИПЫ ИНДИКАЦИИ"_cp866);
  OutTextXY(10, 270, "      НЕИСПРАВНОСТЕЙ"_cp866);
  OutTextXY(10, 310, "        В ЦСП SDH"_cp866);
  SetColor(Cyan);
  SetTextStyle(DefaultFont, HorizDir, 1);
  int key = 0;
  do {
    OutTextXY(10, 450, "                     для начала работы нажмите \"Enter\""_cp866);
    key = ReadKey();
  } while (key != kEnter);
}

void ShowDemoIntroPage() {
  ClearScreen();
  SetColor(LightCyan);
  DrawTextColumn(10, 40, 15, kIntroLines);
  SetColor(LightMagenta);
  OutTextXY(10, 450, "Желаем Вам успехов!!!"_cp866);
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
  ReadKey();
  ClearScreen();
}

void ChooseOutputMode() {
  for (;;) {
    ClearRect(500, 20, 640, 40);
    SetColor(LightGreen);
    OutTextXY(10, 400, "Предлагаем выбрать режим управления выводом информации на экран: "_cp866);
    OutTextXY(10, 415, " вручную(1) или автоматически(2)"_cp866);
    const int key = ReadKey();
    if (key == '2') {
      RunAutomaticMode();
      return;
    }
    if (key == kEsc) return;  // at once, the graphics left as they are
    if (key == '1') {
      RunScenarioMenu();
      return;
    }
  }
}

void RunAutomaticMode() {
  for (const auto& scenario : kScenarios) scenario.Show();
  ClearScreen();
  RunScenarioMenu();
}

int ShowScenarioMenu() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  for (int i = 0; i < 9; ++i) OutTextXY(10, 40 + 40 * i, kMenu[i].text);
  SetColor(Cyan);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(10, 450, "                    Для начала работы введите НОМЕР  страницы."_cp866);
  return ReadKey();
}

void RunScenarioMenu() {
  for (;;) {
    NamePage(kMenuPage);
    const int key = ShowScenarioMenu();
    if (key == kEsc) break;
    const MenuItem* chosen = nullptr;
    for (const auto& item : kMenu)
      if (item.key == key) chosen = &item;
    if (!chosen) continue;
    if (chosen->pages.empty()) break;
    for (const auto& page : chosen->pages) page.Show();
  }
  CloseGraph();
}

int RunFaultlab() {
  if (!StartGraphics()) return 1;
  kTitlePage.Show();
  kIntroPage.Show();
  ShowNetworkModelPages();
  kModePage.Show();
  return 0;
}

std::vector<std::string_view> PageNames() {
  std::vector<std::string_view> names = {kTitlePage.name, kIntroPage.name};
  for (const auto& page : kNetworkModelPages) names.push_back(page.name);
  names.insert(names.end(), {kModePage.name, kMenuPage});
  for (const auto& page : kScenarios) names.push_back(page.name);
  return names;
}

}  // namespace faultlab
