// Exercise 3: B2 of STM-1 (BIP-24, three interleaved BIP-8), then the MS-REI count in M1
// for the block received with errors.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <sdhframe/bip.h>

#include <memory>

#include "exercises/bip_blocks.h"
#include "exercises/bip_exercises.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::Byte;

namespace {

// Three bytes a row: byte k of a row belongs to group k (every third byte from k).
constexpr int kGroupX[3] = {92, 274, 456};
constexpr int kNumbersY = 44;
constexpr int kRowsY = 60;
constexpr CellRole kGroupRole[3] = {CellRole::kData, CellRole::kGroup2, CellRole::kGroup3};

// Everything one task shows, worked out once in MakeBip24Task. code belongs to the block as sent,
// computed to the block as received, and violations compares the two. The block length must be a
// multiple of 3, because Rows() divides by 3 and the rows are drawn three bytes wide.
struct Bip24Task {
  Block sent;
  std::vector<BitError> errors;
  Block received;
  sdhframe::Bip24Code code;      // B2 as sent in the next frame
  sdhframe::Bip24Code computed;  // BIP-24 the receiver works out over the received block
  int violations;

  int Rows() const { return static_cast<int>(sent.size()) / 3; }
  // The rows under the block follow its height, so labels, answer fields and solution cells move
  // down together when the block has 5 rows and not 3.
  int RowA() const { return kRowsY + Rows() * kRowPitch + 8; }
  int RowB() const { return RowA() + 22; }
};

// The task its page procedure draws; gone with the task.
std::weak_ptr<const Bip24Task> g_task;
// The question ShowBip24Task draws, 1 or 2, set together with g_task by the draw closure. At 0
// nothing has been drawn yet and g_task is still empty.
int g_question = 0;

std::string Text(std::string_view s) { return std::string(s); }

void DrawGroupsHeading() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  for (int k = 0; k < 3; ++k) {
    SetColor(k == 0 ? LightBlue : k == 1 ? LightCyan : LightMagenta);
    OutTextXY(kGroupX[k], 30,
              Text("байт "_cp866) + std::to_string(k + 1) + Text(" B2: "_cp866) +
                  std::to_string(k + 1) + ", " + std::to_string(k + 4) + ", " +
                  std::to_string(k + 7) + "...");
    DrawBitNumbers(kGroupX[k], kNumbersY);
  }
}

void DrawRows(const Block& block, const std::vector<BitError>& errors) {
  for (int r = 0; r < static_cast<int>(block.size()) / 3; ++r) {
    const int y = kRowsY + r * kRowPitch;
    DrawRowLabel(kGroupX[0], y, std::to_string(3 * r + 1) + "-" + std::to_string(3 * r + 3), White);
    for (int k = 0; k < 3; ++k) {
      // Index into the block from 0, while the row label counts from 1: the second row is labelled
      // 4-6 and reads indexes 3 to 5.
      const int i = 3 * r + k;
      CellRole roles[8];
      for (int n = 1; n <= 8; ++n)
        roles[n - 1] = HasError(errors, i, n) ? CellRole::kError : kGroupRole[k];
      DrawByteCells(kGroupX[k], y, block[static_cast<std::size_t>(i)], roles);
    }
  }
}

void DrawCode(int y, const sdhframe::Bip24Code& code, CellRole role, std::string_view label) {
  DrawRowLabel(kGroupX[0], y, label, Yellow);
  for (int k = 0; k < 3; ++k) DrawByteCells(kGroupX[k], y, code[static_cast<std::size_t>(k)], role);
}

void DrawCoverageNote(int y) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightGray);
  OutTextXY(20, y,
            "Блок стоит вместо предыдущего кадра STM-1 без RSOH (строки 1-3, столбцы 1-9)."_cp866);
  OutTextXY(20, y + 12,
            "B2 (BIP-24) - три BIP-8: байт k считает каждый третий байт, начиная с k-го."_cp866);
}

Block Group(const Block& block, int k) {
  Block g;
  // Takes every third byte from k on: k = 1 in a block of 9 bytes gives indexes 1, 4 and 7. k must
  // be 0, 1 or 2.
  for (std::size_t i = static_cast<std::size_t>(k); i < block.size(); i += 3) g.push_back(block[i]);
  return g;
}

