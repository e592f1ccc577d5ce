#include "shell.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

std::string LastKey;

namespace {

enum class Footer { kRow, kFirstPage, kStacked, kLastPage };

struct ChainPage {
  NamedPage page;
  std::string_view keys;  // accepted keys
  Footer footer;
  int footer_y;  // row form only
};

constexpr std::string_view kAllKeys = "\r\x1b ";

// P1 ... P19 in chain order.
constexpr ChainPage kPageChain[kChainLength] = {
    {LABSCREEN_PAGE(ShowStm1FrameMatrix), "\r ", Footer::kFirstPage, 0},
    {LABSCREEN_PAGE(ShowStm1Structure), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowRsohMatrix), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowMsohMatrix), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowBip8Procedure), kAllKeys, Footer::kRow, 472},
    {LABSCREEN_PAGE(ShowParityGeneration), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowB1Regenerators), kAllKeys, Footer::kRow, 460},
    {LABSCREEN_PAGE(ShowErrorNorms), kAllKeys, Footer::kRow, 472},
    {LABSCREEN_PAGE(ShowStmNAndPoh), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowVc4PohFirst), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowVc4PohSecond), kAllKeys, Footer::kRow, 470},
    {LABSCREEN_PAGE(ShowB3Procedure), kAllKeys, Footer::kRow, 472},
    {LABSCREEN_PAGE(ShowVc3Poh), kAllKeys, Footer::kRow, 465},
    {LABSCREEN_PAGE(ShowVc12Structure), kAllKeys, Footer::kStacked, 0},
    {LABSCREEN_PAGE(ShowV5Byte), kAllKeys, Footer::kRow, 470},
    {LABSCREEN_PAGE(ShowBip2TransmitStage), kAllKeys, Footer::kRow, 472},
    {LABSCREEN_PAGE(ShowBip2ReceiveStage), kAllKeys, Footer::kRow, 470},
    {LABSCREEN_PAGE(ShowFarEndSignals), kAllKeys, Footer::kRow, 470},
    {LABSCREEN_PAGE(ShowAisSignal), "\x1b ", Footer::kLastPage, 0},
};

// The title pages, each closed by Enter, and the menu.
constexpr NamedPage kTitlePages[] = {LABSCREEN_PAGE(ShowCreditsPage),
                                     LABSCREEN_PAGE(ShowLabWorkTitle),
                                     LABSCREEN_PAGE(ShowTopicTitle)};
constexpr NamedPage kMenuPage = LABSCREEN_PAGE(ShowMainMenu);

constexpr std::string_view kForward = "Вперед-\"ENTER\""_cp866;
constexpr std::string_view kBack = "Назад-\"ESC\""_cp866;
constexpr std::string_view kToMenu = "Выход в меню-\"ПРОБЕЛ\""_cp866;

void DrawFooter(Footer footer, int y) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  switch (footer) {
    case Footer::kRow:
      OutTextXY(100, y, kForward);
      OutTextXY(270, y, kBack);
      OutTextXY(400, y, kToMenu);
      break;
    case Footer::kFirstPage:
      OutTextXY(450, 450, kForward);
      OutTextXY(450, 465, kToMenu);
      break;
    case Footer::kStacked:
      OutTextXY(450, 430, kForward);
      OutTextXY(450, 445, kBack);
      OutTextXY(450, 460, kToMenu);
      break;
    case Footer::kLastPage:
      OutTextXY(270, 470, kBack);
      OutTextXY(400, 470, kToMenu);
      break;
  }
}

bool LastKeyIs(int code) { return LastKey.size() == 1 && LastKey[0] == static_cast<char>(code); }

void ReadKeyAmong(std::string_view keys) {
  for (;;) {
    ReadKeyString();
    if (LastKey.size() == 1 && LastKey[0] != '\0' && keys.find(LastKey[0]) != keys.npos) return;
  }
}

void DrawPressEnter() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(250, 450, "Нажмите \"Enter\""_cp866);
}

