/*
 * Takes a student through the tasks of one exercise and counts the points. RunExerciseTasks makes
 * each task and hands its questions one by one to AskQuestion, which allows two tries and then
 * shows the worked solution step by step. The page is redrawn from a few state variables before
 * each key, so key handling changes only state and drawing only reads it. Points, not questions,
 * are the unit of the score: a question is worth one point as a whole or one for each group of
 * fields.
 */
#include "task_flow.h"

#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>
#include <labscreen/trace.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answer_field.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kLinePitch = 14;
constexpr int kPromptY = 466;

constexpr std::string_view kRight = "Верно!"_cp866;
constexpr std::string_view kWrongOnce = "Неверно. Попробуйте ещё раз."_cp866;
constexpr std::string_view kWrongTwice = "Неверно. Разберём решение по шагам."_cp866;
constexpr std::string_view kPromptDigits =
    "Цифры, Backspace - ввод; Enter - проверить ответ; Esc - в меню"_cp866;
constexpr std::string_view kPromptBits =
    "0/1, стрелки, Backspace - ввод; Enter - проверить ответ; Esc - в меню"_cp866;
constexpr std::string_view kPromptFields =
    "0/1, стрелки, Backspace - ввод; Tab - поле; Enter - проверить; Esc - меню"_cp866;
constexpr std::string_view kPromptChoices =
    "Стрелки - поле; цифра - выбор из списка; Enter - проверить; Esc - в меню"_cp866;
constexpr std::string_view kPromptNext = "Enter - дальше; Esc - в меню"_cp866;
constexpr std::string_view kPromptStep = "Enter - следующий шаг решения; Esc - в меню"_cp866;
constexpr std::string_view kPromptFree =
    "Стрелки - выбор бита; Пробел - исказить бит; Enter - дальше; Esc - в меню"_cp866;

std::string Number(int n) { return std::to_string(n); }
// Makes a string of a view, so that the pieces can be joined with +.
std::string Text(std::string_view s) { return std::string(s); }

// Where the fields the exercise leaves to the shell stand, under the question's text; returns
// the y where the verdict goes.
int LayOutQuestion(const Question& q, std::vector<PlacedField>& placed) {
  // Needed before the TextWidth call below, which measures labels in the current style.
  SetTextStyle(DefaultFont, HorizDir, 1);
  int y = kQuestionTop + kLinePitch * static_cast<int>(q.text.size()) + 4;
  for (const AnswerField& f : q.fields) {
    // A field with its own x keeps its place and takes no row here. Each of the others takes a row
    // of 22 pixels, so three lines of text and two such fields put the verdict at kQuestionTop +
    // 42 + 4 + 44 + 2.
    if (f.x >= 0) {
      placed.push_back({&f, f.x, f.y});
      continue;
    }
    // The entry points at the field inside q, so q must outlive placed.
    placed.push_back({&f, 20 + TextWidth(f.label) + 8, y});
    y += 22;
  }
  return y + 2;
}

// The question's text and the labels of the fields the shell lays out.
void DrawQuestionText(const Question& q, const std::vector<PlacedField>& placed) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  int y = kQuestionTop;
  for (const std::string& line : q.text) {
    OutTextXY(20, y, line);
    y += kLinePitch;
  }
  SetColor(LightCyan);
  for (const PlacedField& p : placed)
    if (p.field->x < 0) OutTextXY(20, p.y + 5, p.field->label);
}

void DrawVerdict(int y, std::string_view text, int colour) {
  // Clears the strip first, so that a new verdict does not overprint an old one.
  ClearRect(0, y, 639, y + 10);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(colour);
  OutTextXY(20, y + 1, text);
}

