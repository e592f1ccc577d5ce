/*
 * Drives the teaching program from a set of page tables: a title page, a contents menu, nine
 * sections of pages, and the questions and tasks reached from the menu. RunMuxlab starts graphics
 * and hands over to RunContentsLoop, which turns the key chosen in the menu into a section or a
 * single page and comes back to the menu until Esc. Sections are plain data; SectionPageValue
 * turns a table entry into a Page whose drawing ends with the common prompt. Pages share one
 * screen and one drawing state, so the order of the entries matters: a page normally draws over
 * what the pages before it left.
 */
#include "shell.h"

#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <algorithm>
#include <string>

#include "journal.h"
#include "pages.h"
#include "questions.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The first entry shows its title, waits for Enter, then has the shell clear the screen before the
// page itself is drawn. The entries after it build on the picture already there, so reordering
// them changes what they are drawn over.
constexpr SectionPage kSection1[] = {{LABSCREEN_PAGE(ShowPdhSdhIntro), true, ShowPdhSdhTitle},
                                     {LABSCREEN_PAGE(ShowSdhLevels), false},
                                     {LABSCREEN_PAGE(ShowSdhMuxPrinciples), false},
                                     {LABSCREEN_PAGE(ShowMuxStructureElements), false}};
// Here the title is followed by a page with clear_first false, so the shell leaves the title on
// screen and ShowC12Intro has to cover it with its own drawing.
constexpr SectionPage kSection2[] = {{LABSCREEN_PAGE(ShowC12Intro), false, ShowC12Title},
                                     {LABSCREEN_PAGE(ShowC12Multiframe), false},
                                     {LABSCREEN_PAGE(ShowC12Structure), false},
                                     {LABSCREEN_PAGE(ShowC12FrameMatrix), false},
                                     {LABSCREEN_PAGE(ShowC12SerialLayout), false},
                                     {LABSCREEN_PAGE(ShowC12BitPlacement), false},
                                     {LABSCREEN_PAGE(ShowC12Justification), false},
                                     {LABSCREEN_PAGE(ShowC12JustificationBits), false},
                                     {LABSCREEN_PAGE(ShowC12PositiveJustification), false},
                                     {LABSCREEN_PAGE(ShowC12MappingModes), false},
                                     {LABSCREEN_PAGE(ShowC12BitSynchronous), false},
                                     {LABSCREEN_PAGE(ShowC12ByteSynchronous), false}};
// The clear comes before the second page, not the first: ShowVc12Formation starts on an empty
// screen and the later entries add to it.
constexpr SectionPage kSection3[] = {{LABSCREEN_PAGE(ShowVc12Intro), false},
                                     {LABSCREEN_PAGE(ShowVc12Formation), true},
                                     {LABSCREEN_PAGE(ShowVc12OverheadPositions), false},
                                     {LABSCREEN_PAGE(ShowVc12OverheadBytes), false},
                                     {LABSCREEN_PAGE(ShowV5Bits), false},
                                     {LABSCREEN_PAGE(ShowBip2SecondStage), false},
                                     {LABSCREEN_PAGE(ShowV5Indications), false},
                                     {LABSCREEN_PAGE(ShowVc12Summary), false}};
constexpr SectionPage kSection4[] = {{LABSCREEN_PAGE(ShowTu12Intro), false},
                                     {LABSCREEN_PAGE(ShowTu12Formation), false},
                                     {LABSCREEN_PAGE(ShowTu12VcPosition), false},
                                     {LABSCREEN_PAGE(ShowTuPayloadShift), false},
                                     {LABSCREEN_PAGE(ShowTuPointerBits), false},
                                     {LABSCREEN_PAGE(ShowTuPointerIncrease), false},
                                     {LABSCREEN_PAGE(ShowTuPointerDecrease), false},
                                     {LABSCREEN_PAGE(ShowTuPointerMajority), false},
                                     {LABSCREEN_PAGE(ShowNdfExampleStart), false},
                                     {LABSCREEN_PAGE(ShowNdfExampleFrames), false},
                                     {LABSCREEN_PAGE(ShowNdfExampleShift), false},
                                     {LABSCREEN_PAGE(ShowNdfExampleNewPointer), false},
                                     {LABSCREEN_PAGE(ShowV3AndByte35), false},
                                     {LABSCREEN_PAGE(ShowPayloadAndTransferCycles), false},
                                     {LABSCREEN_PAGE(ShowNoJustification), false},
                                     {LABSCREEN_PAGE(ShowPositiveJustification), false},
                                     {LABSCREEN_PAGE(ShowNegativeJustification), false}};
