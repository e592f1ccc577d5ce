// The question engine: tasks and control questions from FAQ.RES.
#include "questions.h"

namespace muxlab {

void StartTasks() {}
void StartControlQuestions() {}

}  // namespace muxlab
