// Exercise 7: what the sender puts in H1 H2 (V1 V2) for a justification or new data, and the
// value the following frames carry.
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>

#include <functional>
#include <string>

#include "exercises/pointer_exercises.h"
#include "exercises/pointer_figures.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::PointerEvent;
using sdhframe::PointerKind;
using sdhframe::PointerWord;

namespace {

constexpr int kLettersTop = 60;
constexpr int kCurrentTop = 80;
constexpr int kSentTop = 100;  // the word typed in (question 1) or shown (question 2)
constexpr int kValueFieldY = 124;
// Lies below the typed row and the value field, so the correct word can be compared with the
// student's own.
constexpr int kSolutionRowTop = 150;
constexpr int kNotesY = 214;

// Read by ShowJustificationTask, which draws nothing while this is empty.
std::function<void()> g_shown;  // the figure of the question on the screen

std::function<void()> Shown(std::function<void()> figure) {
  // Assigning first matters: ShowJustificationTask takes its picture from g_shown, so calling it
  // earlier would repeat the figure of the question before.
  return [figure] {
    g_shown = figure;
    ShowJustificationTask();
  };
}

// Everything both questions need about one event. MakeJustificationTask fills it once and the
// drawing closures keep copies. new_value counts only for kNewData and stays 0 otherwise; sent is
// derived from the four fields before it, so it has to be recomputed if one of them changes.
struct Justification {
  PointerKind kind;
  int p;
  PointerEvent event;
  int new_value;
  sdhframe::SentPointer sent;
};

bool IsAu4(const Justification& j) { return j.kind == PointerKind::kAu4; }
std::string_view PtrName(const Justification& j) { return IsAu4(j) ? "AU PTR" : "TU PTR"; }
std::string_view WordName(const Justification& j) { return IsAu4(j) ? "H1 H2" : "V1 V2"; }

std::string EventWords(const Justification& j) {
  // The default branch stands for kNewData, the one other event this exercise makes. A further
  // PointerEvent value would be worded as new data here and in the solution switches below.
  switch (j.event) {
    case PointerEvent::kPositive:
      return std::string(TextPiece("положительное согласование скоростей"_cp866));
    case PointerEvent::kNegative:
      return std::string(TextPiece("отрицательное согласование скоростей"_cp866));
    default:
      return Join({TextPiece("новые данные, VC начинается со смещения "_cp866), Str(j.new_value)});
  }
}

// sent_known is false for the first question, where the sent word is the answer, and true for the
// second, which shows that word as a given.
void DrawGivenRows(const Justification& j, bool sent_known) {
  DrawPointerLetterRow(kLettersTop);
  DrawPointerWordRow(kCurrentTop, sdhframe::NormalWord(j.p), "до события"_cp866);
  SetColor(White);
  OutTextXY(440, kCurrentTop + 5, Join({"= "_cp866, Str(j.p)}));
  // Without the word just its caption is drawn, leaving the cells to the answer field. Its x, 104
  // - 8 * 9, puts the nine characters so that they end at 104, where DrawPointerWordRow ends its
  // captions.
  if (sent_known)
    DrawPointerWordRow(kSentTop, j.sent.word, "в событии"_cp866);
  else
    DrawFieldLabel(104 - 8 * 9, kSentTop, "в событии"_cp866);
  SetColor(LightGray);
  OutTextXY(20, kNotesY, "Биты: 1-4 NDF (нормальный 0110, новые данные 1001), 5-6 SS = 10,"_cp866);
  OutTextXY(20, kNotesY + 16, "7-16 значение указателя: нечётные - биты I, чётные - биты D."_cp866);
  OutTextXY(20, kNotesY + 32,
            Join({TextPiece("Значения "_cp866), PtrName(j), ": 0-"_cp866,
                  Str(sdhframe::MaxPointer(j.kind)), "."}));
}

Question SentWordQuestion(const Justification& j) {
  Question q;
  q.text = {Join({IsAu4(j) ? "AU-4"_cp866 : "TU-12"_cp866, ", "_cp866, PtrName(j), " = ", Str(j.p),
                  TextPiece(". Событие: "_cp866), EventWords(j), "."}),
            Join({TextPiece("Наберите 16 битов "_cp866), WordName(j),
                  IsAu4(j) ? TextPiece(", которые передаются в цикле события."_cp866)
                           : TextPiece(", которые передаются в сверхцикле события."_cp866)})};
  q.key_label = Join({WordName(j), IsAu4(j) ? TextPiece(" в цикле события"_cp866)
                                            : TextPiece(" в сверхцикле события"_cp866)});
  // x = 110 is the left edge of the pointer cells, so the typed bits stand under the letters and
  // the current word.
  q.fields = {PlacedAnswer(FieldKind::kBits, 16, WordBits(j.sent.word), 110, kSentTop)};
  // The closure takes j by value because the parameter refers to a local of MakeJustificationTask,
  // which has returned by the time the page draws.
  q.draw = Shown([j] { DrawGivenRows(j, false); });
  q.draw_answered = [j] {
    DrawPointerWordRow(kSolutionRowTop, j.sent.word, "передаётся"_cp866);
    // The comparison is with the word before the event. A justification frames its five inverted
    // bits; new data frames the four N bits and whichever value bits differ between the old and
    // new values.
    FrameDifferingBits(kSolutionRowTop, sdhframe::NormalWord(j.p), j.sent.word, Blue);
  };
  q.solution_steps = 2;
  q.draw_solution = [j](int step) {
    if (step == 0) {
      switch (j.event) {
        case PointerEvent::kPositive:
          DrawSolutionLine(
              0,
              "Положительное согласование: инвертируются пять битов I (7, 9, 11, 13, 15),"_cp866);
          DrawSolutionLine(1, "биты D, NDF = 0110 и SS = 10 не меняются."_cp866);
          DrawSolutionLine(
              2, IsAu4(j) ? "В этом же цикле три байта сразу после H3 не несут данных."_cp866
                          : "В этом же сверхцикле байт 35 после V3 не несёт данных."_cp866);
          break;
        case PointerEvent::kNegative:
          DrawSolutionLine(
              0,
              "Отрицательное согласование: инвертируются пять битов D (8, 10, 12, 14, 16),"_cp866);
          DrawSolutionLine(1, "биты I, NDF = 0110 и SS = 10 не меняются."_cp866);
          DrawSolutionLine(2, IsAu4(j) ? "В этом же цикле три байта H3 несут данные."_cp866
                                       : "В этом же сверхцикле байт V3 несёт данные."_cp866);
          break;
        default:
          DrawSolutionLine(
              0, "Новые данные: NDF = 1001 (четыре бита N инвертированы), SS = 10 и сразу"_cp866);
          DrawSolutionLine(1, Join({TextPiece("новое значение "_cp866), Str(j.new_value), " = ",
                                    ValueBits(j.new_value), "."}));
          break;
      }
      return;
    }
    // Over a justification only the inverted letters, as muxlab's rule pages show them.
    if (j.event != PointerEvent::kNewData)
      DrawInvertedLetterRow(kLettersTop, sdhframe::NormalWord(j.p), j.sent.word);
    DrawPointerWordRow(kSolutionRowTop, j.sent.word, "передаётся"_cp866);
    FrameDifferingBits(kSolutionRowTop, sdhframe::NormalWord(j.p), j.sent.word, Blue);
    // Cut as 4 + 2 + 10 bits: NDF, SS and value. For p = 300 the word before is 0110 10
    // 0100101100; a positive justification inverts bits 7, 9, 11, 13 and 15 and gives 0110 10
    // 1110000110.
    const std::string bits = WordBits(j.sent.word);
    DrawSolutionLine(4, Join({WordName(j), " = ", bits.substr(0, 4), " ", bits.substr(4, 2), " ",
                              bits.substr(6), TextPiece(" (изменённые биты обведены)."_cp866)}));
  };
  return q;
}

Question ValueAfterQuestion(const Justification& j) {
  const int max = sdhframe::MaxPointer(j.kind);
  Question q;
  q.text = {
      Join({TextPiece("Какое значение несёт "_cp866), PtrName(j), TextPiece(" в следующих "_cp866),
            IsAu4(j) ? TextPiece("циклах"_cp866) : TextPiece("сверхциклах"_cp866), "?"})};
  q.key_label = Join({PtrName(j), TextPiece(" после события"_cp866)});
  // Built once and captured, since both the drawing and the field position depend on this exact
  // text.
  const std::string label =
      Join({PtrName(j), TextPiece(" в следующих "_cp866),
            IsAu4(j) ? TextPiece("циклах ="_cp866) : TextPiece("сверхциклах ="_cp866)});
  // The label starts at 20, takes 8 pixels a character and is followed by a gap of 8. CP866 has
  // one byte per character, so size() counts characters: the 27 of the AU wording put the field at
  // 28 + 216 = 244, the 32 of the TU wording at 284. A UTF-8 label would push it too far right.
  q.fields = {PlacedAnswer(FieldKind::kNumber, 3, Str(j.sent.value_after),
                           28 + 8 * static_cast<int>(label.size()), kValueFieldY)};
  q.draw = Shown([j, label] {
    DrawGivenRows(j, true);
    DrawFieldLabel(20, kValueFieldY, label);
  });
  q.solution_steps = 1;
  // There is a single step, so the step number is ignored.
  q.draw_solution = [j, max](int) {
    switch (j.event) {
      case PointerEvent::kPositive:
        // The offsets form a ring, so the sum cannot be printed as plain p + 1 at the top: an AU-4
        // at 782 goes to 0.
        if (j.p == max)
          DrawSolutionLine(0, Join({Str(max), TextPiece(" + 1: за "_cp866), Str(max),
                                    TextPiece(" следует 0 - VC начинается сразу после "_cp866),
                                    IsAu4(j) ? "H3."_cp866 : "V2."_cp866}));
        else
          DrawSolutionLine(0, Join({TextPiece("Начало VC сдвигается на смещение позже: "_cp866),
                                    Str(j.p), " + 1 = ", Str(j.sent.value_after), "."}));
        break;
      case PointerEvent::kNegative:
        // The other end of the ring: one before 0 is the largest offset of this unit kind, so the
        // text names max instead of -1.
        if (j.p == 0)
          DrawSolutionLine(0, Join({TextPiece("0 - 1: перед 0 стоит "_cp866), Str(max),
                                    TextPiece(" - последнее смещение."_cp866)}));
        else
          DrawSolutionLine(0, Join({TextPiece("Начало VC сдвигается на смещение раньше: "_cp866),
                                    Str(j.p), " - 1 = ", Str(j.sent.value_after), "."}));
        break;
      default:
        DrawSolutionLine(0, Join({TextPiece("Новое значение действует сразу и остаётся: "_cp866),
                                  Str(j.new_value), TextPiece("; NDF снова 0110."_cp866)}));
        break;
    }
    DrawSolutionLine(1, IsAu4(j)
                            ? "Следующие три цикла значение указателя не меняется."_cp866
                            : "Следующие три сверхцикла значение указателя не меняется."_cp866);
  };
  return q;
}

}  // namespace

