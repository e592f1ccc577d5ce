// Exercise 1: BIP-8 of a block (B1 or B3), then the same block received with errors.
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

// Builds one practice task on BIP-8 with three questions: the code of a block, the code a receiver
// gets over the same block with errors, and the number of parity violations between the two.
// MakeBip8Task works out every value once into a shared Bip8Task, and the closures of the
// questions keep that object alive. A question's draw closure puts the task and the question
// number into g_task and g_question, then calls ShowBip8Task, which takes no arguments and reads
// only these two. Answers, drawings and solution texts all come from the same stored values, so
// they cannot disagree.
constexpr int kCellsX = 180;
constexpr int kNumbersY = 32;
constexpr int kRowsY = 50;

struct Bip8Task {
  bool b3;  // the block stands for a VC-4 (B3), else for an STM-1 frame (B1)
  Block sent;
  std::vector<BitError> errors;
  Block received;
  Byte code;      // BIP-8 of the sent block: the code received in the next frame
  Byte computed;  // BIP-8 the receiver works out over the received block
  int violations;
  bool hidden_pair;
  // Numbers for the text of the last solution step, counted from 1 as the student sees them. They
  // stay 0 unless hidden_pair is set.
  int hidden_bit = 0, hidden_first = 0, hidden_second = 0;

  std::string CodeName() const { return b3 ? "B3" : "B1"; }
  // The rows under the block depend on its length, so the answer fields must take their y from
  // here too, or they would miss the drawn labels.
  int RowA() const { return kRowsY + static_cast<int>(sent.size()) * kRowPitch + 8; }
  int RowB() const { return RowA() + 22; }
};

// The task its page procedure draws; gone with the task.
std::weak_ptr<const Bip8Task> g_task;
// Question on the screen, 1 to 3. It decides which rows ShowBip8Task may show without giving an
// answer away.
int g_question = 0;

void DrawCoverageNote(const Bip8Task& t) {
  if (t.b3)
    DrawNote(kRowsY,
             {"Блок стоит вместо всего"_cp866, "предыдущего VC-4."_cp866, ""_cp866,
              "Код B3 этого VC-4"_cp866, "передаётся в POH"_cp866, "следующего VC-4."_cp866},
             LightGray);
  else
    DrawNote(kRowsY,
             {"Блок стоит вместо всего"_cp866, "предыдущего кадра STM-1"_cp866,
              "(после скремблирования)."_cp866, ""_cp866, "Код B1 этого кадра"_cp866,
              "передаётся в RSOH"_cp866, "следующего кадра."_cp866},
             LightGray);
}

std::string Text(std::string_view s) { return std::string(s); }

// The solution's line naming the positions with an odd number of ones.
std::string OddPositions(Byte mask) {
  // A zero mask gets a whole sentence of its own; otherwise the positions are appended, so 0x90
  // ends in "1, 4.".
  if (!mask) return Text(TextPiece("Нечётное число единиц - в позициях нет."_cp866));
  return Text(TextPiece("Нечётное число единиц - в позициях "_cp866)) + PositionList(mask) + ".";
}

}  // namespace

void ShowBip8Task() {
  // The locked pointer holds the task until the function returns, which keeps the reference t
  // valid. With no live task nothing is drawn.
  const auto task = g_task.lock();
  if (!task) return;
  const Bip8Task& t = *task;
  DrawBitNumbers(kCellsX, kNumbersY);
  DrawCoverageNote(t);
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Question 1 shows the block as sent and only the label of the code row: the cells are the
  // answer, and the input field lies on that same row.
  if (g_question == 1) {
    DrawBlockRows(kCellsX, kRowsY, t.sent, {});
    DrawRowLabel(kCellsX, t.RowA(), "BIP-8"_cp866, Yellow);
    return;
  }
  DrawBlockRows(kCellsX, kRowsY, t.received, t.errors);
  DrawRowLabel(kCellsX, t.RowA(), t.b3 ? "B3 принят"_cp866 : "B1 принят"_cp866, Yellow);
  // From question 2 on the code is given data, since it was the answer to question 1.
  DrawByteCells(kCellsX, t.RowA(), t.code, CellRole::kCode);
  DrawRowLabel(kCellsX, t.RowB(), "BIP-8 прм"_cp866, Yellow);
  // The receiver's BIP-8 is the answer to question 2, whose field takes this row, so the value
  // appears only in question 3.
  if (g_question == 3) DrawByteCells(kCellsX, t.RowB(), t.computed, CellRole::kComputed);
  DrawNote(kRowsY + 100, {"Красные биты искажены"_cp866, "на пути к приёмнику."_cp866}, LightRed);
}