std::string_view PromptFor(const Question& q) {
  bool bits = false, choices = false;
  for (const AnswerField& f : q.fields) {
    bits = bits || f.kind == FieldKind::kBits;
    choices = choices || !f.choices.empty();
  }
  // Choices win unless there are bit fields too: a number field with a choice field gets
  // kPromptChoices, while bits with choices fall through to the prompt for several fields.
  if (choices && !bits) return kPromptChoices;
  if (q.fields.size() > 1) return kPromptFields;
  return bits ? kPromptBits : kPromptDigits;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// Records which numbers the student was given: exercise 6, task 1 with pointer 40 gives the fields
// 6, 1 and P=40.
void TraceTask(const Exercise& exercise, int number, const Task& task) {
  std::vector<std::string> fields = {Number(exercise.number), Number(number)};
  fields.insert(fields.end(), task.data.begin(), task.data.end());
  TraceRecord("task", fields);
}

// The outcome of a whole question. RunExerciseTasks tests only for kLeft; the score comes from the
// point counts in Asked.
enum class Outcome { kFirst, kSecond, kWrong, kLeft };

// How one question went: the outcome of the whole, and its points right at each try.
struct Asked {
  Outcome outcome;
  int first_try = 0;
  int second_try = 0;
};

// Without point_per_field all the fields form one group. The result is 0 for a question without
// fields, so PointsOf handles that case before it divides.
int FieldsPerPoint(const Question& q) {
  return q.point_per_field ? std::max(1, q.fields_per_point) : static_cast<int>(q.fields.size());
}

// Whether each point is right: all of its fields are.
std::vector<bool> RightPoints(const Question& q, const std::vector<bool>& fields) {
  const std::size_t group = static_cast<std::size_t>(FieldsPerPoint(q));
  std::vector<bool> points;
  // The last group may be short: five fields in groups of two give the points {0, 1}, {2, 3} and
  // {4}, and the second bound on j keeps the last one inside the vector.
  for (std::size_t i = 0; i < fields.size(); i += group) {
    bool all = true;
    for (std::size_t j = i; j < i + group && j < fields.size(); ++j) all = all && fields[j];
    points.push_back(all);
  }
  return points;
}

// The marks of the fields of a question scored per point: each takes its point's verdict.
std::vector<bool> FieldMarks(const Question& q, const std::vector<bool>& points) {
  const std::size_t group = static_cast<std::size_t>(FieldsPerPoint(q));
  std::vector<bool> marks;
  // points must come from RightPoints for the same question, so that i / group stays in range:
  // with groups of two, field 4 takes point 2.
  for (std::size_t i = 0; i < q.fields.size(); ++i) marks.push_back(points[i / group]);
  return marks;
}

// The keys a question's page takes; any other does nothing.
std::vector<int> AnswerKeys() {
  std::vector<int> keys = {kEnter, kKeyBackspace, kKeyTab,  kKeySpace,
                           kKeyUp, kKeyDown,      kKeyLeft, kKeyRight};
  for (int d = '0'; d <= '9'; ++d) keys.push_back(d);
  return keys;
}

// Asks one question on a page of its own; returns how it went.
Asked AskQuestion(const Exercise& exercise, int task_number, int question_number,
                  const Question& q) {
  std::vector<PlacedField> placed;
  const int verdict_y = LayOutQuestion(q, placed);
  AnswerEditor editor(placed);
  // Moves one way only: from kAnswer to kAnsweredRight after a right answer, or to kSolution after
  // a second wrong one.
  enum class Phase { kAnswer, kAnsweredRight, kSolution } phase = Phase::kAnswer;
  int attempt = 1;
  int steps_shown = 0;  // of the worked solution
  // A question without fields cannot be answered wrongly, so it starts as kFirst; any other counts
  // as wrong until an answer is right.
  Asked asked{q.fields.empty() ? Outcome::kFirst : Outcome::kWrong};
  // Filled at the first try and read only at the second, to tell newly right points from old ones.
  std::vector<bool> right_at_first;

  // Draws the whole page from the current state. The exercise's figure comes before the text and
  // the fields, so these lie on top of it.
  const auto draw = [&] {
    ClearScreen();
    DrawTaskHeading(exercise, task_number, exercise.tasks);
    if (q.draw) q.draw();
    DrawQuestionText(q, placed);
    if (q.fields.empty()) {  // the free part
      DrawKeyPrompt(kPromptFree);
      return;
    }
    editor.Draw();
    if (phase == Phase::kAnsweredRight) {
      if (q.draw_answered) q.draw_answered();
      DrawVerdict(verdict_y, kRight, LightGreen);
      DrawKeyPrompt(kPromptNext);
      return;
    }
    if (phase == Phase::kSolution) {
      DrawVerdict(verdict_y, kWrongTwice, LightMagenta);
      // The screen has just been cleared, so all the steps reached so far are drawn again, from
      // the first.
      for (int step = 0; step < steps_shown; ++step)
        if (q.draw_solution) q.draw_solution(step);
      DrawKeyPrompt(steps_shown < q.solution_steps ? kPromptStep : kPromptNext);
      return;
    }
    if (attempt == 2) DrawVerdict(verdict_y, kWrongOnce, LightMagenta);
    DrawKeyPrompt(PromptFor(q));
  };

  // What a key does; false when it ends the question.
  const auto key = [&](int k) {
    // The free part has no answer to check: Enter ends it and other keys go to the exercise's own
    // handler, if it has one.
    if (q.fields.empty()) {
      if (k == kEnter) return false;
      if (q.on_key) q.on_key(k);
      return true;
    }
    if (phase == Phase::kAnsweredRight) return k != kEnter;
    if (phase == Phase::kSolution) {
      if (k != kEnter) return true;
      // With two steps, the first is on the screen at once, one Enter shows the second and the
      // next Enter ends the question.
      if (steps_shown >= q.solution_steps) return false;
      ++steps_shown;
      return true;
    }
    // The editor handles the key itself; checking goes on only when it returns true.
    if (!editor.Key(k)) return true;
    const std::vector<bool> fields_right = editor.RightFields();
    const std::vector<bool> points = RightPoints(q, fields_right);
    bool all = true;
    // A point counts at most once. If points 1 and 3 of three are right at the first try and all
    // three at the second, first_try is 2 and second_try is 1. A point spoilt at the second try
    // keeps its first-try credit.
    for (std::size_t i = 0; i < points.size(); ++i) {
      all = all && points[i];
      if (attempt == 1 && points[i]) ++asked.first_try;
      if (attempt == 2 && points[i] && !right_at_first[i]) ++asked.second_try;
    }
    if (attempt == 1) right_at_first = points;
    TraceRecord("answer", {Number(exercise.number), Number(task_number), Number(question_number),
                           Number(attempt), Joined(editor.Typed()), all ? "right" : "wrong"});
    // With points per field, one wrong field marks its whole group wrong; otherwise each field
    // shows its own result.
    editor.Mark(q.point_per_field ? FieldMarks(q, points) : fields_right);
    if (all) {
      phase = Phase::kAnsweredRight;
      asked.outcome = attempt == 1 ? Outcome::kFirst : Outcome::kSecond;
    } else if (attempt == 1) {
      attempt = 2;
    } else {
      phase = Phase::kSolution;
      // Starts with the first step already shown; with no steps, the next Enter ends the question.
      steps_shown = q.solution_steps > 0 ? 1 : 0;
    }
    return true;
  };

  // Where a key leads depends on the answer, so the page runs a step (a key) at a time and
  // is drawn anew from its state before each.
  bool left = false, done = false;
  Page page{.name = exercise.task_page, .draw = draw};
  page.keys.push_back({kEsc, Go::kMenu, [&] { left = true; }});
  // k is captured by value, since the loop variable is gone by the time the key is pressed. The
  // other captures are references to locals, which is enough because page does not outlive this
  // call.
  for (const int k : AnswerKeys()) page.keys.push_back({k, Go::kNext, [&, k] { done = !key(k); }});
  NamePage(page.name);
  while (!done && !left) RunPageStep(page);
  // Set last, so that leaving overrides an outcome already reached, even after a right answer.
  if (left) asked.outcome = Outcome::kLeft;
  return asked;
}

// Rounds up to agree with the number of groups RightPoints makes: five fields in groups of two
// give (5 + 1) / 2 = 3.
int PointsOf(const Question& q) {
  if (q.fields.empty()) return 0;
  const int group = FieldsPerPoint(q);
  return (static_cast<int>(q.fields.size()) + group - 1) / group;
}

}  // namespace

