#pragma once
// The question engine: tasks and control questions from FAQ.RES.
#include <labscreen/page.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "question_file.h"

namespace muxlab {

// The page that asks for a variant: its title, the prompt, and digits 1 .. variants; returns
// the digit typed. Other keys are ignored.
char ChooseVariant(std::string_view title, int title_x, std::string_view prompt, int variants);
void StartTasks();
void StartControlQuestions();
void RunQuestionFile(std::string_view label);
// The question page: two tries, then Enter. 1 when answered right, else 0.
int AskQuestion(QuestionBlock block);
// Appends the options to the lines in random order and returns the expected answer:
// the number the right option is shown under, the text of a single answer, or "".
std::string LayOutOptions(QuestionBlock& block);
std::string UpperLatin(std::string_view s);
void ShowResults(std::int16_t score);

// The names RunQuestionFile gives these two pages.
inline constexpr std::string_view kQuestionPage = LABSCREEN_PAGE_NAME(AskQuestion);
inline constexpr std::string_view kResultsPage = LABSCREEN_PAGE_NAME(ShowResults);

}  // namespace muxlab
