// Exercise 5: J1 from the AU-4 pointer, and the pointer from J1.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>

#include <functional>
#include <string>

#include "exercises/pointer_exercises.h"
#include "exercises/pointer_figures.h"
#include "filled_text.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::J1Place;

namespace {

// Both question kinds place their cells on this row, and DrawFieldLabel takes the same y, so
// moving it moves cells and labels together.
constexpr int kFieldsY = 276;

// Empty until the first question's draw runs, and afterwards it holds the last figure drawn.
std::function<void()> g_shown;  // the figure of the question on the screen

// Shows the figure and remembers it for the page procedure.
std::function<void()> Shown(std::function<void()> figure) {
  // The figure is stored before ShowJ1Task is called because that procedure draws whatever g_shown
  // holds; in the other order the previous question's picture would come up. The closure owns a
  // copy of the figure, so the picture can be redrawn after the Question that supplied it is gone.
  return [figure] {
    g_shown = figure;
    ShowJ1Task();
  };
}

// Step 0 of every solution: where the offsets are counted from.
void DrawOffsetRule() {
  MarkOffsetZero();
  DrawSolutionLine(
      0, "Смещение 0 - три байта сразу после последнего H3: строка 4, столбцы 10-12."_cp866);
  // Rows 4-9 hold 6 x 87 = 522 offsets and rows 1-3 another 3 x 87 = 261, which gives the bounds
  // 521 and 782. MakeJ1Task splits its random ranges at the same place.
  DrawSolutionLine(
      1, "В строке 87 смещений по три байта: строки 4-9 - смещения 0-521, строки 1-3"_cp866);
  DrawSolutionLine(2, "следующего цикла - смещения 522-782."_cp866);
}

std::string FrameWords(bool next_frame) {
  return std::string(next_frame ? TextPiece("следующего цикла"_cp866)
                                : TextPiece("этого цикла"_cp866));
}

// "300 = 3 x 87 + 39: строка 4 + 3 = 7, столбец 10 + 3 x 39 = 127, этот цикл."
void DrawJ1Arithmetic(int p) {
  // The place comes from sdhframe, while the quotient and remainder are worked out here for the
  // printed sum, so the two must agree. For p = 600: 600 = 6 x 87 + 78, row 4 + 6 = 10, which is
  // past 9 and becomes row 1 of the next frame, column 10 + 3 x 78 = 244.
  const J1Place place = sdhframe::J1FromPointer(p);
  const int rows_down = p / 87, in_row = p % 87;
  const std::string division = Join({Str(p), " = ", Str(rows_down), " x 87 + ", Str(in_row)});
  if (!place.next_frame) {
    DrawSolutionLine(3, Join({division, TextPiece(": строка 4 + "_cp866), Str(rows_down), " = ",
                              Str(place.row), TextPiece(", этот цикл;"_cp866)}));
  } else {
    DrawSolutionLine(3, Join({division, TextPiece(": строка 4 + "_cp866), Str(rows_down), " = ",
                              Str(4 + rows_down), TextPiece(" > 9, то есть строка "_cp866),
                              Str(4 + rows_down), " - 9 = ", Str(place.row)}));
    DrawSolutionLine(4, "следующего цикла;"_cp866);
  }
  DrawSolutionLine(
      place.next_frame ? 5 : 4,
      Join({TextPiece("столбец 10 + 3 x "_cp866), Str(in_row), " = ", Str(place.column),
            TextPiece(" (J1 - первый из трёх байтов смещения)."_cp866)}));
}

void DrawPointerArithmetic(J1Place place, int p) {
  // Undoes the division of DrawJ1Arithmetic. Rows of the next frame count on from row 9, so row 1
  // there is 1 - 4 + 9 = 6 rows down, or offset 522.
  const int rows_down = place.row - 4 + (place.next_frame ? 9 : 0);
  // Divides without remainder because J1 stands on the first byte of a triad: column 127 gives 117
  // / 3 = 39.
  const int in_row = (place.column - 10) / 3;
  const std::string row_part = place.next_frame
                                   ? Join({TextPiece("строка "_cp866), Str(place.row),
                                           TextPiece(" следующего цикла: ("_cp866), Str(place.row),
                                           " + 9 - 4) x 87 = ", Str(rows_down * 87)})
                                   : Join({TextPiece("строка "_cp866), Str(place.row), ": ("_cp866,
                                           Str(place.row), " - 4) x 87 = ", Str(rows_down * 87)});
  DrawSolutionLine(3, Join({row_part, ";"}));
  // The numbered marks let one argument appear several times. For row 7, column 127 they are 127,
  // 39, 261 and 300, so the line ends in 261 + 39 = 300.
  DrawSolutionLine(4,
                   Filled(TextPiece("столбец %1: (%1 - 10) / 3 = %2; AU PTR = %3 + %2 = %4."_cp866),
                          {Str(place.column), Str(in_row), Str(rows_down * 87), Str(p)}));
}

Question FindJ1Question(int p) {
  const J1Place place = sdhframe::J1FromPointer(p);
  Question q;
  q.text = {Join({TextPiece("Указатель AU PTR = "_cp866), Str(p), TextPiece(" (биты I и D: "_cp866),
                  ValueBits(p), ")."}),
            std::string("Найдите байт J1 - первый байт VC-4: его столбец, строку и цикл."_cp866)};
  q.key_label = std::string("J1: столбец, строка, цикл (1 - этот, 2 - следующий)"_cp866);
  // The x of a cell is the label's x plus 8 pixels a character plus a gap of 8: the 7 letters at
  // 20 end at 76 and the cell starts at 84. Rewording a label below means moving its cell too.
  q.fields = {
      PlacedAnswer(FieldKind::kNumber, 3, Str(place.column), 84, kFieldsY),
      PlacedAnswer(FieldKind::kNumber, 1, Str(place.row), 190, kFieldsY),
      ChoiceAnswer(1, 2, place.next_frame ? "2" : "1", 472, kFieldsY),
  };
  // This picture leaves J1 unmarked, since its place is the answer. The answered and solution
  // drawings bypass Shown, so ShowJ1Task keeps giving the unanswered figure.
  q.draw = Shown([] {
    DrawStm1Frame();
    DrawFieldLabel(20, kFieldsY, "столбец"_cp866);
    DrawFieldLabel(134, kFieldsY, "строка"_cp866);
    DrawFieldLabel(224, kFieldsY, "цикл (1 - этот, 2 - следующий)"_cp866);
  });
  q.draw_answered = [p, place] {
    PaintVc4FromPointer(p);
    MarkJ1(place);
  };
  q.solution_steps = 2;
  q.draw_solution = [p, place](int step) {
    if (step == 0) {
      DrawOffsetRule();
      return;
    }
    // Painting refills the payload triads, so it has to come before both marks. J1 is marked after
    // offset 0 so that at p = 0, where they share a triad, the yellow cell stays on top.
    PaintVc4FromPointer(p);
    MarkOffsetZero();
    MarkJ1(place);
    DrawJ1Arithmetic(p);
  };
  return q;
}

// The reverse question: the place is computed from p first and shown as given, and p itself
// becomes the expected answer, so the two cannot disagree.
Question FindPointerQuestion(int p) {
  const J1Place place = sdhframe::J1FromPointer(p);
  Question q;
  q.text = {Join({TextPiece("Байт J1 стоит в строке "_cp866), Str(place.row),
                  TextPiece(", столбце "_cp866), Str(place.column), " "_cp866,
                  FrameWords(place.next_frame), TextPiece(" (на рисунке)."_cp866)}),
            std::string("Какое значение несёт указатель AU PTR (H1 H2) этого цикла?"_cp866)};
  q.key_label = std::string("AU PTR"_cp866);
  q.fields = {PlacedAnswer(FieldKind::kNumber, 3, Str(p), 92, kFieldsY)};
  q.draw = Shown([place] {
    DrawStm1Frame();
    MarkJ1(place);
    DrawFieldLabel(20, kFieldsY, "AU PTR ="_cp866);
  });
  q.draw_answered = [p, place] {
    PaintVc4FromPointer(p);
    MarkJ1(place);
  };
  q.solution_steps = 2;
  q.draw_solution = [p, place](int step) {
    if (step == 0) {
      DrawOffsetRule();
      MarkJ1(place);
      return;
    }
    PaintVc4FromPointer(p);
    MarkOffsetZero();
    MarkJ1(place);
    DrawPointerArithmetic(place, p);
  };
  return q;
}

}  // namespace