constexpr SectionPage kSection5[] = {
    {LABSCREEN_PAGE(ShowTug2Title), false},        {LABSCREEN_PAGE(ShowTug2Intro), false},
    {LABSCREEN_PAGE(ShowTu12Frames), false},       {LABSCREEN_PAGE(ShowTu12ColumnNumbers), false},
    {LABSCREEN_PAGE(ShowTug2Interleaving), false}, {LABSCREEN_PAGE(ShowTug2Frame), false}};
// ShowTug2Frame is also the last page of section 5. The repeated name is why PageNames looks for
// duplicates and why RunPageAlone has to settle on one of the two places.
constexpr SectionPage kSection6[] = {{LABSCREEN_PAGE(ShowTug3Intro), false},
                                     {LABSCREEN_PAGE(ShowTug2Frame), false},
                                     {LABSCREEN_PAGE(ShowTug3Formation), false},
                                     {LABSCREEN_PAGE(ShowTug3NpiBytes), false}};
constexpr SectionPage kSection7[] = {
    {LABSCREEN_PAGE(ShowVc4Intro), false}, {LABSCREEN_PAGE(ShowVc4Formation), false},
    {LABSCREEN_PAGE(ShowPohJ1), false},    {LABSCREEN_PAGE(ShowPohB3), false},
    {LABSCREEN_PAGE(ShowPohG1), false},    {LABSCREEN_PAGE(ShowPohOtherBytes), false}};
constexpr SectionPage kSection8[] = {
    {LABSCREEN_PAGE(ShowAu4Intro), false},       {LABSCREEN_PAGE(ShowAuohBytes), false},
    {LABSCREEN_PAGE(ShowAuPointer), false},      {LABSCREEN_PAGE(ShowAuTriadNumbering), false},
    {LABSCREEN_PAGE(ShowAuPayloadShift), false}, {LABSCREEN_PAGE(ShowAuNewDataExample), false},
    {LABSCREEN_PAGE(ShowAuNdfStep1), false},     {LABSCREEN_PAGE(ShowAuNdfStep2), false},
    {LABSCREEN_PAGE(ShowAuNdfStep3), false},     {LABSCREEN_PAGE(ShowAuJustificationBytes), false},
    {LABSCREEN_PAGE(ShowAuNegativeRule), false}, {LABSCREEN_PAGE(ShowAuNegativeExample), false},
    {LABSCREEN_PAGE(ShowAuPositiveRule), false}, {LABSCREEN_PAGE(ShowAuPositiveExample), false}};
constexpr SectionPage kSection9[] = {
    {LABSCREEN_PAGE(ShowStm1Intro), false}, {LABSCREEN_PAGE(ShowSohContents), false},
    {LABSCREEN_PAGE(ShowRsohBytes), false}, {LABSCREEN_PAGE(ShowRsohBytesMore), false},
    {LABSCREEN_PAGE(ShowMsohBytes), false}, {LABSCREEN_PAGE(ShowMsohBytesMore), false},
    {LABSCREEN_PAGE(ShowStm1Rate), false}};

// The pages outside the sections.
constexpr NamedPage kTitlePage = LABSCREEN_PAGE(ShowTitlePage);
constexpr NamedPage kContentsPage = LABSCREEN_PAGE(ShowContentsMenu);
constexpr NamedPage kQuestionsPage = LABSCREEN_PAGE(StartControlQuestions);
constexpr NamedPage kTasksPage = LABSCREEN_PAGE(StartTasks);

// N is deduced from the array, so a section's count follows its table when pages are added or
// removed. The Section keeps a bare pointer, which stays valid because the tables have static
// storage.
template <int N>
constexpr Section Of(const SectionPage (&pages)[N]) {
  return {pages, N};
}