void DrawTaskHeading(const Exercise& exercise, int task, int tasks) {
  FillRect(0, 0, 639, 19, Blue);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(Yellow);
  OutTextXY(
      8, 6,
      Text("Упражнение "_cp866) + Number(exercise.number) + ". " + std::string(exercise.name));
  const std::string counter =
      Text("Задача "_cp866) + Number(task) + Text(" из "_cp866) + Number(tasks);
  SetColor(White);
  // Right-aligned to x = 632, which leaves the same 8 pixels as on the left.
  OutTextXY(632 - TextWidth(counter), 6, counter);
}

void DrawKeyPrompt(std::string_view text) {
  ClearRect(0, kPromptY - 2, 639, 479);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  OutTextXY(20, kPromptY, text);
}

// Returns false as soon as a question is left with Esc. The score then covers only the questions
// finished so far and has no elapsed time, so the caller should not show it.
bool RunExerciseTasks(const Exercise& exercise, std::string_view name, std::string_view word,
                      RunScore& score) {
  score = RunScore{};
  const long long start = ElapsedMs();
  for (int t = 1; t <= exercise.tasks; ++t) {
    // Each task gets its own generator, made from the name, exercise, task number and word, not
    // one carried on from the task before.
    TaskRandom random(name, exercise.number, t, word);
    const Task task = exercise.make_task(random, t);
    TraceTask(exercise, t, task);
    ++score.tasks;
    int question_number = 0;
    for (const Question& q : task.questions) {
      // Free parts take no number of their own, so the numbers in the trace count only questions
      // with fields.
      if (!q.fields.empty()) ++question_number;
      const Asked asked = AskQuestion(exercise, t, question_number, q);
      if (asked.outcome == Outcome::kLeft) return false;
      score.points += PointsOf(q);
      score.first_try += asked.first_try;
      score.second_try += asked.second_try;
    }
  }
  score.elapsed_ms = ElapsedMs() - start;
  return true;
}

