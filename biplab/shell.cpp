/*
 * Takes the user from graphics start through three title pages to a menu and a chain of nineteen
 * pages. The table kPageChain holds each page's drawing function, accepted keys and footer form,
 * and ChainPageValue turns a row into a labscreen Page that pairs every key with a Go. RunPage and
 * RunPages then show the pages and act on the keys. The menu passes its choice back through an int
 * that its key actions write, and RunPageChain starts the chain from there, returning to the menu
 * each time the chain is left. Graphics must be up before any page is shown.
 */
#include "shell.h"

#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>

#include <utility>
#include <vector>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// kRow sets three prompts on one line at the page's own height; the other forms have fixed places.
// kFirstPage leaves out the way back and kLastPage the way forward.
enum class Footer { kRow, kFirstPage, kStacked, kLastPage };

struct ChainPage {
  NamedPage page;
  std::string_view keys;  // accepted keys
  // The footer form is chosen separately from the keys, so a row must keep the two in step: a page
  // without Esc needs a form without the back prompt.
  Footer footer;
  int footer_y;  // row form only
};

// Enter, Esc and Space. The hex escape ends at the space because a space is no hex digit; a digit
// or a letter from a to f put there would be read as part of the escape.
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

// The chain tests look for these three prompts word for word, so a new wording has to be entered
// there as well.
constexpr std::string_view kForward = "Вперед-\"ENTER\""_cp866;
constexpr std::string_view kBack = "Назад-\"ESC\""_cp866;
constexpr std::string_view kToMenu = "Выход в меню-\"ПРОБЕЛ\""_cp866;

// Sets style and colour itself, since each page leaves behind whatever it used last.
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
    // Used by the VC-12 structure page, whose dimension lines reach down to y 479 on the left; the
    // prompts therefore stand one above another at x 450, clear of the figure.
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

// Sets size 1 again, because the title pages call it with size 3 or 4 still in force.
void DrawPressEnter() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(250, 450, "Нажмите \"Enter\""_cp866);
}

// Where a key of the chain leads.
Go ChainStep(char key) {
  if (key == kEnter) return Go::kNext;
  if (key == kEsc) return Go::kBack;
  // Every key other than Enter and Esc ends up here, so a further key added to a page's accepted
  // keys would lead to the menu unless it gets a case of its own.
  return Go::kMenu;  // Space
}

// Page n (1..19) as the runner shows it.
Page ChainPageValue(int n) {
  // The index is not checked, so n must lie in 1..19. The draw lambda keeps this reference after
  // the function returns, which works because the table lives as long as the program.
  const ChainPage& page = kPageChain[n - 1];
  std::vector<PageKey> keys;
  for (const char key : page.keys) keys.push_back({key, ChainStep(key)});
  return {.name = page.page.name,
          .draw =
              [&page] {
                // The page comes first because it clears the screen and would wipe out a footer
                // drawn before it.
                page.page.show();
                DrawFooter(page.footer, page.footer_y);
              },
          .keys = std::move(keys)};
}

const std::vector<Page>& ChainPages() {
  // Built once, on the first call, and then shared by ShowChainPage, RunPageAlone and
  // RunPageChain, so the returned reference stays valid.
  static const std::vector<Page> pages = [] {
    std::vector<Page> all;
    for (int n = 1; n <= kChainLength; ++n) all.push_back(ChainPageValue(n));
    return all;
  }();
  return pages;
}

}  // namespace

bool StartGraphics() {
  // Detect leaves the choice of driver to the library.
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result == grOk) return true;
  WriteErrorLn(std::string(TextPiece("Ошибка инициализации графики: "_cp866)) +
               GraphErrorMsg(result));
  return false;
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
  // The order is tied to MenuPageValue and kMenuEntry: the text at index i belongs to key '1' + i,
  // and the fifth item is the one that ends the program.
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
  // Puts drawing back to its defaults so that nothing set by earlier drawing shows in the page.
  ResetDrawState();
  ChainPages()[n - 1].draw();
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

namespace {

// The key actions write to entry by reference, so the caller's variable must outlive the returned
// Page. Keys 1 to 4 set it; 5 and any other key leave it as it was.
Page MenuPageValue(int& entry) {
  std::vector<PageKey> keys;
  // item is captured by value, so each key keeps its own: '4' stores kMenuEntry[3], which is 14.
  for (int item = 0; item < 4; ++item)
    keys.push_back({'1' + item, Go::kNext, [&entry, item] { entry = kMenuEntry[item]; }});
  keys.push_back({'5', Go::kEnd});
  keys.push_back({kAnyKey, Go::kStay});  // any other key draws the menu again
  return {.name = kMenuPage.name, .draw = kMenuPage.show, .keys = std::move(keys)};
}

Page TitlePageValue(const NamedPage& page) {
  return {.name = page.name, .draw = page.show, .keys = {{kEnter, Go::kNext}}};
}

}  // namespace

bool RunPageAlone(std::string_view name) {
  // Needed only to build the menu page; a choice made here is dropped, because no chain follows.
  int entry = 0;
  if (name == kMenuPage.name) {
    RunPage(MenuPageValue(entry));
    return true;
  }
  for (const auto& page : kTitlePages) {
    if (page.name != name) continue;
    RunPage(TitlePageValue(page));
    return true;
  }
  for (const auto& page : ChainPages()) {
    if (page.name != name) continue;
    RunPage(page);
    return true;
  }
  return false;
}

void RunPageChain() {
  for (;;) {
    int entry = 0;
    // Any result but kEnd means one of the items 1 to 4 was chosen, so entry then holds a page
    // number and is no longer 0.
    if (RunPage(MenuPageValue(entry)) == Go::kEnd) return;
    // Pages count from 1 and the vector from 0: menu item 2 gives entry 10, which is index 9,
    // ShowVc4PohFirst.
    RunPages(ChainPages(), entry - 1);
  }
}

int RunBiplab() {
  // A failed start ends the program with status 1, silently.
  if (!StartGraphics()) return 1;
  // The titles run once, ahead of the menu loop; leaving the chain leads back to the menu and not
  // to them.
  for (const auto& page : kTitlePages) RunPage(TitlePageValue(page));
  RunPageChain();
  return 0;
}

}  // namespace biplab
