#pragma once
// One run of an exercise: its tasks one after another, each question answered in place with
// two tries and a worked solution after the second wrong answer; then the results page.
#include <string>
#include <string_view>

#include "exercise.h"

namespace practicelab {

struct RunScore {
  int tasks = 0;
  int points = 0;      // what could be scored
  int first_try = 0;   // points right at the first try
  int second_try = 0;  // points right at the second try
  long long elapsed_ms = 0;
};

// Runs the tasks of one exercise for the student; false when Esc left it before the end.
bool RunExerciseTasks(const Exercise& exercise, std::string_view cp866_name,
                      std::string_view course_word, RunScore& score);

// The results page of a finished run (waits for nothing).
void ShowExerciseResults(const Exercise& exercise, std::string_view cp866_name,
                         const RunScore& score);

// The page names of the task flow's own screens.
inline constexpr std::string_view kResultsPageName = "ShowExerciseResults";

// The heading line of every task screen: the exercise, the task and question numbers.
void DrawTaskHeading(const Exercise& exercise, int task, int tasks);
// The key prompt at the foot of the screen (CP866), replacing the one there.
void DrawKeyPrompt(std::string_view cp866_text);

}  // namespace practicelab
