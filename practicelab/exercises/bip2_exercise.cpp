// Exercise 2: BIP-2 of a VC-12 block as V5 bits 1-2, then the REI (V5 bit 3) the far end
// sends back for the block received with errors.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <sdhframe/bip.h>

#include <memory>

#include "exercises/bip_blocks.h"
#include "exercises/bip_exercises.h"
#include "filled_text.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::Byte;

namespace {

constexpr int kCellsX = 180;
constexpr int kNumbersY = 32;
constexpr int kRowsY = 50;
constexpr int kCountX = kCellsX + 8 * kCellWidth + 10;  // the per-byte counts of the solution

// code and computed hold the two bits as a number from 0 to 3, with V5 bit 1 worth 2 and V5 bit 2
// worth 1. rei is derived from violations, and violations from the two codes.
struct Bip2Task {
  Block sent;
  std::vector<BitError> errors;
  Block received;
  int code;      // V5 bits 1-2 of the next multiframe, as sent
  int computed;  // BIP-2 the far end works out over the received block
  int violations;
  int rei;

  int RowA() const { return kRowsY + static_cast<int>(sent.size()) * kRowPitch + 8; }
  // The row of the REI answer in question 2. The solution of question 1 puts its computed BIP-2 at
  // the same height.
  int RowB() const { return RowA() + 22; }
};

// The task its page procedure draws; gone with the task.
std::weak_ptr<const Bip2Task> g_task;
// Set together with g_task by the draw closure. 1 gives the page with an empty V5 row, other
// values the page with the received block.
int g_question = 0;

std::string Text(std::string_view s) { return std::string(s); }
// V5 bit 1 is written first: 2 gives "10" and 1 gives "01".
std::string TwoBits(int v) { return std::string(1, v & 2 ? '1' : '0') + (v & 1 ? '1' : '0'); }

// Cells of a two-bit code (V5 bits 1-2) at (x, y).
void DrawTwoBits(int x, int y, int value, CellRole role) {
  DrawBitCell(x, y, value >> 1 & 1, role);
  DrawBitCell(x + kCellWidth, y, value & 1, role);
}

// Bits 1, 3, 5, 7 are counted for V5 bit 1, bits 2, 4, 6, 8 for bit 2: the numbers over the
// columns say which.
void DrawBip2Numbers() {
  DrawBitNumbers(kCellsX, kNumbersY);
  SetColor(LightGray);
  OutTextXY(kCellsX - 96, kNumbersY + 4, "к биту V5:"_cp866);
  // The digit over a column is the V5 bit that covers it: 1 in yellow over odd bit numbers, 2 in
  // green over even ones. The counts beside the rows use the same two colours.
  for (int n = 1; n <= 8; ++n) {
    SetColor(n % 2 ? Yellow : LightGreen);
    OutTextXY(CellX(kCellsX, n) + kCellWidth / 2 - 3, kNumbersY - 8, n % 2 ? "1" : "2");
  }
}

void DrawCoverageNote() {
  DrawNote(
      kRowsY,
      {"Блок стоит вместо всех"_cp866, "140 байтов сверхцикла"_cp866, "VC-12 (V5 входит,"_cp866,
       "V1-V4 не входят)."_cp866, ""_cp866, "Биты 1-2 V5 следующего"_cp866,
       "сверхцикла - BIP-2:"_cp866, "бит 1 - чётность битов"_cp866, "1, 3, 5, 7 всех байтов,"_cp866,
       "бит 2 - битов 2, 4, 6, 8."_cp866},
      LightGray);
}

// Ones among the odd and the even bits of every byte, beside its row.
void DrawPerByteCounts(const Block& block) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  for (std::size_t i = 0; i < block.size(); ++i) {
    int odd = 0, even = 0;
    // The conditional yields the variable itself, so += adds to odd or to even. Ones in bits 1, 2
    // and 4 give odd = 1 and even = 2.
    for (int n = 1; n <= 8; ++n) (n % 2 ? odd : even) += sdhframe::BitOf(block[i], n);
    const int y = kRowsY + static_cast<int>(i) * kRowPitch + kCellHeight / 2 - 3;
    SetColor(Yellow);
    OutTextXY(kCountX, y, std::to_string(odd));
    SetColor(LightGreen);
    OutTextXY(kCountX + 16, y, std::to_string(even));
  }
}