Task MakeBip8Task(TaskRandom& random, int task_number) {
  auto t = std::make_shared<Bip8Task>();
  // Even task numbers are B3 and odd ones B1, so the task with the hidden pair, number 2, is a B3
  // task.
  t->b3 = task_number % 2 == 0;
  // At least four bytes, which also meets the need of ErrorsWithAHiddenPair for two different
  // bytes.
  t->sent = RandomBlock(random, random.Between(4, 8));
  const int bytes = static_cast<int>(t->sent.size());
  // The second task of a run hides two errors in one bit position.
  t->hidden_pair = task_number == 2;
  t->errors = t->hidden_pair ? ErrorsWithAHiddenPair(random, bytes)
                             : SeparateErrors(random, bytes, random.Between(1, 3));
  // Finds the two errors that share a bit. There is just one such pair, because a third error has
  // another bit. The list is sorted by byte, so hidden_first is the smaller number: errors {1,5},
  // {3,2}, {3,5} give bit 5, bytes 2 and 4.
  if (t->hidden_pair) {
    for (std::size_t i = 0; i < t->errors.size(); ++i)
      for (std::size_t j = i + 1; j < t->errors.size(); ++j)
        if (t->errors[i].bit == t->errors[j].bit) {
          t->hidden_bit = t->errors[i].bit;
          t->hidden_first = t->errors[i].byte + 1;
          t->hidden_second = t->errors[j].byte + 1;
        }
  }
  // Each of these steps needs the one before: errors make the received block, that gives computed,
  // and computed against code gives the violations. For example, code 10110010 and computed
  // 10010011 differ in positions 3 and 8, which is two violations.
  t->received = WithErrors(t->sent, t->errors);
  t->code = sdhframe::Bip8(t->sent);
  t->computed = sdhframe::Bip8(t->received);
  t->violations = sdhframe::Bip8Violations(t->computed, t->code);

  Task task;
  task.data = {std::string("code=") + t->CodeName(), BlockField("block", t->sent),
               ErrorsField(t->errors)};
  // With an empty name BlockField returns "=" and the bits; substr(1) drops the equals sign.
  task.given = {Text(TextPiece("Код "_cp866)) + t->CodeName() + Text(TextPiece(", блок: "_cp866)) +
                    BlockField("", t->sent).substr(1),
                Text(TextPiece("Ошибки: "_cp866)) + ErrorsInWords(t->errors)};

  // The inner closure holds the shared_ptr by value, while g_task is only weak, so the questions
  // are what keeps the task alive. Both globals must be set before ShowBip8Task is called.
  const auto draw_for = [t](int question) {
    return [t, question] {
      g_task = t;
      g_question = question;
      ShowBip8Task();
    };
  };

  Question q1;
  q1.text = {Text("Вычислите BIP-8 блока: бит n кода делает чётным число единиц в бите n"_cp866),
             Text("всех байтов блока. Введите восемь бит кода в строку BIP-8."_cp866)};
  AnswerField f1;
  f1.kind = FieldKind::kBits;
  f1.length = 8;
  f1.right = BitsText(t->code);
  f1.x = kCellsX;
  f1.y = t->RowA();
  q1.key_label = Text("BIP-8 блока"_cp866);
  q1.fields = {f1};
  q1.draw = draw_for(1);
  q1.solution_steps = 2;
  q1.draw_solution = [t](int step) {
    // The ones counts go on the row under the code, and the worked code one row lower, leaving the
    // student's answer in view.
    const int y = t->RowA() + 22;
    if (step == 0) {
      // The code serves as the mask of odd positions as well: its bit is 1 exactly where the count
      // of ones is odd.
      DrawOnesCounts(kCellsX, y, t->sent, "единиц"_cp866);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. Считаем единицы в каждой позиции по всем байтам блока."_cp866),
           OddPositions(t->code)});
      return;
    }
    DrawRowLabel(kCellsX, y + 22, "BIP-8"_cp866, LightGreen);
    DrawByteCells(kCellsX, y + 22, t->code, CellRole::kComputed);
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {Text("Шаг 2. В этих позициях бит кода равен 1, в остальных 0: вместе с"_cp866),
         Text(TextPiece("кодом в каждой позиции чётное число единиц. BIP-8 = "_cp866)) +
             BitsText(t->code)});
  };

  Question q2;
  q2.text = {Text(TextPiece("Блок принят с ошибками (красные биты), код "_cp866)) + t->CodeName() +
                 Text(TextPiece(" пришёл без ошибок."_cp866)),
             Text("Какой BIP-8 вычислит приёмник по принятому блоку?"_cp866)};
  // Takes over kind, length and x from f1; only the right answer and the row differ.
  AnswerField f2 = f1;
  f2.right = BitsText(t->computed);
  f2.y = t->RowB();
  q2.key_label = Text("BIP-8 приёмника"_cp866);
  q2.fields = {f2};
  q2.draw = draw_for(2);
  q2.solution_steps = 2;
  q2.draw_solution = [t](int step) {
    const int y = t->RowB() + 22;
    if (step == 0) {
      // Counts are taken over the received block, errors included, so the odd positions are those
      // of computed and not of code.
      DrawOnesCounts(kCellsX, y, t->received, "единиц"_cp866);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. Считаем единицы в каждой позиции принятого блока, с ошибками."_cp866),
           OddPositions(t->computed)});
      return;
    }
    DrawRowLabel(kCellsX, y + 22, "BIP-8 прм"_cp866, LightGreen);
    DrawByteCells(kCellsX, y + 22, t->computed, CellRole::kComputed);
    DrawSolutionLines(SolutionStepY(1, 2),
                      {Text(TextPiece("Шаг 2. BIP-8 приёмника = "_cp866)) + BitsText(t->computed) +
                       Text(TextPiece(" (передатчик вычислил "_cp866)) + BitsText(t->code) + ")."});
  };

  Question q3;
  q3.text = {Text(TextPiece("Приёмник сравнивает свой BIP-8 с принятым кодом "_cp866)) +
                 t->CodeName() + Text(TextPiece(" по позициям."_cp866)),
             Text("Сколько нарушений чётности он насчитает?"_cp866)};
  AnswerField f3;
  f3.kind = FieldKind::kNumber;
  // One digit is enough: separate errors give 1 to 3 violations, and a hidden pair gives 0, or 1
  // with the extra error.
  f3.length = 1;
  f3.right = std::to_string(t->violations);
  f3.label = Text("Нарушений:"_cp866);
  q3.key_label = Text("Нарушений чётности"_cp866);
  q3.fields = {f3};
  q3.draw = draw_for(3);
  q3.solution_steps = 2;
  q3.draw_solution = [t](int step) {
    // XOR leaves a 1 in each position where the two codes differ. It is zero when the hidden pair
    // is the only damage, and then the first line says there are no such positions.
    const Byte differ = static_cast<Byte>(t->computed ^ t->code);
    if (step == 0) {
      CellRole roles[8];
      for (int n = 1; n <= 8; ++n)
        roles[n - 1] = sdhframe::BitOf(differ, n) ? CellRole::kViolation : CellRole::kComputed;
      // Paints over the plain cells of the same row, now with the differing positions marked.
      DrawByteCells(kCellsX, t->RowB(), t->computed, roles);
      // clang-format off
      const std::string differ_line = differ
          ? Text(TextPiece("Шаг 1. Вычисленный BIP-8 и принятый код расходятся в позициях: "_cp866)) + PositionList(differ) + "."
          : Text(TextPiece("Шаг 1. Вычисленный BIP-8 и принятый код расходятся в позициях: нет."_cp866));
      // clang-format on
      DrawSolutionLines(SolutionStepY(0, 2),
                        {differ_line, Text("Каждое расхождение - одно нарушение чётности."_cp866)});
      return;
    }
    std::string why =
        t->hidden_pair
            // clang-format off
            ? Filled(TextPiece("Ошибки в бите %1 байтов %2 и %3 оставили там число единиц чётным: BIP-8 их не видит."_cp866),
                  // clang-format on
                  {std::to_string(t->hidden_bit), std::to_string(t->hidden_first),
                   std::to_string(t->hidden_second)})
            : Text("Все ошибки стоят в разных позициях, и каждая видна."_cp866);
    // This step prints four lines although the steps are spaced for two. It can do so only because
    // it is the last one.
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {Text(TextPiece("Шаг 2. Нарушений: "_cp866)) + std::to_string(t->violations) +
             Text(TextPiece(", ошибок в блоке: "_cp866)) + std::to_string(t->errors.size()) +
             Text(TextPiece(". BIP-8 считает позиции"_cp866)),
         Text("с нечётным числом ошибок, а не сами ошибки. "_cp866), why,
         t->b3 ? Text("Это число приёмник вернёт как HP-REI в битах 1-4 байта G1."_cp866)
               : Text("По B1 назад ничего не передаётся: REI у регенераторной секции нет."_cp866)});
  };

  task.questions = {q1, q2, q3};
  return task;
}

}  // namespace practicelab
