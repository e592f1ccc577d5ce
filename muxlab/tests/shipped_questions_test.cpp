// The question file that ships with muxlab: every key parses, every block fits its
// page, and every right answer is accepted when typed.
#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "questions.h"

namespace {

using namespace muxlab;

const std::filesystem::path kDataDir =
    std::filesystem::path(LAB_SOURCE_DIR_DEFAULT) / "muxlab/data";

std::string ShippedFile() {
  std::ifstream in(kDataDir / "FAQ.RES", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (int v = 1; v <= 8; ++v) labels.push_back(labscreen::Utf8ToCp866("Вариант ") + char('0' + v));
  for (int t = 1; t <= 2; ++t) labels.push_back(labscreen::Utf8ToCp866("Задача ") + char('0' + t));
  return labels;
}

std::vector<QuestionBlock> BlocksOf(const std::string& bytes, const std::string& label) {
  QuestionFileLines lines(bytes);
  std::vector<QuestionBlock> blocks;
  for (;;) {
    QuestionBlock b;
    int error = 0;
    const BlockRead r = ReadNextBlock(lines, label, b, error);
    EXPECT_NE(r, BlockRead::kError) << labscreen::Cp866ToUtf8(label) << " error " << error;
    if (r != BlockRead::kBlock) return blocks;
    blocks.push_back(b);
  }
}

TEST(ShippedQuestions, TenBlocksPerKeyEachFittingItsPage) {
  const std::string bytes = ShippedFile();
  ASSERT_FALSE(bytes.empty());
  for (const auto& label : Labels()) {
    const auto blocks = BlocksOf(bytes, label);
    EXPECT_EQ(blocks.size(), 10u) << labscreen::Cp866ToUtf8(label);
    const bool task = label[0] == labscreen::Utf8ToCp866("З")[0];
    for (const auto& b : blocks) {
      const std::string where = labscreen::Cp866ToUtf8(label + ": " + b.lines[1]);
      EXPECT_LE(b.caption.size(), 13u) << where;
      EXPECT_EQ(b.answer_count, task ? 1 : 3) << where;
      // Question lines and options stay above the answer line at y = 197.
      EXPECT_LE(b.line_count + (b.answer_count > 1 ? b.answer_count : 0), 6) << where;
      for (int k = 1; k <= b.line_count; ++k) EXPECT_LE(30 + 8 * b.lines[k].size(), 640u) << where;
      for (int k = 1; k <= b.answer_count; ++k)
        EXPECT_LE(30 + 8 * (5 + b.answers[k].size()), 640u) << where;
    }
  }
}

TEST(ShippedQuestions, EveryRightAnswerIsAccepted) {
  const std::string bytes = ShippedFile();
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(kDataDir);
  for (const auto& label : Labels()) {
    const auto blocks = BlocksOf(bytes, label);
    labscreen::testing::StartHeadless();
    std::size_t asked = 0;
    // Answers each page from what it shows: the number under which the right
    // option stands, or the free answer; then Enter for the closing wait.
    labscreen::testing::SetKeyProvider([&]() -> std::string {
      if (asked >= blocks.size()) return "";
      const QuestionBlock& b = blocks[asked++];
      if (b.answer_count == 1) return labscreen::Cp866ToUtf8(b.answers[1]) + "{Enter}{Enter}";
      const std::string right = labscreen::Cp866ToUtf8(b.answers[1]);
      const auto texts = labscreen::testing::CapturedTexts();
      for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const std::string& t = it->text;
        if (t.size() > 5 && t.substr(3) == ". " + right) return t.substr(2, 1) + "{Enter}{Enter}";
      }
      ADD_FAILURE() << "right option not shown: " << right;
      return "";
    });
    RunQuestionFile(label);
    EXPECT_EQ(asked, 10u);
    const auto texts = labscreen::testing::CapturedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[texts.size() - 2].text, "число правильных ответов - 10")
        << labscreen::Cp866ToUtf8(label);
  }
  std::filesystem::current_path(cwd);
}

