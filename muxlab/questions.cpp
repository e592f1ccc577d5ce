// The question engine: tasks and control questions from FAQ.RES.
#include "questions.h"

#include <labscreen/cp866.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "journal.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr const char* kFileName = "FAQ.RES";

constexpr std::string_view kFileErrors[] = {
    ""_cp866,
    "Ошибка в файле #1 FAQ.RES"_cp866,
    "Ошибка в файле #2 FAQ.RES"_cp866,
    "Ошибка в файле #3 FAQ.RES"_cp866,
    "Ошибка в файле #4 FAQ.RES"_cp866,
    "Ошибка в файле #5 FAQ.RES"_cp866,
    "Ошибка в файле #6 FAQ.RES"_cp866,
};

void ShowChoicePage(std::string_view title, int title_x, std::string_view prompt) {
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  OutTextXY(title_x, 60, title);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  OutTextXY(70, 100, prompt);
}

// The folder where FAQ.RES was looked for, on a console line of its own.
void WriteFolderLine() {
  std::error_code ec;
  const std::string folder = std::filesystem::current_path(ec).string();
  if (ec) return;
  // A console line holds 80 characters: a long path keeps its end.
  constexpr std::size_t kRoom = 70;
  std::string shown = Utf8ToCp866(folder);
  if (shown.size() > kRoom) shown = "..." + shown.substr(shown.size() - (kRoom - 3));
  WriteLn(std::string("в папке "_cp866) + shown);
}

// A message on the console under the page named last, until any key.
void ShowMessage(const std::function<void()>& write) {
  RunPageStep({.draw = write, .keys = {{kAnyKey, Go::kNext}}});
}

void ReportUnreadFile(FileLoad load) {
  ShowMessage([load] {
    WriteLn(load == FileLoad::kTooLarge ? "Файл FAQ.RES слишком велик (больше 1 МБ)"_cp866
                                        : "Не могу открыть файл FAQ.RES"_cp866);
    WriteFolderLine();
  });
}

// No block for the label: say so, and when the file is plainly not a DOS text in
// CP866, how to make it one.
void WriteNoBlock(std::string_view label, std::string_view text) {
  WriteLn(std::string("В файле FAQ.RES нет вопросов для \""_cp866) + std::string(label) + "\"");
  switch (GuessEncoding(text)) {
    case FileEncoding::kUtf8:
    case FileEncoding::kUtf8Bom:
      WriteLn("Файл сохранён в UTF-8, а нужна CP866 (DOS): faqtool convert FAQ.RES FAQ.RES"_cp866);
      break;
    case FileEncoding::kWindows1251:
      WriteLn("Файл сохранён в Windows-1251, а нужна CP866: faqtool convert FAQ.RES FAQ.RES"_cp866);
      break;
    case FileEncoding::kUtf16Le:
    case FileEncoding::kUtf16Be:
      WriteLn(
          "Файл сохранён в UTF-16 (Юникод), а нужна CP866: faqtool convert FAQ.RES FAQ.RES"_cp866);
      break;
    case FileEncoding::kCp866:
      if (HasLoneLf(text))
        WriteLn("Строки кончаются LF, а нужны CR LF (DOS): faqtool convert FAQ.RES FAQ.RES"_cp866);
      break;
  }
}

void ReportNoBlock(std::string_view label, std::string_view text) {
  ShowMessage([label, text] { WriteNoBlock(label, text); });
}

}  // namespace

std::string LayOutOptions(QuestionBlock& b) {
  std::string expected;
  if (b.answer_count == 1) return b.answers[1];
  for (int n = 1; b.answer_count > 0; ++n) {
    const int r = Random(b.answer_count) + 1;
    if (expected.empty() && r == 1) expected = std::to_string(n);
    b.lines[++b.line_count] = "  " + std::to_string(n) + ". " + b.answers[r];
    for (int k = r; k < b.answer_count; ++k) b.answers[k] = b.answers[k + 1];
    --b.answer_count;
  }
  return expected;
}

namespace {

// The answer is typed in LightCyan from column 13 of the row.
void PlaceAnswer(int row) {
  TextColor(LightCyan);
  GotoXY(13, row);
}

}  // namespace

