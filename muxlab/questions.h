#pragma once
// The question engine: tasks and control questions from FAQ.RES.
#include <labscreen/page.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "question_file.h"

namespace muxlab {

void StartTasks();
void StartControlQuestions();
void RunQuestionFile(std::string_view label);
int AskQuestion(QuestionBlock block);  // 1 when answered right, else 0
// Appends the options to the lines in random order and returns the expected answer:
// the number the right option is shown under, the text of a single answer, or "".
std::string LayOutOptions(QuestionBlock& block);
std::string UpperLatin(std::string_view s);
void ShowResults(std::int16_t score);

// The names RunQuestionFile gives these two pages.
inline constexpr std::string_view kQuestionPage = LABSCREEN_PAGE_NAME(AskQuestion);
inline constexpr std::string_view kResultsPage = LABSCREEN_PAGE_NAME(ShowResults);

}  // namespace muxlab