void ShowJ1Task() {
  // Does nothing while no question has been drawn, as calling an empty std::function would throw.
  if (g_shown) g_shown();
}

Task MakeJ1Task(TaskRandom& random, int task_number) {
  // Task numbers count from 1, so tasks 1, 2, 3 give kinds 0, 1, 2 and task 4 starts the round
  // again.
  const int kind = (task_number - 1) % 3;  // 0: J1 in this frame, 1: in the next, 2: reverse
  const int p = kind == 0   ? random.Between(0, 521)
                : kind == 1 ? random.Between(522, 782)
                            : random.Between(0, 782);
  Task task;
  if (kind < 2) {
    task.data = {"ask=J1", "P=" + Str(p)};
    task.given = {
        Join({TextPiece("Указатель AU PTR = "_cp866), Str(p), TextPiece("; найти J1."_cp866)})};
    task.questions = {FindJ1Question(p)};
  } else {
    const J1Place place = sdhframe::J1FromPointer(p);
    // The data record names the place and leaves p out, because here p is what the student has to
    // find.
    task.data = {"ask=P", "row=" + Str(place.row), "column=" + Str(place.column),
                 std::string("frame=") + (place.next_frame ? "next" : "this")};
    task.given = {Join({TextPiece("J1: строка "_cp866), Str(place.row),
                        TextPiece(", столбец "_cp866), Str(place.column), " "_cp866,
                        FrameWords(place.next_frame), TextPiece("; найти AU PTR."_cp866)})};
    task.questions = {FindPointerQuestion(p)};
  }
  return task;
}

}  // namespace practicelab
