#pragma once
// Exercise 9, the alarm map: a fault stands in faultlab's network (drawn with faultlab's own
// figure); for every station the student picks what it sends on and what it sends back.
#include <sdhframe/alarms.h>

#include <string>

#include "exercise.h"

namespace practicelab {

// The fault of one task: task 1 a loss of signal or of frame at REG or LT(2), task 2 bit
// errors on one hop, task 3 a loss of pointer (AU-4 or TU-12); further tasks any fault.
sdhframe::Fault DrawAlarmFault(TaskRandom& random, int task_number);

Task MakeAlarmMapTask(TaskRandom& random, int task_number);
// The task of a given fault (what MakeAlarmMapTask builds once the fault is drawn).
Task AlarmMapTaskFor(const sdhframe::Fault& fault);

// The answer fields of a task come in pairs, station by station from LOVC(1): what it sends
// on (a digit of the forward list), what it sends back (a digit of the backward list).
inline constexpr int kAlarmFieldsPerStation = 2;

// The fault in words, CP866: "потеря сигнала (LOS) на входе REG".
std::string AlarmFaultText(const sdhframe::Fault& fault);
// The solution's sentence for one station, CP866.
std::string AlarmStationSentence(const sdhframe::Fault& fault, sdhframe::Station station);

// The task screen of exercise 9 (the page name of its screens): the figure of the task shown
// last (LOS at REG before any).
void ShowAlarmMapTask();

}  // namespace practicelab
