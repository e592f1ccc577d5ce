#pragma once
// The practicelab shell: graphics start, the title page with the student's name, the menu of
// exercises from the exercise table, the runs and their results.
#include <string>
#include <string_view>
#include <vector>

namespace practicelab {

// Every page the program names, each once, in the order it first shows them.
std::vector<std::string_view> PageNames();

bool StartGraphics();  // true when the start failed
// The title page; reads the student's name (not empty) with the console line editor.
void ShowTitlePage();
void ShowExerciseMenu();
// The name typed on the title page (CP866, trimmed).
const std::string& StudentName();
void RunMenuLoop();
int RunPracticelab();  // the whole program; returns the exit code

}  // namespace practicelab
