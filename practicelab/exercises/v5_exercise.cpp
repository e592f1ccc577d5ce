// Exercise 6: V5 from the TU-12 pointer, on muxlab's picture of the TU-12 multiframe.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>

#include <functional>
#include <string>

#include "exercises/pointer_exercises.h"
#include "exercises/pointer_figures.h"
#include "filled_text.h"
#include "muxlab/figures/tu12_figures.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::V5Place;

namespace {

constexpr int kSequenceTop = 50;
constexpr int kFieldsY = 262;

// Kept at file scope so that ShowV5Task, which takes no arguments, can redraw the figure of
// whichever question was drawn last. It is empty until a first question is drawn.
std::function<void()> g_shown;  // the figure of the question on the screen

// Wraps a figure so that drawing it also records it in g_shown. What is stored is the bare figure,
// not the wrapper: a stored wrapper would call itself through ShowV5Task without end.
std::function<void()> Shown(std::function<void()> figure) {
  return [figure] {
    g_shown = figure;
    ShowV5Task();
  };
}

// The picture's blocks: 1 starts with V2, 2 with V3, 3 with V4, 4 with the next V1.
int BlockOf(int after_v) { return after_v == 1 ? 4 : after_v - 1; }

// Cells are counted from the V byte, four to a row, so byte_after is the cell number as it stands.
// For pointer 40, V5 is byte 6 after V3: block 2, 6 % 4 + 1 = 3 and 6 / 4 + 1 = 2.
void MarkV5(V5Place place) {
  const int block = BlockOf(place.after_v), cell = place.byte_after;  // cell 0 is the V byte
  muxlab::FillTu12Cell(block, cell % 4 + 1, cell / 4 + 1, Yellow, kSequenceTop);
  SetColor(Black);
  muxlab::LabelTu12Cell(block, cell % 4 + 1, cell / 4 + 1, "V5", kSequenceTop);
  SetColor(White);
}

Question FindV5Question(int p) {
  const V5Place place = sdhframe::V5FromPointer(p);
  Question q;
  q.text = {
      Join({TextPiece("Указатель TU PTR = "_cp866), Str(p), TextPiece(" (биты I и D: "_cp866),
            ValueBits(p), ")."}),
      std::string("Каким по счёту байтом и после какого байта V (1 - V1, 2 - V2, 3 - V3,"_cp866),
      std::string("4 - V4) стоит байт V5?"_cp866)};
  q.key_label = std::string("V5: байт по счёту, после V1-V4"_cp866);
  // Both fields carry their own coordinates, so the shell prints no labels for them; the figure
  // below does, on the same kFieldsY.
  q.fields = {
      PlacedAnswer(FieldKind::kNumber, 2, Str(place.byte_after), 100, kFieldsY),
      ChoiceAnswer(1, 4, Str(place.after_v), 276, kFieldsY),
  };
  q.draw = Shown([] {
    SetColor(White);
    muxlab::DrawTu12FrameSequence(kSequenceTop);
    DrawFieldLabel(20, kFieldsY, "V5 - байт"_cp866);
    DrawFieldLabel(140, kFieldsY, "по счёту после V"_cp866);
  });
  // place is captured by value because the question outlives this call.
  q.draw_answered = [place] { MarkV5(place); };
  q.solution_steps = 2;
  q.draw_solution = [p, place](int step) {
    if (step == 0) {
      DrawSolutionLine(
          0, "Смещение 0 - байт сразу после V2. По 35 смещений после каждого байта V:"_cp866);
      DrawSolutionLine(1, "0-34 после V2, 35-69 после V3, 70-104 после V4, 105-139 после V1"_cp866);
      DrawSolutionLine(2,
                       "следующего сверхцикла (V1 и V2 этого указателя - слева на рисунке)."_cp866);
      return;
    }
    MarkV5(place);
    // For pointer 40 this gives 40 = 1 x 35 + 5, and offset 5 is byte 6 because offset 0 is
    // already byte 1.
    const int quarter = p / 35, in_quarter = p % 35;
    DrawSolutionLine(
        3, Join({Str(p), " = ", Str(quarter), " x 35 + ", Str(in_quarter),
                 TextPiece(": после V"_cp866), Str(place.after_v),
                 place.next_multiframe ? TextPiece(" следующего сверхцикла,"_cp866) : ","_cp866}));
    DrawSolutionLine(4, Filled(TextPiece("байт %1 + 1 = %2 после него."_cp866),
                               {Str(in_quarter), Str(place.byte_after)}));
  };
  return q;
}

}  // namespace

void ShowV5Task() {
  if (g_shown) g_shown();
}

Task MakeV5Task(TaskRandom& random, int task_number) {
  // A run meets V5 after V2 or V3, after V4 or V1, then anywhere.
  const int turn = (task_number - 1) % 3;
  const int quarter = turn == 0   ? random.Below(2)
                      : turn == 1 ? 2 + random.Below(2)
                                  : random.Below(4);
  // The pointer stays within 0 to 139: the last quarter starts at 105 and its last offset is 34.
  const int p = 35 * quarter + random.Below(35);
  Task task;
  task.data = {"P=" + Str(p)};
  task.given = {
      Join({TextPiece("Указатель TU PTR = "_cp866), Str(p), TextPiece("; найти V5."_cp866)})};
  task.questions = {FindV5Question(p)};
  return task;
}

}  // namespace practicelab
