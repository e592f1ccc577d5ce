#pragma once
// What an exercise gives the shell. The shell keeps one table of exercises
// (exercise_table.cpp); adding an exercise is a file in exercises/ with its MakeTask and one
// entry in that table:
//
//   {5, "    5 - ..."_cp866, "Указатель AU-4"_cp866, LABSCREEN_PAGE_NAME(ShowJ1Task), 3,
//    MakeJ1Task},
//
// The shell runs `tasks` tasks of an exercise one after another. For each it calls
// MakeTask(random, task_number) with a generator seeded for this student, exercise and task,
// writes the task's `trace` line, then asks its questions in order: for each it clears the
// screen, draws the heading and calls Question::draw, then draws the question's text and
// fields, reads the answer (two tries), says "верно"/"неверно", and after the second wrong
// answer calls Question::draw_solution for steps 0, 1, ... on the same screen, an Enter apart.
// An exercise draws only its figure (frame_figure.h has the bit cells); the shell owns the
// heading (y 0-27), the question area (y >= kQuestionTop) and the key prompt (y 466).
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "task_random.h"

namespace practicelab {

enum class FieldKind {
  kBits,    // `length` bit cells: 0 and 1, Left/Right move the cursor
  kNumber,  // up to `length` decimal digits
  kChoice,  // one digit from `low` to `high` (a numbered list the figure shows)
};

// One place where the student types. Enter checks every field of the question at once.
struct AnswerField {
  FieldKind kind = FieldKind::kNumber;
  int length = 1;
  int low = 0, high = 9;  // kChoice only
  std::string right;      // the right answer as it is typed: "10010110", "3", "2"
  // Where the field stands: its left edge and the top of its cells. x < 0: the shell lays it
  // out in the question area, under the question's text, with `label` before it.
  int x = -1, y = 0;
  std::string label;  // CP866; drawn only when the shell lays the field out
  // kChoice: the name the box shows for each digit from `low` on (CP866); empty: the digit.
  std::vector<std::string> choices;
};

struct Question {
  std::vector<std::string> text;  // CP866 lines of the question, in the question area
  std::string key_label;          // CP866: what the answer is, for practicekey ("BIP-8 блока")
  std::vector<AnswerField> fields;
  // Draws the figure this question asks about (the screen is cleared, the heading drawn).
  std::function<void()> draw;
  // The worked solution, step by step, drawn over the figure and the question area's lower
  // part (y >= kSolutionTop); each step adds to what the steps before it drew.
  // After the right answer: marks it on the figure (J1 in the frame, V5 in the multiframe).
  std::function<void()> draw_answered;
  int solution_steps = 0;
  std::function<void(int step)> draw_solution;
  // A question with fields scores one point, or one per field when this is set (a map
  // of stations answered together).
  bool point_per_field = false;
  // With point_per_field: this many fields in a row make one point (a station's pair), right
  // only when all of them are; a wrong point marks all its fields.
  int fields_per_point = 1;
  // A free part before the scored questions (no fields): each key goes here first
  // (as labscreen::ReadPageKey gives them); true when it was used. The exercise redraws what
  // changed itself. Enter ends the free part.
  std::function<bool(int key)> on_key;
};

struct Task {
  // The given data for the trace's `task` line, as `name=value` fields (ASCII; bytes as
  // eight binary digits, blank-separated). Never the answer.
  std::vector<std::string> data;
  // The given data in words for practicekey's sheet (CP866 lines).
  std::vector<std::string> given;
  std::vector<Question> questions;
};

struct Exercise {
  int number;                  // its menu key, 1..9
  std::string_view menu_line;  // CP866, as the menu shows it
  std::string_view name;       // CP866: heading, results page, journal label
  std::string_view task_page;  // page name of its task screens (trace, gallery)
  int tasks;                   // tasks in one run
  Task (*make_task)(TaskRandom& random, int task_number);  // task_number 1..tasks
};

// The exercise table, in menu order.
std::span<const Exercise> Exercises();
// The entry with this menu number, or nullptr.
const Exercise* FindExercise(int number);

// The question area of the task screens: the question's text starts at kQuestionTop; a
// solution draws from kSolutionTop down to 463.
inline constexpr int kQuestionTop = 300;
inline constexpr int kSolutionTop = 378;

}  // namespace practicelab
