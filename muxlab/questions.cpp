// The question engine: tasks and control questions from FAQ.RES.
#include "questions.h"

#include <labscreen/catalogue.h>
#include <labscreen/cp866.h>
#include <labscreen/crt.h>
#include <labscreen/fill_form.h>
#include <labscreen/graph.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "journal.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The question file of the language chosen: FAQ-EN.RES in English, under English labels.
bool InEnglish() { return ChosenLanguage() == "en"; }
const char* QuestionFileName() { return InEnglish() ? "FAQ-EN.RES" : "FAQ.RES"; }

// The catalogue's text of a form on the current page, its "%s" marks filled in order: a
// text made of a number or a label can then be translated whole, words in any order.
std::string Filled(std::string_view form, std::initializer_list<std::string_view> values) {
  return FillForm(CatalogueText(form), values);
}

std::string Digit(int n) { return std::string(1, static_cast<char>('0' + n)); }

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
  WriteLn(Filled("в папке %s"_cp866, {shown}));
}

// A message on the console under the page named last, until any key.
void ShowMessage(const std::function<void()>& write) {
  RunPageStep({.draw =
                   [&write] {
                     TextColor(LightGray);  // not the colour of a number typed before
                     write();
                   },
               .keys = {{kAnyKey, Go::kNext}}});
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
void WriteNoBlock(std::string_view label, std::string_view text, bool name_label = true) {
  if (name_label) WriteLn(Filled("В файле FAQ.RES нет вопросов для \"%s\""_cp866, {label}));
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

std::vector<int> VariantsIn(std::string_view text, std::string_view word, int count) {
  std::vector<int> present;
  for (int n = 1; n <= count; ++n) {
    QuestionFileLines lines(text);
    QuestionBlock block;
    int error = 0;
    const std::string label = std::string(word) + static_cast<char>('0' + n);
    // A broken block counts: choosing it shows the file's error.
    if (ReadNextBlock(lines, label, block, error) != BlockRead::kEndOfFile) present.push_back(n);
  }
  return present;
}

std::string VariantRange(const std::vector<int>& present) {
  if (present.size() == 1) return Filled("(только %s)"_cp866, {Digit(present[0])});
  const bool contiguous = present.back() - present.front() + 1 == static_cast<int>(present.size());
  if (contiguous && present.size() > 2)
    return Filled("(от %s до %s)"_cp866, {Digit(present.front()), Digit(present.back())});
  std::string head;  // all but the last
  for (std::size_t k = 0; k + 1 < present.size(); ++k)
    head += (k == 0 ? "" : ", ") + Digit(present[k]);
  return "(" + Filled("%s или %s"_cp866, {head, Digit(present.back())}) + ")";
}

namespace {

// The choice pages; the prompt as the course writes it when the file has every variant.
struct VariantKind {
  std::string_view title;
  int title_x;
  std::string_view word;          // of the file's labels
  std::string_view english_word;  // of FAQ-EN.RES's labels
  int count;
  std::string_view full_prompt;
};
constexpr VariantKind kControlQuestions = {"Контрольные вопросы"_cp866,
                                           200,
                                           "Вариант "_cp866,
                                           "Variant ",
                                           8,
                                           "Введите номер варианта (от 1 до 8)"_cp866};
constexpr VariantKind kTasks = {"Задачи"_cp866, 240, "Задача "_cp866,
                                "Task ",        2,   "Введите номер варианта ( 1 или 2)"_cp866};

// The word of the kind's labels in the question file of the language chosen.
std::string_view LabelWord(const VariantKind& kind) {
  return InEnglish() ? kind.english_word : kind.word;
}

// None of the kind's labels in the file: say so (and how to mend a file of another kind).
void ReportNoVariant(const VariantKind& kind, std::string_view text) {
  ShowMessage([&kind, text] {
    const std::string word(LabelWord(kind));
    const std::string labels = "\"" + word + "1\"" + (kind.count > 2 ? " - " : ", ") + "\"" + word +
                               Digit(kind.count) + "\"";
    WriteLn(Filled("В файле FAQ.RES нет вопросов ни для одного варианта (%s)"_cp866, {labels}));
    WriteNoBlock("", text, false);
  });
}

void StartVariants(const VariantKind& kind) {
  std::string text;
  const FileLoad load = LoadQuestionFile(QuestionFileName(), text);
  if (load != FileLoad::kRead) {
    ReportUnreadFile(load);
    return;
  }
  const std::vector<int> present = VariantsIn(text, LabelWord(kind), kind.count);
  if (present.empty()) {
    ReportNoVariant(kind, text);
    return;
  }
  const std::string prompt =
      static_cast<int>(present.size()) == kind.count
          ? std::string(kind.full_prompt)
          : Filled("Введите номер варианта %s"_cp866, {VariantRange(present)});
  const int n = ChooseVariant(kind.title, kind.title_x, prompt, LabelWord(kind), present);
  RunQuestions(std::string(LabelWord(kind)) + static_cast<char>('0' + n), text);
}

}  // namespace

int ChooseVariant(std::string_view title, int title_x, std::string_view prompt,
                  std::string_view word, const std::vector<int>& present) {
  int chosen = 0;
  std::string complaint;  // about the last line typed
  const auto draw = [&] {
    ShowChoicePage(title, title_x, prompt);
    if (!complaint.empty()) {
      SetColor(LightMagenta);
      OutTextXY(70, 130, complaint);
    }
    // The number is typed after the prompt, one blank on, and confirmed with Enter.
    TextColor(LightCyan);
    GotoXY((70 + TextWidth(prompt)) / 8 + 3, 7);
  };
  const auto typed = [&](const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    const std::string number = first == std::string::npos
                                   ? ""
                                   : line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (number.empty()) return Go::kStay;
    const int n = number.size() == 1 && number[0] >= '1' && number[0] <= '9' ? number[0] - '0' : 0;
    if (std::find(present.begin(), present.end(), n) != present.end()) {
      chosen = n;
      return Go::kNext;
    }
    complaint = n > 0 ? Filled("В файле FAQ.RES нет вопросов для \"%s\""_cp866,
                               {std::string(word) + number})
                      : "Нет такого варианта: введите его номер и нажмите Enter"_cp866;
    return Go::kStay;
  };
  RunPageStep({.draw = draw, .on_line = typed});
  return chosen;
}

void StartControlQuestions() { StartVariants(kControlQuestions); }

void StartTasks() { StartVariants(kTasks); }

void RunQuestionFile(std::string_view label) {
  std::string text;
  const FileLoad load = LoadQuestionFile(QuestionFileName(), text);
  if (load != FileLoad::kRead) {
    ReportUnreadFile(load);
    return;
  }
  RunQuestions(label, text);
}

void RunQuestions(std::string_view label, std::string_view text) {
  const long long started_ms = ElapsedMs();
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
      ShowMessage([error] { WriteLn(Filled("Ошибка в файле #%s FAQ.RES"_cp866, {Digit(error)})); });
      return;
    }
    score = static_cast<std::int16_t>(score + AskQuestion(block));
    ++asked;
  }
  RunPage({.name = kResultsPage, .draw = [asked, score] { ShowResults(asked, score); }});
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

std::string AskedLine(int asked) {
  // The forms for one, few and many; the language's plural rule picks one: in Russian by the
  // last digits, in English "one" for 1 only and "many" for every other number.
  constexpr std::string_view kForms[] = {"Был предложен %s вопрос,"_cp866,
                                         "Было предложено %s вопроса,"_cp866,
                                         "Было предложено %s вопросов,"_cp866};
  const int tens = asked % 100, units = asked % 10;
  int form = 2;
  if (InEnglish())
    form = asked == 1 ? 0 : 2;
  else if (units == 1 && tens != 11)
    form = 0;
  else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
    form = 1;
  return Filled(kForms[form], {std::to_string(asked)});
}

void ShowResults(int asked, std::int16_t score) {
  ClearDevice();
  SetColor(Yellow);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(230, 30, "Результаты"_cp866);
  SetColor(LightCyan);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(200, 180, Filled("число правильных ответов - %s"_cp866, {std::to_string(score)}));
  OutTextXY(200, 130, AskedLine(asked));
}

}  // namespace muxlab
