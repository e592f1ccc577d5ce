#include "task_flow.h"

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
std::string Text(std::string_view s) { return std::string(s); }

// Lays out the fields the exercise leaves to the shell, under the question's text; returns
// the y where the verdict goes.
int LayOutQuestion(const Question& q, std::vector<PlacedField>& placed) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  int y = kQuestionTop;
  for (const std::string& line : q.text) {
    OutTextXY(20, y, line);
    y += kLinePitch;
  }
  y += 4;
  for (const AnswerField& f : q.fields) {
    if (f.x >= 0) {
      placed.push_back({&f, f.x, f.y});
      continue;
    }
    SetColor(LightCyan);
    OutTextXY(20, y + 5, f.label);
    placed.push_back({&f, 20 + TextWidth(f.label) + 8, y});
    y += 22;
  }
  return y + 2;
}

void DrawVerdict(int y, std::string_view text, int colour) {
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
  if (choices && !bits) return kPromptChoices;
  if (q.fields.size() > 1) return kPromptFields;
  return bits ? kPromptBits : kPromptDigits;
}

// Waits for Enter (true) or Esc (false); other keys do nothing.
bool WaitForEnter() {
  for (;;) {
    const int k = ReadAnswerKey();
    if (k == kEnter) return true;
    if (k == kEsc) return false;
  }
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

void TraceTask(const Exercise& exercise, int number, const Task& task) {
  std::vector<std::string> fields = {Number(exercise.number), Number(number)};
  fields.insert(fields.end(), task.data.begin(), task.data.end());
  TraceRecord("task", fields);
}

enum class Outcome { kFirst, kSecond, kWrong, kLeft };

// How one question went: the outcome of the whole, and its points right at each try.
struct Asked {
  Outcome outcome;
  int first_try = 0;
  int second_try = 0;
};

int FieldsPerPoint(const Question& q) {
  return q.point_per_field ? std::max(1, q.fields_per_point) : static_cast<int>(q.fields.size());
}

// Whether each point is right: all of its fields are.
std::vector<bool> RightPoints(const Question& q, const std::vector<bool>& fields) {
  const std::size_t group = static_cast<std::size_t>(FieldsPerPoint(q));
  std::vector<bool> points;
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
  for (std::size_t i = 0; i < q.fields.size(); ++i) marks.push_back(points[i / group]);
  return marks;
}

// Asks one question on a fresh screen; returns how it went.
Asked AskQuestion(const Exercise& exercise, int task_number, int question_number,
                  const Question& q) {
  NamePage(exercise.task_page);
  ClearScreen();
  DrawTaskHeading(exercise, task_number, exercise.tasks);
  if (q.draw) q.draw();
  std::vector<PlacedField> placed;
  const int verdict_y = LayOutQuestion(q, placed);

  if (q.fields.empty()) {  // the free part
    DrawKeyPrompt(kPromptFree);
    for (;;) {
      const int k = ReadAnswerKey();
      if (k == kEnter) return {Outcome::kFirst};
      if (k == kEsc) return {Outcome::kLeft};
      if (q.on_key) q.on_key(k);
    }
  }

  AnswerEditor editor(placed);
  DrawKeyPrompt(PromptFor(q));
  Asked asked{Outcome::kWrong};
  std::vector<bool> right_at_first;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    editor.Draw();
    for (;;) {
      const int k = ReadAnswerKey();
      if (k == kEsc) return {Outcome::kLeft};
      const bool given = editor.Key(k);
      editor.Draw();
      if (given) break;
    }
    const std::vector<bool> fields_right = editor.RightFields();
    const std::vector<bool> points = RightPoints(q, fields_right);
    bool all = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
      all = all && points[i];
      if (attempt == 1 && points[i]) ++asked.first_try;
      if (attempt == 2 && points[i] && !right_at_first[i]) ++asked.second_try;
    }
    if (attempt == 1) right_at_first = points;
    TraceRecord("answer", {Number(exercise.number), Number(task_number), Number(question_number),
                           Number(attempt), Joined(editor.Typed()), all ? "right" : "wrong"});
    editor.Mark(q.point_per_field ? FieldMarks(q, points) : fields_right);
    editor.Draw();
    if (all) {
      DrawVerdict(verdict_y, kRight, LightGreen);
      DrawKeyPrompt(kPromptNext);
      asked.outcome = attempt == 1 ? Outcome::kFirst : Outcome::kSecond;
      if (!WaitForEnter()) asked.outcome = Outcome::kLeft;
      return asked;
    }
    DrawVerdict(verdict_y, attempt == 1 ? kWrongOnce : kWrongTwice, LightMagenta);
  }
  for (int step = 0; step < q.solution_steps; ++step) {
    if (q.draw_solution) q.draw_solution(step);
    DrawKeyPrompt(step + 1 < q.solution_steps ? kPromptStep : kPromptNext);
    if (!WaitForEnter()) return {Outcome::kLeft};
  }
  if (q.solution_steps == 0) {
    DrawKeyPrompt(kPromptNext);
    if (!WaitForEnter()) return {Outcome::kLeft};
  }
  return asked;
}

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
  OutTextXY(632 - TextWidth(counter), 6, counter);
}

void DrawKeyPrompt(std::string_view text) {
  ClearRect(0, kPromptY - 2, 639, 479);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  OutTextXY(20, kPromptY, text);
}

bool RunExerciseTasks(const Exercise& exercise, std::string_view name, std::string_view word,
                      RunScore& score) {
  score = RunScore{};
  const long long start = ElapsedMs();
  for (int t = 1; t <= exercise.tasks; ++t) {
    TaskRandom random(name, exercise.number, t, word);
    const Task task = exercise.make_task(random, t);
    TraceTask(exercise, t, task);
    ++score.tasks;
    int question_number = 0;
    for (const Question& q : task.questions) {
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
  std::string shown_name(name.substr(0, 60));
  SetColor(White);
  OutTextXY(320 - TextWidth(shown_name) / 2, 110, shown_name);
  const long long seconds = (s.elapsed_ms + 500) / 1000;
  const std::string lines[] = {
      Text("Задач:                     "_cp866) + Number(s.tasks),
      Text("Вопросов:                  "_cp866) + Number(s.points),
      Text("Верно с первой попытки:    "_cp866) + Number(s.first_try),
      Text("Верно со второй попытки:   "_cp866) + Number(s.second_try),
      Text("Не решено:                 "_cp866) + Number(s.points - s.first_try - s.second_try),
      Text("Время:                     "_cp866) + Number(static_cast<int>(seconds / 60)) +
          Text(" мин "_cp866) + (seconds % 60 < 10 ? "0" : "") +
          Number(static_cast<int>(seconds % 60)) + Text(" с"_cp866),
  };
  SetColor(LightCyan);
  int y = 160;
  for (const std::string& line : lines) {
    OutTextXY(180, y, line);
    y += 24;
  }
}

}  // namespace practicelab
