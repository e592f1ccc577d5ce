#pragma once
// The question engine: tasks and control questions from FAQ.RES.

namespace muxlab {

void StartTasks();
void StartControlQuestions();

}  // namespace muxlab