void ShowJustificationTask() {
  // Guards against a call before a question has been drawn, when g_shown is still empty.
  if (g_shown) g_shown();
}

Task MakeJustificationTask(TaskRandom& random, int task_number) {
  // Positive on an AU-4, negative on a TU-12, then new data on either.
  const int turn = (task_number - 1) % 3;
  Justification j{};
  // Only the chosen branch of the conditional is evaluated, so the generator is asked for a kind
  // on the third turn alone. Adding, dropping or reordering calls to random changes the tasks that
  // the same generator state yields.
  j.kind = turn == 0   ? PointerKind::kAu4
           : turn == 1 ? PointerKind::kTu12
                       : (random.Below(2) ? PointerKind::kAu4 : PointerKind::kTu12);
  j.event = turn == 0   ? PointerEvent::kPositive
            : turn == 1 ? PointerEvent::kNegative
                        : PointerEvent::kNewData;
  // The range depends on the kind, so it is taken after the kind is settled and bounds both p and
  // the new value.
  const int max = sdhframe::MaxPointer(j.kind);
  // One task in four wraps round.
  const bool at_edge = random.Below(4) == 0;
  // p is drawn even when an edge value then replaces it, so the edge case does not change the
  // number of calls. New data has no edge to wrap over and keeps the drawn p.
  j.p = random.Between(0, max);
  if (at_edge && j.event == PointerEvent::kPositive) j.p = max;
  if (at_edge && j.event == PointerEvent::kNegative) j.p = 0;
  if (j.event == PointerEvent::kNewData) {
    // Picks a value other than p without a retry loop: one fewer value is drawn and those from p
    // up are shifted by one. With p = 5, draws 0-4 stay, 5 becomes 6 and max - 1 becomes max.
    // Equal values would leave nothing to change.
    j.new_value = random.Between(0, max - 1);
    if (j.new_value >= j.p) ++j.new_value;
  }
  // Comes after kind, p, event and new_value are final, because both questions take their right
  // answers from this result.
  j.sent = sdhframe::SendPointer(j.kind, j.p, j.event, j.new_value);

  Task task;
  task.data = {std::string("unit=") + (IsAu4(j) ? "AU-4" : "TU-12"), "P=" + Str(j.p),
               std::string("event=") + (j.event == PointerEvent::kPositive   ? "positive"
                                        : j.event == PointerEvent::kNegative ? "negative"
                                                                             : "newdata")};
  // Recorded for new data alone; for a justification the field is just its initial 0.
  if (j.event == PointerEvent::kNewData) task.data.push_back("new=" + Str(j.new_value));
  task.given = {Join({IsAu4(j) ? "AU-4"_cp866 : "TU-12"_cp866, ", "_cp866, PtrName(j), " = ",
                      Str(j.p), "; "_cp866, EventWords(j), "."})};
  // The order matters: the second question's figure shows the sent word, which is the answer to
  // the first.
  task.questions = {SentWordQuestion(j), ValueAfterQuestion(j)};
  return task;
}

}  // namespace practicelab