// Where the prompt under a section page leads: Enter on, 0 back to the contents.
std::vector<PageKey> ContinueKeys() { return {{kEnter, Go::kNext}, {'0', Go::kMenu}}; }

// The title of a page that waits for Enter on a line of its own before the page proper.
Go RunTitleWait(std::string_view name, void (*title)()) {
  // Whatever is typed on the line is ignored; finishing the line is enough to go on.
  return RunPage(
      {.name = name, .draw = title, .on_line = [](const std::string&) { return Go::kNext; }});
}

}  // namespace

// Position gives the section number: section n is at index n - 1. The initializer is constant, so
// static initializers in other files can read a count from here before main runs.
const Section kSections[9] = {Of(kSection1), Of(kSection2), Of(kSection3),
                              Of(kSection4), Of(kSection5), Of(kSection6),
                              Of(kSection7), Of(kSection8), Of(kSection9)};

// The views point at the names held in the page tables and own nothing.
std::vector<std::string_view> PageNames() {
  std::vector<std::string_view> names = {kTitlePage.name, kContentsPage.name};
  for (const Section& section : kSections) {
    for (int i = 0; i < section.count; ++i) {
      const std::string_view name = section.pages[i].page.name;
      // A page listed twice keeps its first place. ShowTug2Frame, for example, is added with
      // section 5 and skipped in section 6.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  names.insert(names.end(), {kQuestionsPage.name, kQuestionPage, kResultsPage, kTasksPage.name});
  return names;
}

bool StartGraphics() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  // Kept in a variable because the same code is needed twice, for the test and for the message.
  const int result = GraphResult();
  if (result == grOk) return true;
  WriteErrorLn(std::string(TextPiece("Ошибка инициализации графики: "_cp866)) +
               GraphErrorMsg(result));
  std::string ignored;
  ReadLn(ignored);  // ends at Enter, or when standard input is closed
  return false;
}

// Draws without clearing the screen. The gap between y = 290 and y = 450 is where DrawNamePrompt
// puts its line at 384 and its refusal message at 420.
void ShowTitlePage() {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightRed);
  OutTextXY(160, 120, "лабораторная работа"_cp866);
  OutTextXY(240, 160, "по курсу "_cp866);
  SetColor(LightCyan);
  OutTextXY(110, 210, " Цифровые системы передачи "_cp866);
  OutTextXY(110, 250, "плезиохронной и синхронной "_cp866);
  OutTextXY(110, 290, "        иерархии "_cp866);
  SetColor(White);
  OutTextXY(100, 450, "Для продолжения нажмите Enter"_cp866);
}

