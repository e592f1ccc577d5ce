// Exercise 8: a received H1 H2 (V1 V2) with one or two bits in error, read as the receiver
// reads it: the NDF vote, then the I and D votes against the current value.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>

#include <functional>
#include <string>
#include <vector>

#include "exercises/pointer_exercises.h"
#include "exercises/pointer_figures.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::PointerEvent;
using sdhframe::PointerKind;
using sdhframe::PointerWord;
using sdhframe::WordReading;

namespace {

constexpr int kLettersTop = 60;
constexpr int kCurrentTop = 80;
constexpr int kReceivedTop = 100;
// Just under the four numbered actions, whose last line is at 126 + 16 x 3 = 174.
constexpr int kFieldY = 196;

// Set by the closure that Shown returns and read by ShowReceivedPointerTask.
std::function<void()> g_shown;  // the figure of the question on the screen

std::function<void()> Shown(std::function<void()> figure) {
  // Stores first and draws second, because the page procedure has no argument and finds its figure
  // in g_shown.
  return [figure] {
    g_shown = figure;
    ShowReceivedPointerTask();
  };
}

// Holds both sides of one transmission: event and sent are the sender's, while received, reading
// and value_after are the receiver's. Received differs from sent in the one or two bits turned
// over, and the last two fields follow from received and p, so the fields have to be filled in
// that order.
struct Reception {
  PointerKind kind;
  int p;
  PointerEvent event;  // what the sender meant
  PointerWord sent, received;
  WordReading reading;
  int value_after;  // what the receiver holds then
};

bool IsAu4(const Reception& r) { return r.kind == PointerKind::kAu4; }
std::string_view PtrName(const Reception& r) { return IsAu4(r) ? "AU PTR" : "TU PTR"; }
std::string_view WordName(const Reception& r) { return IsAu4(r) ? "H1 H2" : "V1 V2"; }

int ActionOf(WordReading reading) {
  // Folds the readings into the four choices offered to the student. Whatever is not an increment,
  // a decrement or new data means the value is kept, so an invalid word and an unchanged one both
  // give 1. The numbers have to match kActions and the range of the choice field.
  switch (reading) {
    case WordReading::kIncrement:
      return 2;
    case WordReading::kDecrement:
      return 3;
    case WordReading::kNewData:
      return 4;
    default:
      return 1;
  }
}

std::string NdfText(int ndf) {
  std::string bits;
  // Goes from the highest of the four bits down, keeping leading zeros: 7 becomes "0111".
  for (int n = 3; n >= 0; --n) bits += static_cast<char>('0' + ((ndf >> n) & 1));
  return bits;
}

std::vector<int> ErrorBits(const Reception& r) {
  std::vector<int> bits;
  // Compares with the sent word, not the current value, so the bits that a justification inverts
  // on purpose do not count as errors. The numbers come out ascending, from 1 to 16.
  for (int n = 1; n <= 16; ++n)
    if (sdhframe::WordBit(r.sent, n) != sdhframe::WordBit(r.received, n)) bits.push_back(n);
  return bits;
}

void DrawReceptionRows(const Reception& r) {
  DrawPointerLetterRow(kLettersTop);
  DrawPointerWordRow(kCurrentTop, sdhframe::NormalWord(r.p), "текущее"_cp866);
  DrawPointerWordRow(kReceivedTop, r.received, "принято"_cp866);
  SetColor(White);
  OutTextXY(440, kCurrentTop + 5, Join({"= "_cp866, Str(r.p)}));
  // Entry i describes action i + 1 of ActionOf; reordering one without the other would make the
  // right answer contradict its text.
  static constexpr std::string_view kActions[] = {
      "1 - сохранит текущее значение"_cp866,
      "2 - увеличит значение на 1 (положительное согласование)"_cp866,
      "3 - уменьшит значение на 1 (отрицательное согласование)"_cp866,
      "4 - сразу примет новое значение (новые данные, NDF 1001)"_cp866,
  };
  for (int i = 0; i < 4; ++i) OutTextXY(30, 126 + 16 * i, kActions[i]);
  SetColor(LightGray);
  OutTextXY(20, 222, "В последних трёх циклах указатель не менялся; в битах SS ошибок нет."_cp866);
  OutTextXY(20, 238,
            "Ошибочный указатель: приёмник сохраняет значение; 8 ошибочных указателей"_cp866);
  OutTextXY(20, 254,
            "(или 8 NDF 1001) подряд - потеря указателя LOP. Слово из одних единиц -"_cp866);
  OutTextXY(20, 270, "AIS (три подряд - состояние AIS), а не LOP."_cp866);
}

// Step 0: the NDF vote. Step 1: the I and D votes or the value, and what the errors did.
void DrawReadingSolution(const Reception& r, int step) {
  const int ndf = sdhframe::NdfOf(r.received);
  // Both counts are matching bits out of four. 1001 is the complement of 0110, so they add up to
  // 4: 0111 matches 0110 in 3 bits and 1001 in 1. A 2 to 2 tie favours neither, which is the
  // invalid case.
  const int normal = sdhframe::NdfMatches(ndf, sdhframe::kNdfNormal);
  const int enabled = sdhframe::NdfMatches(ndf, sdhframe::kNdfEnabled);
  const sdhframe::NdfReading ndf_reading = sdhframe::ReadNdf(ndf);
  const int max = sdhframe::MaxPointer(r.kind);
  const int value = sdhframe::ValueOf(r.received);
  if (step == 0) {
    // The two exact patterns are tested before the voted readings, because they would also count
    // as normal or enabled and the text about 3 matching bits would not fit them.
    if (ndf == sdhframe::kNdfNormal)
      DrawSolutionLine(0, "NDF = 0110 - нормальный."_cp866);
    else if (ndf == sdhframe::kNdfEnabled)
      DrawSolutionLine(0, "NDF = 1001 - включён (новые данные)."_cp866);
    else if (ndf_reading == sdhframe::NdfReading::kNormal)
      DrawSolutionLine(0,
                       Join({"NDF = "_cp866, NdfText(ndf), TextPiece(": с 0110 совпадают "_cp866),
                             Str(normal), TextPiece(" бита из 4 - NDF нормальный."_cp866)}));
    else if (ndf_reading == sdhframe::NdfReading::kEnabled)
      DrawSolutionLine(
          0, Join({"NDF = "_cp866, NdfText(ndf), TextPiece(": с 1001 совпадают "_cp866),
                   Str(enabled), TextPiece(" бита из 4 - NDF включён (новые данные)."_cp866)}));
    else
      DrawSolutionLine(
          0, Join({"NDF = "_cp866, NdfText(ndf),
                   TextPiece(": и с 0110, и с 1001 совпадают только 2 бита из 4 -"_cp866)}));
    if (ndf_reading == sdhframe::NdfReading::kInvalid)
      DrawSolutionLine(
          1, Join({TextPiece("указатель ошибочный, приёмник сохраняет "_cp866), Str(r.p), "."}));
    return;
  }

  // Continues below what step 0 wrote: one line for a decided NDF, two for an invalid one. From
  // here each drawn line advances the counter, so branches of different length do not overwrite
  // each other.
  int line = ndf_reading == sdhframe::NdfReading::kInvalid ? 2 : 1;
  // An enabled NDF makes the value bits a new value, so the question is whether it is in range,
  // not how many bits were inverted. An invalid NDF enters neither branch and goes straight to the
  // errors.
  if (ndf_reading == sdhframe::NdfReading::kEnabled) {
    if (r.reading == WordReading::kNewData)
      DrawSolutionLine(
          line++, Join({TextPiece("Значение "_cp866), Str(value), TextPiece(" в пределах 0-"_cp866),
                        Str(max), TextPiece(": приёмник сразу принимает его."_cp866)}));
    else
      DrawSolutionLine(line++, Join({TextPiece("Значение "_cp866), Str(value),
                                     TextPiece(" вне пределов 0-"_cp866), Str(max),
                                     TextPiece(": указатель ошибочный, приёмник сохраняет "_cp866),
                                     Str(r.p), "."}));
  } else if (ndf_reading == sdhframe::NdfReading::kNormal) {
    const int i = sdhframe::InvertedIBits(r.received, r.p);
    const int d = sdhframe::InvertedDBits(r.received, r.p);
    DrawSolutionLine(
        line++, Join({TextPiece("Против текущего "_cp866), Str(r.p),
                      TextPiece(" инвертировано битов I: "_cp866), Str(i),
                      TextPiece(" из 5, битов D: "_cp866), Str(d), TextPiece(" из 5."_cp866)}));
    // The order of the tests carries the meaning. An accepted justification is settled first, so
    // the later branches cover words that move nothing: majorities in both groups, an unchanged
    // value, a value out of range, and last a valid but different value.
    if (r.reading == WordReading::kIncrement)
      DrawSolutionLine(line++,
                       Join({TextPiece("Большинство битов I - положительное согласование: "_cp866),
                             Str(r.p), " + 1 = ", Str(r.value_after), "."}));
    else if (r.reading == WordReading::kDecrement)
      DrawSolutionLine(line++,
                       Join({TextPiece("Большинство битов D - отрицательное согласование: "_cp866),
                             Str(r.p), " - 1 = ", Str(r.value_after), "."}));
    else if (i >= 3 && d >= 3)
      DrawSolutionLine(
          line++, Join({TextPiece("Большинство и битов I, и битов D - указатель ошибочный: "_cp866),
                        Str(r.p), "."}));
    else if (value == r.p)
      DrawSolutionLine(line++, Join({TextPiece("Значение не изменилось: приёмник сохраняет "_cp866),
                                     Str(r.p), "."}));
    else if (value > max)
      DrawSolutionLine(line++, Join({TextPiece("Нет большинства; значение "_cp866), Str(value),
                                     TextPiece(" вне пределов 0-"_cp866), Str(max),
                                     TextPiece(" - указатель ошибочный: "_cp866), Str(r.p), "."}));
    else {
      // Reached, for example, when 300 arrives with bit 16 turned over: the value reads 301, a
      // single D bit differs, and 300 is kept because one such word is not enough.
      DrawSolutionLine(line++,
                       Join({TextPiece("Нет большинства; новое значение "_cp866), Str(value),
                             TextPiece(" без NDF принимается, только если"_cp866)}));
      DrawSolutionLine(
          line++,
          Join({TextPiece("придёт три цикла подряд: приёмник сохраняет "_cp866), Str(r.p), "."}));
    }
  }

  const std::vector<int> errors = ErrorBits(r);
  std::string where;
  for (const int n : errors) where += (where.empty() ? "" : ", ") + Str(n);
  FrameDifferingBits(kReceivedTop, r.sent, r.received, Blue);
  // Compares what the receiver does with what the undamaged word would have made it do. Actions
  // are compared rather than readings, so an unchanged pointer damaged into an invalid one still
  // counts as understood: the value is kept either way.
  const bool understood =
      ActionOf(r.reading) == ActionOf(sdhframe::ReadPointerWord(r.kind, r.sent, r.p));
  // Credits the vote with repairing the error. It takes a single error and an unchanged outcome.
  // With no event, an error in a value bit is excluded, because there the value is kept for lack
  // of confirmation and not by a majority.
  const bool corrected =
      errors.size() == 1 && understood && (r.event != PointerEvent::kNone || errors[0] <= 4);
  if (corrected) {
    const int n = errors.front();
    const bool own_group = sdhframe::IsIBit(n) == (r.event == PointerEvent::kPositive);
    // The NDF case is tested first because own_group says nothing about bits 1-4. New data always
    // ends here, as its errors are confined to those bits.
    const std::string why =
        n <= 4      ? Join({TextPiece("3 бита NDF из 4 совпали с "_cp866),
                       r.event == PointerEvent::kNewData ? "1001" : "0110"})
        : own_group ? Join({TextPiece("битов "_cp866), sdhframe::IsIBit(n) ? "I" : "D",
                            TextPiece(" инвертированы 4 из 5 - это всё ещё большинство"_cp866)})
                    : Join({TextPiece("битов "_cp866), sdhframe::IsIBit(n) ? "I" : "D",
                            TextPiece(" инвертирован 1 из 5 - это не большинство"_cp866)});
    DrawSolutionLine(line++,
                     Join({TextPiece("Ошибку в бите "_cp866), Str(n),
                           TextPiece(" (обведён) исправило решение по большинству:"_cp866)}));
    DrawSolutionLine(line++, Join({why, "."}));
    return;
  }
  // Covers two errors, a changed outcome, and a single value-bit error without an event. In that
  // last group the closing remark is left empty if the outcome held, since the lines above already
  // explain why the value is kept.
  DrawSolutionLine(
      line++,
      Join({errors.size() == 1 ? TextPiece("Ошибка в бите "_cp866)
                               : TextPiece("Ошибки в битах "_cp866),
            where,
            errors.size() == 1 ? TextPiece(" (обведён). "_cp866) : TextPiece(" (обведены). "_cp866),
            !understood ? TextPiece("Смысл слова изменился."_cp866)
            : r.event != PointerEvent::kNone ? TextPiece("Смысл слова не изменился."_cp866)
                                             : ""_cp866}));
}

// The value the receiver then holds, and what it did (1-4): one point for each.
Question ReadingQuestion(const Reception& r) {
  Question q;
  q.text = {
      Join({IsAu4(r) ? "AU-4"_cp866 : "TU-12"_cp866, TextPiece(": текущее значение "_cp866),
            PtrName(r), " = ", Str(r.p), TextPiece(", принято слово "_cp866), WordName(r),
            TextPiece(" (на рисунке)."_cp866)}),
      std::string("Что сделает приёмник (1-4) и какое значение у него будет после слова?"_cp866)};
  q.key_label = Join(
      {PtrName(r),
       TextPiece(
           " после слова; приёмник: 1 - сохранит, 2 - увеличит, 3 - уменьшит, 4 - новые данные"_cp866)});
  const std::string label = Join({PtrName(r), TextPiece(" после этого слова ="_cp866)});
  // Label start 20, 8 pixels a character and a gap of 8. The 26 characters put the value field at
  // 236, the second label at 284 and the choice field at 364, which is 8 pixels after that label's
  // nine characters end. Both fields and the second label hang on this x, so a reworded first
  // label shifts them together.
  const int value_x = 28 + 8 * static_cast<int>(label.size());
  q.fields = {PlacedAnswer(FieldKind::kNumber, 3, Str(r.value_after), value_x, kFieldY),
              ChoiceAnswer(1, 4, Str(ActionOf(r.reading)), value_x + 128, kFieldY)};
  q.point_per_field = true;
  // The captures are copies, as r refers to a local of MakeReceivedPointerTask and the figure is
  // drawn after that function returns.
  q.draw = Shown([r, label, value_x] {
    DrawReceptionRows(r);
    DrawFieldLabel(20, kFieldY, label);
    DrawFieldLabel(value_x + 48, kFieldY, "приёмник:"_cp866);
  });
  // The bits that were turned over on the way.
  q.draw_answered = [r] {
    FrameDifferingBits(kReceivedTop, r.sent, r.received, Blue);
    SetColor(LightCyan);
    OutTextXY(440, kReceivedTop + 5,
              ErrorBits(r).size() == 1 ? "ошибка обведена"_cp866 : "ошибки обведены"_cp866);
  };
  q.solution_steps = 2;
  q.draw_solution = [r](int step) { DrawReadingSolution(r, step); };
  return q;
}

// `count` different bits of the word turned over: among the N bits only, or among the N
// and value bits (never SS).
PointerWord WithErrors(TaskRandom& random, PointerWord word, int count, bool n_bits_only) {
  // Bit numbers that may still be turned over: 4 with n_bits_only, otherwise 14. Two errors among
  // the N bits of 1001 leave two matches with 1001 and two with 0110, so new data with two errors
  // is read as an invalid pointer.
  std::vector<int> places;
  for (int n = 1; n <= 16; ++n)
    if (n <= 4 || (!n_bits_only && n >= 7)) places.push_back(n);
  for (int k = 0; k < count; ++k) {
    const int pick = random.Below(static_cast<int>(places.size()));
    // Bit 1 is the most significant, so bit n has the mask 1 << (16 - n): bit 1 is 0x8000 and bit
    // 16 is 1.
    word ^= static_cast<PointerWord>(1u << (16 - places[pick]));
    // Removing the place keeps a second draw from turning the same bit back, which would leave a
    // word with no errors. It also means count must not exceed the places available.
    places.erase(places.begin() + pick);
  }
  return word;
}

}  // namespace