void CountTotals(const Block& block, int& odd, int& even) {
  // Both results are cleared first, so the caller's old values do not matter and an empty block
  // gives 0 and 0.
  odd = even = 0;
  for (const Byte b : block)
    for (int n = 1; n <= 8; ++n) (n % 2 ? odd : even) += sdhframe::BitOf(b, n);
}

}  // namespace

void ShowBip2Task() {
  // The global only watches the task. When the questions that own it are gone, the lock fails and
  // the page draws nothing.
  const auto task = g_task.lock();
  if (!task) return;
  const Bip2Task& t = *task;
  DrawBip2Numbers();
  DrawCoverageNote();
  // Question 1 leaves the cells at RowA empty for its answer field. In question 2 the received
  // code stands there, so the answer field moves down to RowB.
  if (g_question == 1) {
    DrawBlockRows(kCellsX, kRowsY, t.sent, {});
    DrawRowLabel(kCellsX, t.RowA(), "V5 биты 1-2"_cp866, Yellow);
    return;
  }
  DrawBlockRows(kCellsX, kRowsY, t.received, t.errors);
  DrawRowLabel(kCellsX, t.RowA(), "V5 1-2 принят"_cp866, Yellow);
  DrawTwoBits(kCellsX, t.RowA(), t.code, CellRole::kCode);
  DrawRowLabel(kCellsX, t.RowB(), "V5 бит 3 (REI)"_cp866, Yellow);
}