void ShowContentsMenu() {
  // These are labels only. The keys that work are listed in ContentsPageValue and acted on in
  // RunContentsLoop, so a new item has to be added in those places too.
  static constexpr std::string_view kItems[] = {
      "    1 - Описание сети SDH."_cp866,
      "    2 - Формирование контейнера C12"_cp866,
      "    3 - Формирование виртуального контейнера VC12"_cp866,
      "    4 - Формирование транспортного блока TU12"_cp866,
      "    5 - Формирование группы транспортных блоков TUG2"_cp866,
      "    6 - Формирование группы транспортных блоков TUG3"_cp866,
      "    7 - Формирование виртуального контейнера VC4"_cp866,
      "    8 - Формирование административного блока AU4"_cp866,
      "    9 - Формирование синхронного транспортного модуля STM-1"_cp866,
      "    0 - Задачи"_cp866,
      "Enter - Контрольные вопросы"_cp866,
      "  Esc - Выход"_cp866,
  };
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  OutTextXY(200, 70, "Содержание"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  // Twelve items 20 pixels apart run from y = 110 to y = 330, which leaves room for the line at
  // 380.
  int y = 110;
  for (const auto item : kItems) {
    OutTextXY(70, y, item);
    y += 20;
  }
  SetColor(White);
  OutTextXY(100, 380, "Введите номер пункта"_cp866);
}

// Shared by the drawing and by ContinuePromptWordStart, so that the word positions move with the
// prompt.
constexpr int kPromptX = 20;
constexpr std::string_view kContinuePrompt =
    "Нажмите ENTER для продолжения, или 0 для выхода в главное меню"_cp866;

void DrawContinuePrompt() {
  // LightGreen and the size 1 horizontal font stay set after the prompt. A following page that
  // sets no colour of its own draws in this one, and the section tests expect that.
  SetColor(LightGreen);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(kPromptX, 470, kContinuePrompt);
}

// Treats one byte of the text as one 8-pixel cell. With the text as written above, x = 100 falls
// in cell (100 - 20) / 8 = 10, inside ENTER; stepping back to cell 8 gives 20 + 8 * 8 = 84.
int ContinuePromptWordStart(int x) {
  constexpr int kCharWidth = 8;  // font 0, as the prompt is drawn
  const std::string_view shown = CatalogueText(kContinuePrompt);
  // Needed before the division, which rounds towards zero: x = 15 would otherwise count as cell 0
  // and give 20, to the right of x.
  if (x < kPromptX) return x;
  std::size_t start = static_cast<std::size_t>((x - kPromptX) / kCharWidth);  // under x
  // The length is tested first, so the index is valid when the character is read.
  if (start >= shown.size() || shown[start] == ' ') return x;
  while (start > 0 && shown[start - 1] != ' ') --start;
  return kPromptX + kCharWidth * static_cast<int>(start);
}

bool AskContinue() {
  // The step has no name and draws nothing but the prompt, so the page already on screen stays
  // visible above it.
  return RunPageStep({.draw = DrawContinuePrompt, .keys = ContinueKeys()}) == Go::kMenu;
}

// The drawing function holds a reference to the entry, so the entry must outlive the Page. Entries
// from the static tables do.
Page SectionPageValue(const SectionPage& entry) {
  return {.name = entry.page.name,
          .draw =
              [&entry] {
                // The order matters: clearing later would wipe the page, and the prompt comes last
                // so that its colour and font are what the next page starts with.
                if (entry.clear_first) ClearDevice();
                entry.page.show();
                DrawContinuePrompt();
              },
          .keys = ContinueKeys()};
}

void RunSection(int number) {
  // The number is not checked, so the caller must pass 1 to 9.
  const Section& section = kSections[number - 1];
  std::vector<Page> pages;
  for (int i = 0; i < section.count; ++i) pages.push_back(SectionPageValue(section.pages[i]));
  const SectionPage& first = section.pages[0];
  // A titled first page needs a line wait before its key wait, so it is run by hand here. In
  // section 1 that means ShowPdhSdhTitle, Enter, ShowPdhSdhIntro, Enter or 0, and then the list
  // from ShowSdhLevels on.
  if (first.title) {
    RunTitleWait(first.page.name, first.title);
    // The page proper goes on under the name its title wait gave.
    if (RunPageStep(pages[0]) == Go::kMenu && section.count > 1) return;
    RunPages(pages, 1);
    return;
  }
  RunPages(pages);
}

namespace {

// Where results are recorded the title page asks for the name under the course's lines, and
// goes on only with one.
void DrawNamePrompt(bool refused) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  constexpr std::string_view kPrompt = "Фамилия и имя:"_cp866;
  OutTextXY(100, 384, kPrompt);
  // The name is typed after the prompt as drawn (in its language), 12 pixels on.
  const int name_col = (100 + TextWidth(kPrompt) + 12) / 8 + 1;
  // Comes after the name column is worked out, because the width must be measured while the size 2
  // font is still set.
  if (refused) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetColor(LightMagenta);
    OutTextXY(100, 420, "Без фамилии и имени результаты не записать: введите их"_cp866);
  }
  TextColor(LightCyan);
  // Console positions count from 1 in cells 8 pixels wide. If the prompt's 14 characters are 16
  // pixels wide, the name starts at 100 + 224 + 12 = 336, which is column 336 / 8 + 1 = 43. Row 25
  // matches y = 384, as 24 rows of 16 pixels lie above it.
  GotoXY(name_col, 25);  // on the console row the prompt stands in
}