std::string UpperLatin(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

char ChooseVariant(std::string_view title, int title_x, std::string_view prompt, int variants) {
  char chosen = '1';
  std::vector<PageKey> keys;
  for (char digit = '1'; digit < '1' + variants; ++digit)
    keys.push_back({digit, Go::kNext, [&chosen, digit] { chosen = digit; }});
  RunPageStep({.draw = [&] { ShowChoicePage(title, title_x, prompt); }, .keys = std::move(keys)});
  return chosen;
}

void StartControlQuestions() {
  const char digit = ChooseVariant("Контрольные вопросы"_cp866, 200,
                                   "Введите номер варианта (от 1 до 8)"_cp866, 8);
  RunQuestionFile(std::string("Вариант "_cp866) + digit);
}

void StartTasks() {
  const char digit =
      ChooseVariant("Задачи"_cp866, 240, "Введите номер варианта ( 1 или 2)"_cp866, 2);
  RunQuestionFile(std::string("Задача "_cp866) + digit);
}

void RunQuestionFile(std::string_view label) {
  const long long started_ms = ElapsedMs();
  std::string text;
  const FileLoad load = LoadQuestionFile(kFileName, text);
  if (load != FileLoad::kRead) {
    ReportUnreadFile(load);
    return;
  }
  QuestionFileLines lines(text);
  std::int16_t score = 0;
  int asked = 0;
  for (;;) {
    QuestionBlock block;
    int error = 0;
    const BlockRead r = ReadNextBlock(lines, label, block, error);
    if (r == BlockRead::kEndOfFile && asked == 0) {
      ReportNoBlock(label, text);
      return;
    }
    if (r == BlockRead::kEndOfFile) break;
    if (r == BlockRead::kError) {
      ShowMessage([error] { WriteLn(kFileErrors[error]); });
      return;
    }
    score = static_cast<std::int16_t>(score + AskQuestion(block));
    ++asked;
  }
  RunPage({.name = kResultsPage, .draw = [score] { ShowResults(score); }});
  RecordRun(label, asked, score, ElapsedMs() - started_ms);
}

int AskQuestion(QuestionBlock b) {
  const std::string expected = UpperLatin(LayOutOptions(b));
  // Two tries; then Enter on a line of its own leaves the question.
  enum class Stage { kFirstTry, kSecondTry, kRightFirst, kRightSecond, kWrongTwice };
  Stage stage = Stage::kFirstTry;
  const auto draw = [&] {
    switch (stage) {
      case Stage::kFirstTry:
        ClearDevice();
        SetColor(LightBlue);
        OutTextXY(30, 30, b.label);
        SetColor(LightCyan);
        OutTextXY(530, 30, b.caption);
        SetColor(Yellow);
        for (int k = 1; k <= b.line_count; ++k) OutTextXY(30, 60 + 20 * k, b.lines[k]);
        SetColor(White);
        OutTextXY(30, 197, "Ответ: "_cp866);
        PlaceAnswer(13);
        break;
      case Stage::kRightFirst:
        SetColor(LightGreen);
        OutTextXY(30, 220, "   Ответ правильный!  (Нажмите ENTER)"_cp866);
        break;
      case Stage::kSecondTry:
        SetColor(LightMagenta);
        OutTextXY(30, 220, "   Ответ неправильный!  Попробуйте ещё раз..."_cp866);
        SetColor(White);
        OutTextXY(30, 245, " Ответ: "_cp866);
        PlaceAnswer(16);
        break;
      case Stage::kRightSecond:
        SetColor(LightGreen);
        OutTextXY(30, 260, "   Ответ правильный!  (Нажмите ENTER)"_cp866);
        break;
      case Stage::kWrongTwice:
        SetColor(LightMagenta);
        OutTextXY(30, 260, "   Ответ неправильный!  (Нажмите ENTER)"_cp866);
        break;
    }
  };
  const auto answered = [&](const std::string& line) {
    const bool right = UpperLatin(line) == expected;
    switch (stage) {
      case Stage::kFirstTry:
        stage = right ? Stage::kRightFirst : Stage::kSecondTry;
        return Go::kStay;
      case Stage::kSecondTry:
        stage = right ? Stage::kRightSecond : Stage::kWrongTwice;
        return Go::kStay;
      default:
        return Go::kNext;
    }
  };
  RunPage({.name = kQuestionPage, .draw = draw, .on_line = answered});
  return stage == Stage::kRightFirst || stage == Stage::kRightSecond ? 1 : 0;
}

void ShowResults(std::int16_t score) {
  ClearDevice();
  SetColor(Yellow);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(230, 30, "Результаты"_cp866);
  SetColor(LightCyan);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(200, 180, std::string("число правильных ответов - "_cp866) + std::to_string(score));
  OutTextXY(200, 130, "Было предложено 10 вопросов,"_cp866);
}

}  // namespace muxlab
