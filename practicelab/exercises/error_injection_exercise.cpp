// Exercise 4: errors put in by hand. A block of a VC-4 with its B3; the student turns bits
// over and sees at once what the receiver computes, how many violations it counts and what
// HP-REI it returns in G1. Then a scored question on a pattern of errors drawn for him.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>
#include <sdhframe/bip.h>

#include <algorithm>
#include <memory>

#include "answer_field.h"
#include "exercises/bip_blocks.h"
#include "exercises/bip_exercises.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::Byte;

namespace {

// Runs a task in two parts on one six-byte block: a free part, where keys flip bits and the
// receiver's results are redrawn at once, and a scored question on errors drawn at random. Both
// parts share an InjectionTask but keep separate error lists, so what the student flips does not
// affect the answer. The draw closures set g_task and g_question before calling
// ShowErrorInjectionTask, which picks the part to show. The block and its code stay fixed; the
// received block and its BIP-8 are worked out anew from an error list at each drawing.
constexpr int kCellsX = 180;
constexpr int kNumbersY = 32;
constexpr int kRowsY = 50;
// Sets the block length, the place of the rows under it and the lower limit of the cursor.
constexpr int kBytes = 6;

struct InjectionTask {
  Block sent;
  Byte code;                      // B3 as received in the next VC-4
  std::vector<BitError> flipped;  // the free part: what the student turned over
  // The byte counts from 0 and the bit from 1, as in BitError, so the cursor can be stored as an
  // error without conversion.
  int cursor_byte = 0, cursor_bit = 1;
  std::vector<BitError> asked;  // the question's errors
  int asked_violations = 0;