// Only draws; the prompt and the wait for a key are left to the caller.
void ShowExerciseResults(const Exercise& exercise, std::string_view name, const RunScore& s) {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  const std::string_view title = "Результаты"_cp866;
  OutTextXY(320 - TextWidth(title) / 2, 40, title);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  const std::string heading =
      Text("Упражнение "_cp866) + Number(exercise.number) + ". " + std::string(exercise.name);
  OutTextXY(320 - TextWidth(heading) / 2, 90, heading);
  // Sixty characters of 8 pixels take 480, so the centred name stays on the screen.
  std::string shown_name(name.substr(0, 60));
  SetColor(White);
  OutTextXY(320 - TextWidth(shown_name) / 2, 110, shown_name);
  // Rounds to the nearest second: 59500 ms becomes 60 s and is shown as 1 minute 00, the zero
  // being added below for seconds under ten.
  const long long seconds = (s.elapsed_ms + 500) / 1000;
  // The labels are padded with spaces to one width, so the numbers line up in the fixed-width
  // font. The second line shows points, so a question scored by groups counts several times there,
  // and the unsolved count is what the two tries leave of that total.
  const std::string lines[] = {
      Text(TextPiece("Задач:                     "_cp866)) + Number(s.tasks),
      Text(TextPiece("Вопросов:                  "_cp866)) + Number(s.points),
      Text(TextPiece("Верно с первой попытки:    "_cp866)) + Number(s.first_try),
      Text(TextPiece("Верно со второй попытки:   "_cp866)) + Number(s.second_try),
      Text(TextPiece("Не решено:                 "_cp866)) +
          Number(s.points - s.first_try - s.second_try),
      Text(TextPiece("Время:                     "_cp866)) +
          Number(static_cast<int>(seconds / 60)) + Text(TextPiece(" мин "_cp866)) +
          (seconds % 60 < 10 ? "0" : "") + Number(static_cast<int>(seconds % 60)) +
          Text(TextPiece(" с"_cp866)),
  };
  SetColor(LightCyan);
  int y = 160;
  for (const std::string& line : lines) {
    OutTextXY(180, y, line);
    y += 24;
  }
}

}  // namespace practicelab
