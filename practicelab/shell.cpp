/*
 * Runs the program from graphics start to exit: the title page, then a loop of menu, exercise and
 * results until Esc is pressed in the menu. The student's name lives in one static string that the
 * title page fills and the later pages read, so the title page has to come before the menu loop. A
 * run that is left early goes straight back to the menu, with no results page and no journal
 * entry.
 */
#include "shell.h"

#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include <string>

#include "answer_field.h"
#include "exercise.h"
#include "muxlab/journal.h"
#include "task_flow.h"
#include "task_random.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The title page's name line: the prompt, and the console row where the name is typed.
constexpr int kNamePromptY = 300;
constexpr int kNameCol = 13, kNameRow = 21;
constexpr int kNameMessageY = 370;
// Where the results page says that the journal cannot be written: under the results.
constexpr int kJournalMessageCol = 23, kJournalMessageRow = 22;

// The one place the name is stored. It is returned by reference, so ShowTitlePage assigns through
// it.
std::string& Name() {
  static std::string name;
  return name;
}

// The text style must be set before the call, because TextWidth measures in the current one.
void DrawCentred(int y, std::string_view text) { OutTextXY(320 - TextWidth(text) / 2, y, text); }

// The title page; after an empty name it says why one is needed.
void DrawTitlePage(bool name_was_empty) {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightRed);
  DrawCentred(60, "Лабораторный практикум"_cp866);
  DrawCentred(90, "по курсу"_cp866);
  SetColor(LightCyan);
  DrawCentred(130, "Цифровые системы передачи"_cp866);
  SetColor(Yellow);
  DrawCentred(190, "Практикум по SDH:"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 1);
  DrawCentred(220, "контроль ошибок, указатели, аварии"_cp866);
  SetColor(White);
  // Console columns count from 1 and are 8 pixels wide, so column 13 starts at x = 96 and the
  // prompt lines up with the typed name.
  OutTextXY(8 * (kNameCol - 1), kNamePromptY, "Введите фамилию и имя и нажмите Enter:"_cp866);
  if (name_was_empty) {
    SetColor(LightMagenta);
    // Centred: from the name's column it ran past the screen's edge.
    DrawCentred(kNameMessageY,
                "Имя не введено: задачи составляются для каждого студента по его имени."_cp866);
  }
  // Comes last, so that the typed name starts at this position and in this colour.
  GotoXY(kNameCol, kNameRow);
  TextColor(Yellow);
}

}  // namespace

std::vector<std::string_view> PageNames() {
  std::vector<std::string_view> names = {LABSCREEN_PAGE_NAME(ShowTitlePage),
                                         LABSCREEN_PAGE_NAME(ShowExerciseMenu)};
  for (const Exercise& e : Exercises()) names.push_back(e.task_page);
  names.push_back(LABSCREEN_PAGE_NAME(ShowExerciseResults));
  return names;
}

const std::string& StudentName() { return Name(); }

// A failure is written to the error output, as there is no graphics screen to show it on.
bool StartGraphics() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result == grOk) return false;
  WriteErrorLn(std::string(TextPiece("Ошибка инициализации графики: "_cp866)) +
               GraphErrorMsg(result));
  return true;
}

void ShowTitlePage() {
  bool empty = false;
  RunPage({.name = LABSCREEN_PAGE_NAME(ShowTitlePage),
           .draw = [&] { DrawTitlePage(empty); },
           .on_line =
               [&](const std::string& line) {
                 // This is the overload that takes the typed line, not the StudentName() above. If
                 // it leaves nothing, the page stays and its redraw shows the message, since draw
                 // reads the same empty flag.
                 Name() = StudentName(line);
                 empty = Name().empty();
                 return empty ? Go::kStay : Go::kNext;
               }});
}

void ShowExerciseMenu() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  DrawCentred(50, "Упражнения"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  // At 8 pixels a character, 70 characters take 560 of the 640 pixels, so a long name stays on the
  // screen.
  DrawCentred(80, std::string(Name().substr(0, 70)));
  SetColor(LightCyan);
  int y = 120;
  for (const Exercise& e : Exercises()) {
    OutTextXY(70, y, e.menu_line);
    y += 20;
  }
  OutTextXY(70, y + 10, "  Esc - Выход"_cp866);
  SetColor(White);
  OutTextXY(100, 420, "Введите номер упражнения"_cp866);
}

void RunMenuLoop() {
  const std::string word = CourseWordFromEnvironment();
  for (;;) {
    // Reset on every pass, so an earlier choice cannot carry over. It points into the table that
    // Exercises() gives, which must outlive the loop filling the menu.
    const Exercise* chosen = nullptr;
    Page menu{.name = LABSCREEN_PAGE_NAME(ShowExerciseMenu), .draw = ShowExerciseMenu};
    for (const Exercise& e : Exercises())
      menu.keys.push_back({'0' + e.number, Go::kNext, [&chosen, &e] { chosen = &e; }});
    menu.keys.push_back({kEsc, Go::kEnd});
    if (RunPage(menu) == Go::kEnd || !chosen) return;
    RunScore score;
    // False means the student left with Esc; the partial score is dropped.
    if (!RunExerciseTasks(*chosen, Name(), word, score)) continue;
    // The results are drawn and recorded once; a journal that cannot be written says so on
    // them, so the page then only waits.
    NamePage(LABSCREEN_PAGE_NAME(ShowExerciseResults));
    ShowExerciseResults(*chosen, Name(), score);
    DrawKeyPrompt("Enter - к списку упражнений"_cp866);
    muxlab::RecordRunIn("PRACTICELAB_JOURNAL", Name(),
                        std::string("Упражнение "_cp866) + std::to_string(chosen->number) + ". " +
                            std::string(chosen->name),
                        score.points, score.first_try + score.second_try, score.elapsed_ms,
                        {kJournalMessageCol, kJournalMessageRow});
    // The result is ignored: Enter and Esc both lead back to the menu.
    RunPageStep({.name = LABSCREEN_PAGE_NAME(ShowExerciseResults),
                 .keys = {{kEnter, Go::kNext}, {kEsc, Go::kNext}}});
  }
}

int RunPracticelab() {
  if (StartGraphics()) return 1;
  ShowTitlePage();
  RunMenuLoop();
  CloseGraph();
  return 0;
}

}  // namespace practicelab