  int RowA() const { return kRowsY + kBytes * kRowPitch + 8; }
  int RowB() const { return RowA() + 22; }
};

// The task its page procedure draws; gone with the task.
std::weak_ptr<const InjectionTask> g_task;
// 0 is the free part, 1 the scored question.
int g_question = 0;

std::string Text(std::string_view s) { return std::string(s); }

// The receiver's side for these errors: its BIP-8 with the violations marked, and the note.
void DrawReceiver(const InjectionTask& t, const std::vector<BitError>& errors, bool live) {
  // Starts from the sent block each time, so no trace of an earlier set of errors can stay. An
  // empty list gives the sent block back and no differences.
  const Block received = WithErrors(t.sent, errors);
  const Byte computed = sdhframe::Bip8(received);
  const Byte differ = static_cast<Byte>(computed ^ t.code);
  const int violations = sdhframe::Bip8Violations(computed, t.code);
  DrawRowLabel(kCellsX, t.RowB(), "BIP-8 прм"_cp866, LightGreen);
  CellRole roles[8];
  for (int n = 1; n <= 8; ++n)
    roles[n - 1] = sdhframe::BitOf(differ, n) ? CellRole::kViolation : CellRole::kComputed;
  DrawByteCells(kCellsX, t.RowB(), computed, roles);
  // The solution needs only the marked row. The counters and the HP-REI value belong to the free
  // part and would cover the question's note on the right.
  if (!live) return;
  // Wipes the old figures first, or new text would be drawn over them.
  ClearRect(400, kRowsY, 639, kRowsY + 150);
  const int g1 = sdhframe::G1ReiCode(violations);
  std::string g1_bits;
  // Writes the four bits from the highest down, so a code of 5 reads 0101. The shift binds tighter
  // than the &, so no brackets are needed.
  for (int b = 3; b >= 0; --b) g1_bits += (g1 >> b & 1) ? '1' : '0';
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(410, kRowsY, Text(TextPiece("Ошибок внесено: "_cp866)) + std::to_string(errors.size()));
  SetColor(LightRed);
  OutTextXY(410, kRowsY + 14,
            Text(TextPiece("Нарушений BIP-8: "_cp866)) + std::to_string(violations));
  SetColor(Yellow);
  OutTextXY(410, kRowsY + 34, "HP-REI в G1, биты 1-4:"_cp866);
  OutTextXY(410, kRowsY + 48, g1_bits + " = " + std::to_string(g1));
  SetColor(LightGray);
  DrawNote(kRowsY + 72,
           {"Тот же блок в кадре"_cp866, "для B1: регенераторная"_cp866,
            "секция назад ничего"_cp866, "не передаёт (REI для"_cp866, "неё нет)."_cp866},
           LightGray);
}

void DrawCursor(const InjectionTask& t) {
  const int x = CellX(kCellsX, t.cursor_bit), y = kRowsY + t.cursor_byte * kRowPitch;
  SetColor(Yellow);
  // Two frames, one pixel apart, make a thick border. The outer one reaches beyond the cell, so
  // redrawing the cell alone would not remove it.
  Rectangle(x - 1, y - 1, x + kCellWidth + 1, y + kCellHeight + 1);
  Rectangle(x, y, x + kCellWidth, y + kCellHeight);
}

void DrawFreePart(const InjectionTask& t) {
  // Clears the figure down to just above the question text, which stays. This also takes away the
  // cursor's old frame.
  ClearRect(0, 20, 639, kQuestionTop - 4);
  DrawBitNumbers(kCellsX, kNumbersY);
  // The flipped list is used twice: to change the bits and to mark them as errors.
  DrawBlockRows(kCellsX, kRowsY, WithErrors(t.sent, t.flipped), t.flipped);
  DrawRowLabel(kCellsX, t.RowA(), "B3 принят"_cp866, Yellow);
  DrawByteCells(kCellsX, t.RowA(), t.code, CellRole::kCode);
  DrawReceiver(t, t.flipped, true);
  // Comes last so that the cells do not paint over the frame.
  DrawCursor(t);
}

// Returns true if the key was used. An arrow pressed at the edge fails its condition and falls
// through to the last branch, so it returns false and nothing is redrawn.
bool FreeKey(InjectionTask& t, int key) {
  if (key == kKeyLeft && t.cursor_bit > 1)
    --t.cursor_bit;
  else if (key == kKeyRight && t.cursor_bit < 8)
    ++t.cursor_bit;
  else if (key == kKeyUp && t.cursor_byte > 0)
    --t.cursor_byte;
  else if (key == kKeyDown && t.cursor_byte < kBytes - 1)
    ++t.cursor_byte;
  else if (key == kKeySpace) {
    // Space works as a toggle: a bit already in the list is taken out, otherwise it is added. The
    // list therefore never holds a bit twice, which matters because WithErrors would turn such a
    // bit back.
    auto it = std::find_if(t.flipped.begin(), t.flipped.end(), [&](const BitError& e) {
      return e.byte == t.cursor_byte && e.bit == t.cursor_bit;
    });
    if (it == t.flipped.end())
      t.flipped.push_back({t.cursor_byte, t.cursor_bit});
    else
      t.flipped.erase(it);
  } else {
    return false;
  }
  DrawFreePart(t);
  return true;
}

}  // namespace

void ShowErrorInjectionTask() {
  // Keeps the task alive while it is drawn; if it is already gone, the screen is left alone.
  const auto task = g_task.lock();
  if (!task) return;
  const InjectionTask& t = *task;
  if (g_question == 0) {
    DrawFreePart(t);
    return;
  }
  DrawBitNumbers(kCellsX, kNumbersY);
  // The question shows the damaged block and the received B3, but leaves the receiver's row empty:
  // that row comes with the first solution step.
  DrawBlockRows(kCellsX, kRowsY, WithErrors(t.sent, t.asked), t.asked);
  DrawRowLabel(kCellsX, t.RowA(), "B3 принят"_cp866, Yellow);
  DrawByteCells(kCellsX, t.RowA(), t.code, CellRole::kCode);
  DrawNote(kRowsY,
           {"Блок стоит вместо всего"_cp866, "предыдущего VC-4; его B3"_cp866,
            "пришёл в следующем VC-4."_cp866, ""_cp866, "Красные биты искажены."_cp866},
           LightGray);
}