// The title page takes the student's name for the journal; `refused` says an empty one was
// typed where a name is wanted.
Page TitlePageValue(bool& refused) {
  // Read once and copied into both functions, so drawing and input agree on whether a name is
  // needed. The refused flag is held by reference and must outlive the Page.
  const bool wanted = NameWanted();
  return {.name = kTitlePage.name,
          .draw =
              [wanted, &refused] {
                kTitlePage.show();
                if (wanted) DrawNamePrompt(refused);
              },
          .on_line =
              [wanted, &refused](const std::string& name) {
                SetJournalName(name);
                // The name is stored first and the journal is then asked whether it has one, so
                // the journal decides what counts as empty. Where no name is wanted the flag stays
                // false and a bare Enter goes on.
                refused = wanted && !HasJournalName();
                return refused ? Go::kStay : Go::kNext;
              }};
}

// The contents page; the key chosen goes to `chosen`.
Page ContentsPageValue(int& chosen) {
  std::vector<PageKey> keys;
  // Every key ends the page in the same way; the difference is the value left in chosen. The
  // int{...} forms give the braced list one element type. Since k is captured by value and chosen
  // by reference, the caller's variable must live until the page has run.
  for (const int k : {kEnter, kEsc, int{'0'}, int{'1'}, int{'2'}, int{'3'}, int{'4'}, int{'5'},
                      int{'6'}, int{'7'}, int{'8'}, int{'9'}})
    keys.push_back({k, Go::kNext, [&chosen, k] { chosen = k; }});
  return {.name = kContentsPage.name, .draw = kContentsPage.show, .keys = std::move(keys)};
}

}  // namespace

bool RunPageAlone(std::string_view name) {
  int chosen = 0;
  bool refused = false;
  if (name == kTitlePage.name) {
    RunPage(TitlePageValue(refused));
  } else if (name == kContentsPage.name) {
    RunPage(ContentsPageValue(chosen));
  } else if (name == kQuestionsPage.name || name == kTasksPage.name) {
    const NamedPage& page = name == kTasksPage.name ? kTasksPage : kQuestionsPage;
    RunPage({.name = page.name, .draw = page.show});
  } else {
    for (const Section& section : kSections) {
      for (int i = 0; i < section.count; ++i) {
        const SectionPage& entry = section.pages[i];
        // The first match in section order wins, so ShowTug2Frame is shown over the pages of
        // section 5, not those of section 6.
        if (entry.page.name != name) continue;
        // Most section pages draw over the page before them (its header, its figure): the
        // pages before it in its section are drawn first, without their waits.
        for (int j = 0; j < i; ++j) {
          NamePage(section.pages[j].page.name);  // its texts are its own
          ResetDrawState();
          // Calling draw directly skips the key wait, while the entry's own clear and its prompt
          // still take effect. The title of an earlier page is not shown.
          SectionPageValue(section.pages[j]).draw();
        }
        if (entry.title) RunTitleWait(entry.page.name, entry.title);
        RunPage(SectionPageValue(entry));
        return true;
      }
    }
    // Also the answer for kQuestionPage and kResultsPage, which PageNames lists but no branch here
    // handles.
    return false;
  }
  return true;
}

void RunContentsLoop() {
  bool refused = false;
  RunPage(TitlePageValue(refused));
  for (;;) {
    // Set afresh on each round, so a choice from the previous visit cannot carry over.
    int chosen = 0;
    RunPage(ContentsPageValue(chosen));
    if (chosen == kEsc) return;
    if (chosen >= '1' && chosen <= '9') {
      // Key codes are characters, so '8' - '0' gives section 8.
      RunSection(chosen - '0');
    } else {
      // Enter and 0 end up here, as Esc and the digits 1 to 9 are dealt with above.
      const NamedPage& page = chosen == '0' ? kTasksPage : kQuestionsPage;
      RunPage({.name = page.name, .draw = page.show});
      // The answer is not used, because Enter and 0 both lead back to the contents from here.
      AskContinue();
    }
  }
}

int RunMuxlab() {
  // A failed start is a failure: exit status 1 after the message.
  if (!StartGraphics()) return 1;
  // Seeds the random generator once per run, before any page can draw on it.
  Randomize();
  RunContentsLoop();
  CloseGraph();
  return 0;
}

}  // namespace muxlab