// Walks the chain from page n until Space.
void WalkChain(int n) {
  for (;;) {
    ShowChainPage(n);
    ReadKeyAmong(AcceptedKeys(n));
    if (LastKeyIs(kEnter)) {
      ++n;
    } else if (LastKeyIs(kEsc)) {
      --n;
    } else {  // Space: back to the menu
      return;
    }
  }
}

}  // namespace

void StartGraphicsOrExit() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(1);
}

void ReadKeyString() {
  const int code = ReadKey();
  if (code == 0) ReadKey();  // the scan code of a key without a character
  LastKey.assign(1, static_cast<char>(code));
}

void WaitForEnter() {
  do {
    ReadKeyString();
  } while (!LastKeyIs(kEnter));
}

void ShowCreditsPage() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 3);
  SetColor(LightCyan);
  OutTextXY(100, 135, "Учебная программа"_cp866);
  OutTextXY(70, 215, "по курсу ЦСП PDH и SDH"_cp866);
  OutTextXY(100, 295, "Кафедра связи"_cp866);
  DrawPressEnter();
}

void ShowLabWorkTitle() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 4);
  SetColor(LightGreen);
  OutTextXY(90, 150, "ЛАБОРАТОРНАЯ "_cp866);
  OutTextXY(180, 250, "РАБОТА"_cp866);
  DrawPressEnter();
}

void ShowTopicTitle() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 3);
  SetColor(LightMagenta);
  OutTextXY(90, 100, "ПРИНЦИПЫ КОНТРОЛЯ"_cp866);
  OutTextXY(110, 200, "БИТОВЫХ ОШИБОК"_cp866);
  OutTextXY(110, 300, "В СИСТЕМАХ SDH"_cp866);
  DrawPressEnter();
}

void ShowMainMenu() {
  static constexpr std::string_view kItems[5] = {"STM-1", "VC 4", "VC 3", "VC 12", "ВЫХОД"_cp866};
  static constexpr std::string_view kNumbers[5] = {"1.", "2.", "3.", "4.", "5."};
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(50, 50, "Принципы контроля битовых ошибок"_cp866);
  OutTextXY(200, 75, "в системах SDH"_cp866);
  SetColor(LightMagenta);
  OutTextXY(250, 130, "МЕНЮ"_cp866);
  for (int i = 0; i < 5; ++i) {
    const int y = 180 + 30 * i;
    SetColor(Yellow);
    OutTextXY(250, y, kItems[i]);
    SetColor(LightCyan);
    OutTextXY(200, y, kNumbers[i]);
  }
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightMagenta);
  OutTextXY(100, 380, "ВЫБЕРИТЕ ПУНКТ В МЕНЮ И НАЖМИТЕ НУЖНУЮ КЛАВИШУ"_cp866);
}

void ShowChainPage(int n) {
  const ChainPage& page = kPageChain[n - 1];
  page.page.Show();
  DrawFooter(page.footer, page.footer_y);
}

std::string_view AcceptedKeys(int n) { return kPageChain[n - 1].keys; }

std::string_view ChainPageName(int n) { return kPageChain[n - 1].page.name; }

std::vector<std::string_view> PageNames() {
  std::vector<std::string_view> names;
  for (const auto& page : kTitlePages) names.push_back(page.name);
  names.push_back(kMenuPage.name);
  for (const auto& page : kPageChain) names.push_back(page.page.name);
  return names;
}

void RunPageChain() {
  for (;;) {
    kMenuPage.Show();
    ReadKeyString();
    while (LastKey.size() != 1 || LastKey[0] < '1' || LastKey[0] > '5') {
      kMenuPage.Show();
      ReadKeyString();
    }
    if (LastKey == "5") return;
    WalkChain(kMenuEntry[LastKey[0] - '0']);
  }
}

int RunBiplab() {
  StartGraphicsOrExit();
  for (const auto& page : kTitlePages) {
    page.Show();
    WaitForEnter();
  }
  RunPageChain();
  return 0;
}

}  // namespace biplab