Task MakeErrorInjectionTask(TaskRandom& random, int task_number) {
  (void)task_number;
  // Not const, because FreeKey changes the cursor and the flipped bits in it; g_task offers the
  // drawing code a read-only view of the same object.
  auto t = std::make_shared<InjectionTask>();
  t->sent = RandomBlock(random, kBytes);
  t->code = sdhframe::Bip8(t->sent);
  // Two or three errors, two of them always in one bit position.
  t->asked = ErrorsWithAHiddenPair(random, kBytes);
  // The two errors in one position cancel out, so the result is 0, or 1 when there is a third.
  // Errors in bit 5 of two bytes and bit 2 of another give three errors but one violation.
  t->asked_violations =
      sdhframe::Bip8Violations(sdhframe::Bip8(WithErrors(t->sent, t->asked)), t->code);

  Task task;
  // Only the question's errors are recorded here, since the free part starts with none.
  task.data = {BlockField("block", t->sent), ErrorsField(t->asked)};
  task.given = {Text(TextPiece("Блок VC-4: "_cp866)) + BlockField("", t->sent).substr(1),
                Text(TextPiece("Ошибки вопроса: "_cp866)) + ErrorsInWords(t->asked)};

  Question free;
  free.text = {Text("Исказите биты блока (пробел) и следите, что насчитает приёмник VC-4."_cp866),
               Text("Enter - к вопросу."_cp866)};
  // The closure's shared_ptr keeps the task alive between drawings, as g_task does not own it.
  free.draw = [t] {
    g_task = t;
    g_question = 0;
    ShowErrorInjectionTask();
  };
  // FreeKey redraws the figure itself after a change, and its result goes back to the caller.
  free.on_key = [t](int key) { return FreeKey(*t, key); };

  Question q;
  q.text = {Text("На пути к приёмнику исказились красные биты. Какое число HP-REI приёмник"_cp866),
            Text("VC-4 вернёт в битах 1-4 байта G1?"_cp866)};
  AnswerField f;
  f.kind = FieldKind::kNumber;
  f.length = 1;
  f.right = std::to_string(t->asked_violations);
  f.label = Text("G1, биты 1-4:"_cp866);
  q.key_label = Text("HP-REI в G1, биты 1-4"_cp866);
  q.fields = {f};
  q.draw = [t] {
    g_task = t;
    g_question = 1;
    ShowErrorInjectionTask();
  };
  q.solution_steps = 2;
  q.draw_solution = [t](int step) {
    if (step == 0) {
      // Passing false for live adds the receiver's row with the differences marked and leaves the
      // note beside the block in place.
      DrawReceiver(*t, t->asked, false);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. Приёмник вычисляет BIP-8 принятого блока и сравнивает с B3;"_cp866),
           Text(TextPiece("расхождения отмечены: их "_cp866)) +
               std::to_string(t->asked_violations) + "."});
      return;
    }
    // Explains why the number of errors and HP-REI differ: with three errors asked, the text gives
    // 3 against 1.
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {Text("Шаг 2. В позиции с двумя ошибками число единиц осталось чётным - её"_cp866),
         Text(TextPiece("нарушения нет. Ошибок "_cp866)) + std::to_string(t->asked.size()) +
             Text(TextPiece(", а HP-REI = "_cp866)) + std::to_string(t->asked_violations) +
             Text(TextPiece(": BIP-8 считает позиции с нечётным"_cp866)),
         Text("числом ошибок, а не сами ошибки."_cp866)});
  };

  // The free part goes first, as its text tells the student that Enter leads on to the question.
  task.questions = {free, q};
  return task;
}

}  // namespace practicelab
