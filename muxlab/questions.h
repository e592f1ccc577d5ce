#pragma once
// The question engine: tasks and control questions from FAQ.RES.
#include <labscreen/page.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "question_file.h"

namespace muxlab {

// The numbers of the variants (labels word + digit, 1 .. count) the file has a block for.
std::vector<int> VariantsIn(std::string_view text, std::string_view word, int count);
// "(от 1 до 5)", "(1 или 3)", "(1, 2 или 4)", "(только 2)" (CP866), for a prompt.
std::string VariantRange(const std::vector<int>& present);
// The page that asks for a variant: its title and prompt; the number is typed and confirmed
// with Enter. One the file has no questions for, or anything else, is said so on the page and
// asked again. Returns the number.
int ChooseVariant(std::string_view title, int title_x, std::string_view prompt,
                  std::string_view word, const std::vector<int>& present);
void StartTasks();
void StartControlQuestions();
void RunQuestionFile(std::string_view label);
// The questions of one label in the file's text, then the results page and the journal.
void RunQuestions(std::string_view label, std::string_view text);
// The question page: two tries, then Enter. 1 when answered right, else 0.
int AskQuestion(QuestionBlock block);
// Appends the options to the lines in random order and returns the expected answer:
// the number the right option is shown under, the text of a single answer, or "".
std::string LayOutOptions(QuestionBlock& block);
std::string UpperLatin(std::string_view s);
// "Было предложено 10 вопросов,", "Был предложен 1 вопрос,", "Было предложено 2 вопроса," (CP866).
std::string AskedLine(int asked);
void ShowResults(int asked, std::int16_t score);

// The names RunQuestionFile gives these two pages.
inline constexpr std::string_view kQuestionPage = LABSCREEN_PAGE_NAME(AskQuestion);
inline constexpr std::string_view kResultsPage = LABSCREEN_PAGE_NAME(ShowResults);

}  // namespace muxlab