Task MakeBip2Task(TaskRandom& random, int task_number) {
  auto t = std::make_shared<Bip2Task>();
  t->sent = RandomBlock(random, random.Between(4, 8));
  const int bytes = static_cast<int>(t->sent.size());
  // The second task of a run puts two errors where BIP-2 cannot see them: in two bits that
  // the same V5 bit covers.
  if (task_number == 2) {
    const int first_bit = random.Between(1, 8);
    // Picks a bit of the same parity as the first: first_bit = 3 allows 1, 3, 5 or 7, and
    // first_bit = 4 allows 2, 4, 6 or 8. Two changes under one V5 bit leave its parity as it was.
    const int second_bit = first_bit % 2 ? 1 + 2 * random.Below(4) : 2 + 2 * random.Below(4);
    const int first = random.Below(bytes);
    int second = random.Below(bytes);
    // The same bit of the same byte would be one position listed twice, so the second error moves
    // to the next byte and wraps at the end: with 4 bytes, index 3 becomes 0. The block has at
    // least 4 bytes, so the new byte does differ.
    if (second == first && second_bit == first_bit) second = (first + 1) % bytes;
    t->errors = {{first, first_bit}, {second, second_bit}};
    // Orders the pair by byte and then by bit, since the second error is drawn freely and may lie
    // before the first.
    if (t->errors[1].byte < t->errors[0].byte ||
        (t->errors[1].byte == t->errors[0].byte && t->errors[1].bit < t->errors[0].bit))
      std::swap(t->errors[0], t->errors[1]);
  } else {
    t->errors = SeparateErrors(random, bytes, random.Between(1, 3));
  }
  t->received = WithErrors(t->sent, t->errors);
  // Each value builds on the ones above it: the two codes, then the violations, then the REI. For
  // a hidden pair the codes agree, so there are no violations to report.
  t->code = sdhframe::Bip2(t->sent);
  t->computed = sdhframe::Bip2(t->received);
  t->violations = sdhframe::Bip2Violations(t->computed, t->code);
  t->rei = sdhframe::V5Rei(t->violations);

  Task task;
  task.data = {BlockField("block", t->sent), ErrorsField(t->errors)};
  task.given = {Text(TextPiece("Блок VC-12: "_cp866)) + BlockField("", t->sent).substr(1),
                Text(TextPiece("Ошибки: "_cp866)) + ErrorsInWords(t->errors)};

  // The inner closure holds t, so the questions keep the task alive. Both globals are set at each
  // draw, so switching between the questions shows the right page.
  const auto draw_for = [t](int question) {
    return [t, question] {
      g_task = t;
      g_question = question;
      ShowBip2Task();
    };
  };

  Question q1;
  q1.text = {Text("Вычислите биты 1-2 байта V5 (BIP-2) для этого блока VC-12 и введите"_cp866),
             Text("их в строку под блоком."_cp866)};
  AnswerField f1;
  f1.kind = FieldKind::kBits;
  f1.length = 2;
  f1.right = TwoBits(t->code);
  f1.x = kCellsX;
  f1.y = t->RowA();
  q1.key_label = Text("V5, биты 1-2"_cp866);
  q1.fields = {f1};
  q1.draw = draw_for(1);
  q1.solution_steps = 2;
  q1.draw_solution = [t](int step) {
    int odd = 0, even = 0;
    CountTotals(t->sent, odd, even);
    if (step == 0) {
      DrawPerByteCounts(t->sent);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. В каждом байте считаем единицы в битах 1, 3, 5, 7 (жёлтые) и"_cp866),
           Filled(TextPiece("в битах 2, 4, 6, 8 (зелёные). Всего: %1 и %2."_cp866),
                  {std::to_string(odd), std::to_string(even)})});
      return;
    }
    // An odd total gives a 1 and an even total a 0: totals of 9 and 6 give "10". The cells use the
    // stored code, while the sentence works the bits out from the totals.
    DrawRowLabel(kCellsX, t->RowA() + 22, "BIP-2"_cp866, LightGreen);
    DrawTwoBits(kCellsX, t->RowA() + 22, t->code, CellRole::kComputed);
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {Text("Шаг 2. Каждый бит BIP-2 дополняет своё число единиц до чётного:"_cp866),
         Text(TextPiece("бит 1 = "_cp866)) + std::to_string(odd % 2) +
             Text(TextPiece(", бит 2 = "_cp866)) + std::to_string(even % 2) +
             Text(TextPiece(". V5 биты 1-2 = "_cp866)) + TwoBits(t->code) + "."});
  };

  Question q2;
  q2.text = {Text("Блок принят с ошибками (красные биты), биты 1-2 V5 пришли без ошибок."_cp866),
             Text("Какое значение бита 3 байта V5 (REI) отправит обратно дальний конец?"_cp866)};
  AnswerField f2;
  f2.kind = FieldKind::kBits;
  f2.length = 1;
  f2.right = std::to_string(t->rei);
  f2.x = kCellsX;
  f2.y = t->RowB();
  q2.key_label = Text("V5, бит 3 (LP-REI)"_cp866);
  q2.fields = {f2};
  q2.draw = draw_for(2);
  // Three steps share two text places: the second step prints 13 pixels below the first, and the
  // third takes the second place.
  q2.solution_steps = 3;
  q2.draw_solution = [t](int step) {
    int odd = 0, even = 0;
    // Counts the block as received and not as sent, because that is all the far end has to work
    // from.
    CountTotals(t->received, odd, even);
    if (step == 0) {
      DrawPerByteCounts(t->received);
      DrawRowLabel(kCellsX, t->RowB() + 22, "BIP-2 прм"_cp866, LightGreen);
      DrawTwoBits(kCellsX, t->RowB() + 22, t->computed, CellRole::kComputed);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Filled(TextPiece("Шаг 1. BIP-2 принятого блока: единиц %1 и %2, BIP-2 = %3."_cp866),
                  {std::to_string(odd), std::to_string(even), TwoBits(t->computed)})});
      return;
    }
    if (step == 1) {
      // XOR marks the bits that differ: computed 11 against code 01 leaves 10, so only the left
      // cell is painted over as a violation. Both cells are first drawn in the normal role.
      const int differ = t->computed ^ t->code;
      DrawTwoBits(kCellsX, t->RowB() + 22, t->computed, CellRole::kComputed);
      if (differ & 2)
        DrawBitCell(kCellsX, t->RowB() + 22, t->computed >> 1 & 1, CellRole::kViolation);
      if (differ & 1)
        DrawBitCell(kCellsX + kCellWidth, t->RowB() + 22, t->computed & 1, CellRole::kViolation);
      DrawSolutionLines(SolutionStepY(0, 2) + 13,
                        {Text(TextPiece("Шаг 2. Сравниваем с принятыми битами 1-2 V5 ("_cp866)) +
                         TwoBits(t->code) + Text(TextPiece("): нарушений "_cp866)) +
                         std::to_string(t->violations) + "."});
      return;
    }
    // The wording follows rei and not the number of errors. Without violations, each of the two
    // bit groups holds an even number of errors, which is what the second text explains.
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {t->rei
             ? Text("Шаг 3. Нарушение есть: LP-REI (FEBE), бит 3 V5 = 1. Бит один, он не"_cp866)
             : Text("Шаг 3. Нарушений нет: бит 3 V5 = 0. В каждой группе битов (1, 3, 5, 7"_cp866),
         t->rei ? Text("считает ошибок: 1 значит \"одна или больше\"."_cp866)
                : Text("и 2, 4, 6, 8) чётное число ошибок: они скрыли друг друга."_cp866)});
  };

  task.questions = {q1, q2};
  return task;
}

}  // namespace practicelab