void ShowReceivedPointerTask() {
  // Has no effect until a question's draw has stored a figure.
  if (g_shown) g_shown();
}

Task MakeReceivedPointerTask(TaskRandom& random, int task_number) {
  // Task 1: an operation with one error that the votes correct; task 2: any word, one error;
  // task 3: any word, two errors.
  const int turn = (task_number - 1) % 3;
  Reception r{};
  r.kind = random.Below(2) ? PointerKind::kAu4 : PointerKind::kTu12;
  const int max = sdhframe::MaxPointer(r.kind);
  r.p = random.Between(0, max);
  // kNone stands last so that Below(3) leaves it out on the first turn, where there has to be an
  // operation for the votes to save. Moving it would let an unchanged pointer into that task.
  static constexpr PointerEvent kOperations[] = {PointerEvent::kPositive, PointerEvent::kNegative,
                                                 PointerEvent::kNewData, PointerEvent::kNone};
  r.event = kOperations[random.Below(turn == 0 ? 3 : 4)];
  int new_value = 0;
  if (r.event == PointerEvent::kNewData) {
    // Draws from one value fewer and steps over p, so the new value differs from the current one:
    // with p = 0, a draw of 0 becomes 1.
    new_value = random.Between(0, max - 1);
    if (new_value >= r.p) ++new_value;
  }
  // Just the word is kept. The value that SendPointer predicts is the sender's, while the answer
  // here has to be the receiver's, which may differ after errors.
  r.sent = sdhframe::SendPointer(r.kind, r.p, r.event, new_value).word;
  // Errors in a new value would move it; the N bits carry this word's errors.
  r.received = WithErrors(random, r.sent, turn == 2 ? 2 : 1, r.event == PointerEvent::kNewData);
  // Reads the damaged word against the same kind and p that the receiver below starts from, so the
  // expected action and the expected value describe one decision.
  r.reading = sdhframe::ReadPointerWord(r.kind, r.received, r.p);
  // A new receiver has p as its value and no earlier words behind it, which fits the note on the
  // screen that the pointer had not changed in the last three frames. One word is fed in, so a
  // differing value without NDF cannot yet have come three times in a row.
  sdhframe::PointerReceiver receiver(r.kind, r.p);
  receiver.Receive(r.received);
  r.value_after = receiver.value();

  Task task;
  // Records the received word but not the sent one or the event, so the data holds what the
  // student is shown.
  task.data = {std::string("unit=") + (IsAu4(r) ? "AU-4" : "TU-12"), "P=" + Str(r.p),
               "word=" + WordBytes(r.received)};
  const std::string bits = WordBits(r.received);
  // Spaced as 4, 2 and 10 bits so that NDF, SS and value can be read apart, unlike the two bytes
  // in the data record.
  task.given = {Join({IsAu4(r) ? "AU-4"_cp866 : "TU-12"_cp866, ", "_cp866, PtrName(r), " = ",
                      Str(r.p), TextPiece("; принято "_cp866), WordName(r), " = ",
                      bits.substr(0, 4), " ", bits.substr(4, 2), " ", bits.substr(6), "."})};
  task.questions = {ReadingQuestion(r)};
  return task;
}

}  // namespace practicelab
