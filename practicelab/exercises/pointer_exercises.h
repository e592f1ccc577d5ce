#pragma once
// The pointer exercises, 5-8: where J1 and V5 are, what the sender sends, what the receiver
// reads. Each makes one task of its run from the student's generator.
#include "exercise.h"
#include "task_random.h"

namespace practicelab {

// The task screens of each (the page names the trace and the gallery give them): the figure
// of the question on the screen.
void ShowJ1Task();
void ShowV5Task();
void ShowJustificationTask();
void ShowReceivedPointerTask();

// 5: J1 from the AU-4 pointer (tasks 1, 2: this frame, next frame), then the pointer from J1.
Task MakeJ1Task(TaskRandom& random, int task_number);
// 6: V5 from the TU-12 pointer.
Task MakeV5Task(TaskRandom& random, int task_number);
// 7: the word sent for a positive or negative justification or new data, and the value after.
Task MakeJustificationTask(TaskRandom& random, int task_number);
// 8: a received word with one or two bits in error, read as the receiver reads it.
Task MakeReceivedPointerTask(TaskRandom& random, int task_number);

}  // namespace practicelab