std::string CodeText(const sdhframe::Bip24Code& c) {
  return BitsText(c[0]) + " " + BitsText(c[1]) + " " + BitsText(c[2]);
}

}  // namespace

void ShowBip24Task() {
  // Holds the task for the time of drawing. The closures in the questions own the data, so once
  // they are gone the lock fails and nothing is drawn.
  const auto task = g_task.lock();
  if (!task) return;
  const Bip24Task& t = *task;
  DrawGroupsHeading();
  DrawCoverageNote(272);
  // Question 1 shows the block as sent and leaves the B2 row empty but for its label, because the
  // answer fields lie there. Question 2 shows the received block with B2 filled in.
  if (g_question == 1) {
    DrawRows(t.sent, {});
    DrawRowLabel(kGroupX[0], t.RowA(), "B2"_cp866, Yellow);
    return;
  }
  DrawRows(t.received, t.errors);
  DrawCode(t.RowA(), t.code, CellRole::kCode, "B2"_cp866);
}

Task MakeBip24Task(TaskRandom& random, int task_number) {
  auto t = std::make_shared<Bip24Task>();
  t->sent = RandomBlock(random, 3 * random.Between(3, 5));
  const int bytes = static_cast<int>(t->sent.size());
  if (task_number == 2) {
    // Two errors in one bit of one group (bytes k and k + 3): B2 cannot see them.
    const int k = random.Below(3);
    const int rows = bytes / 3;
    const int r1 = random.Below(rows);
    // Adds between 1 and rows - 1 to r1 and wraps, so r2 cannot equal r1: with 3 rows, r1 = 2 and
    // a draw of 1, (2 + 1 + 1) % 3 = 1. Equal rows would name one bit twice instead of giving two
    // errors.
    const int r2 = (r1 + 1 + random.Below(rows - 1)) % rows;
    const int bit = random.Between(1, 8);
    t->errors = {{3 * std::min(r1, r2) + k, bit}, {3 * std::max(r1, r2) + k, bit}};
    if (random.Below(2) == 1) {
      // The byte after the one in row r1 belongs to the next group, even after wrapping, because
      // the length is a multiple of 3. This error is therefore counted apart from the hidden pair
      // and adds one violation.
      const BitError more{(3 * r1 + k + 1) % bytes, random.Between(1, 8)};
      t->errors.push_back(more);
    }
  } else {
    t->errors = SeparateErrors(random, bytes, random.Between(1, 3));
  }
  t->received = WithErrors(t->sent, t->errors);
  // Both codes are needed before they can be compared. For the hidden pair alone they agree and
  // violations is 0; with the extra error it is 1.
  t->code = sdhframe::Bip24(t->sent);
  t->computed = sdhframe::Bip24(t->received);
  t->violations = sdhframe::Bip24Violations(t->computed, t->code);

  Task task;
  task.data = {BlockField("block", t->sent), ErrorsField(t->errors)};
  task.given = {Text(TextPiece("Блок STM-1 без RSOH: "_cp866)) + BlockField("", t->sent).substr(1),
                Text(TextPiece("Ошибки: "_cp866)) + ErrorsInWords(t->errors)};

  // Makes the draw closure of a question. t is captured by value, so the questions share ownership
  // of the task. The globals are set at each draw, because another question or task may have been
  // drawn in between.
  const auto draw_for = [t](int question) {
    return [t, question] {
      g_task = t;
      g_question = question;
      ShowBip24Task();
    };
  };

  Question q1;
  q1.text = {Text("Вычислите три байта B2 (BIP-24) и введите их в строку B2 под блоком;"_cp866),
             Text("Tab переходит к следующему байту."_cp866)};
  q1.key_label = Text("B2, три байта"_cp866);
  for (int k = 0; k < 3; ++k) {
    AnswerField f;
    f.kind = FieldKind::kBits;
    f.length = 8;
    f.right = BitsText(t->code[static_cast<std::size_t>(k)]);
    f.x = kGroupX[k];
    f.y = t->RowA();
    q1.fields.push_back(f);
  }
  q1.draw = draw_for(1);
  q1.solution_steps = 2;
  q1.draw_solution = [t](int step) {
    const int y = t->RowA() + 22;
    if (step == 0) {
      // Counts the ones in each of the 24 columns, 8 per group. An odd count is marked because it
      // becomes a 1 in B2: 3 ones give 1, 2 ones give 0.
      for (int k = 0; k < 3; ++k) {
        const Block g = Group(t->sent, k);
        for (int n = 1; n <= 8; ++n) {
          int ones = 0;
          for (const Byte b : g) ones += sdhframe::BitOf(b, n);
          DrawTextCell(CellX(kGroupX[k], n), y, std::to_string(ones),
                       ones % 2 ? CellRole::kOdd : CellRole::kOff);
        }
      }
      DrawRowLabel(kGroupX[0], y, "единиц"_cp866, LightMagenta);
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. В каждой группе (столбце байтов) считаем единицы в каждой"_cp866),
           Text("позиции: группа k - это байты k, k+3, k+6, ..."_cp866)});
      return;
    }
    // Placed one row under the counts, so each B2 bit stands below the number it comes from.
    DrawCode(y + 22, t->code, CellRole::kComputed, "B2"_cp866);
    DrawSolutionLines(SolutionStepY(1, 2),
                      {Text("Шаг 2. Нечётное число единиц даёт бит 1, чётное - 0:"_cp866),
                       Text("B2 = "_cp866) + CodeText(t->code)});
  };

  Question q2;
  q2.text = {Text("Блок принят с ошибками (красные биты), B2 пришёл без ошибок. Какое число"_cp866),
             Text("приёмник вернёт в M1 (MS-REI, FEBE) как счёт нарушений BIP-24?"_cp866)};
  AnswerField f2;
  f2.kind = FieldKind::kNumber;
  f2.length = 2;
  f2.right = std::to_string(t->violations);
  f2.label = Text("M1, биты 2-8:"_cp866);
  q2.key_label = Text("M1, счёт MS-REI"_cp866);
  q2.fields = {f2};
  q2.draw = draw_for(2);
  q2.solution_steps = 2;
  q2.draw_solution = [t](int step) {
    if (step == 0) {
      DrawRowLabel(kGroupX[0], t->RowB(), "BIP-24 прм"_cp866, LightGreen);
      for (int k = 0; k < 3; ++k) {
        const auto ku = static_cast<std::size_t>(k);
        // XOR leaves a 1 just where the two codes differ: 10110000 against 10010000 leaves
        // 00100000, one violation, in the third cell from the left.
        const Byte differ = static_cast<Byte>(t->computed[ku] ^ t->code[ku]);
        CellRole roles[8];
        for (int n = 1; n <= 8; ++n)
          roles[n - 1] = sdhframe::BitOf(differ, n) ? CellRole::kViolation : CellRole::kComputed;
        DrawByteCells(kGroupX[k], t->RowB(), t->computed[ku], roles);
      }
      DrawSolutionLines(
          SolutionStepY(0, 2),
          {Text("Шаг 1. Приёмник вычисляет BIP-24 принятого блока и сравнивает с B2:"_cp866),
           Text(TextPiece("расхождений (нарушений) "_cp866)) + std::to_string(t->violations) +
               Text(TextPiece(", ошибок в блоке "_cp866)) + std::to_string(t->errors.size()) +
               "."});
      return;
    }
    // The closing sentence compares violations with the number of errors. Fewer violations mean
    // that errors met in one column and cancelled; equal numbers mean that each error changed a
    // code bit of its own.
    const Byte m1 = sdhframe::M1ForStm1(t->violations);
    DrawSolutionLines(
        SolutionStepY(1, 2),
        {Text("Шаг 2. Для STM-1 счёт 0-24 идёт в битах 2-8 байта M1, бит 1 = 0:"_cp866),
         Text("M1 = "_cp866) + BitsText(m1) + " = " + std::to_string(t->violations) + ". " +
             (t->violations < static_cast<int>(t->errors.size())
                  ? Text(TextPiece("Две ошибки в одном бите одной группы BIP-24 не видит."_cp866))
                  : Text(TextPiece("Каждая ошибка стоит в своей позиции и видна."_cp866)))});
  };

  task.questions = {q1, q2};
  return task;
}

}  // namespace practicelab