// Facts the questions teach, checked against the right answer of the question that asks
// them; a wrong answer marked right, or a right one offered as wrong, would teach a fault.
TEST(ShippedQuestions, RightAnswersAgreeWithTheCourse) {
  const struct {
    const char* asks;   // a part of the question
    const char* right;  // a part of its right answer
    const char* never;  // no option may say this, or ""
  } facts[] = {
      {"байта V5 передает сигнал FERF", "бит 8", ""},
      {"байта V5 передает сигнал FEBE", "бит 3", ""},
      {"сообщает о загрузке новых данных", "1001", ""},
      {"мультикадр виртуального контейнера VC-12", "140", ""},
      {"балластной нагрузки в кадре TUG-3", "15", ""},
      {"идентификатора тракта J1", "16", "64"},
      {"служит байт J0", "трасса", "STM-N"},
      {"каналом пользователя", "F1", ""},
      {"2 канала пользователя по 64 кбит/с", "F3", ""},  // Z3 is F3 since 1996
  };
  const std::string bytes = ShippedFile();
  for (const auto& fact : facts) {
    SCOPED_TRACE(fact.asks);
    int asked = 0;
    for (const auto& label : Labels())
      for (const auto& b : BlocksOf(bytes, label)) {
        std::string question;
        for (int k = 1; k <= b.line_count; ++k)
          question += labscreen::Cp866ToUtf8(b.lines[k]) + " ";
        if (question.find(fact.asks) == std::string::npos) continue;
        ++asked;
        EXPECT_NE(labscreen::Cp866ToUtf8(b.answers[1]).find(fact.right), std::string::npos)
            << question;
        for (int k = 1; k <= b.answer_count && *fact.never; ++k)
          EXPECT_EQ(labscreen::Cp866ToUtf8(b.answers[k]).find(fact.never), std::string::npos)
              << question;
      }
    EXPECT_EQ(asked, 1);
  }
}

// The English bank is the Russian one translated: the same questions under the English labels,
// block for block, with the same captions, the same number of options and, where an answer is
// a number, bits or a byte name, the same right and wrong answers.
TEST(ShippedQuestions, TheEnglishBankAsksTheSameQuestions) {
  std::ifstream in(kDataDir / "FAQ-EN.RES", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string english = s.str();
  ASSERT_FALSE(english.empty());
  for (unsigned char c : english) ASSERT_LT(c, 0x80) << "the English bank is ASCII";
  const std::string russian = ShippedFile();
  const auto language_free = [](const std::string& answer) {
    return answer.find_first_not_of("0123456789 ,.-xABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
           std::string::npos;
  };
  const std::vector<std::string> labels = Labels();
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const std::string english_label =
        k < 8 ? "Variant " + std::to_string(k + 1) : "Task " + std::to_string(k - 7);
    SCOPED_TRACE(english_label);
    const auto ru = BlocksOf(russian, labels[k]);
    const auto en = BlocksOf(english, english_label);
    ASSERT_EQ(en.size(), ru.size());
    for (std::size_t b = 0; b < ru.size(); ++b) {
      SCOPED_TRACE(en[b].lines[1]);
      EXPECT_EQ(en[b].caption, ru[b].caption);
      ASSERT_EQ(en[b].answer_count, ru[b].answer_count);
      for (int a = 1; a <= ru[b].answer_count; ++a) {
        if (language_free(ru[b].answers[a])) {
          EXPECT_EQ(en[b].answers[a], ru[b].answers[a]);
        }
      }
      EXPECT_LE(en[b].line_count + (en[b].answer_count > 1 ? en[b].answer_count : 0), 6);
      for (int l = 1; l <= en[b].line_count; ++l) EXPECT_LE(30 + 8 * en[b].lines[l].size(), 640u);
    }
  }
}

}  // namespace
