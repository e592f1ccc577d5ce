#pragma once
// Exercises 1-4: BIP-8 (B1, B3), BIP-2 (V5), BIP-24 (B2) and free error injection.
#include "exercise.h"

namespace practicelab {

Task MakeBip8Task(TaskRandom& random, int task_number);
// The task screens of exercise 1 (the page name the trace and the gallery give them).
void ShowBip8Task();

Task MakeBip2Task(TaskRandom& random, int task_number);
void ShowBip2Task();

Task MakeBip24Task(TaskRandom& random, int task_number);
void ShowBip24Task();

Task MakeErrorInjectionTask(TaskRandom& random, int task_number);
void ShowErrorInjectionTask();

}  // namespace practicelab
