// practicekey: the teacher's key to practicelab - each student's tasks and right answers.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "key_sheet.h"
#include "task_random.h"
#include "tool_words.h"

namespace {

// kUsage is for a bad command line, kFailed for a list that cannot be opened or a page that cannot
// be written.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

const tools::Words Say("practicekey");

std::string UsageText() {
  return Say(
      "practicekey — задачи практикума по SDH и правильные ответы для каждого студента\n"
      "\n"
      "  practicekey [--seed=СЛОВО] [--html=ФАЙЛ] ИМЯ...\n"
      "  practicekey [--seed=СЛОВО] [--html=ФАЙЛ] --list=ФАЙЛ\n"
      "\n"
      "Имена — так, как студенты вводят их на титульной странице (фамилия и имя), или\n"
      "файл со списком, по имени в строке. Ответы печатаются текстом; --html записывает\n"
      "их и страницей для печати (по студенту на лист). Слово курса берётся из --seed\n"
      "или из переменной PRACTICELAB_SEED, как в лабораторной работе.\n");
}

int Usage() {
  std::cerr << UsageText();
  return kUsage;
}

// rfind from position 0 can match only at the start, so the rest of s is not searched.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  // The environment gives the default; a later --seed replaces it, and an empty --seed= removes
  // the course word.
  std::string word = practicelab::CourseWordFromEnvironment(), html, list;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << UsageText();
      return kOk;
    }
    if (StartsWith(arg, "--seed=")) {
      // 7 is the length of "--seed=", and of "--html=" and "--list=" too.
      word = arg.substr(7);
    } else if (StartsWith(arg, "--html=")) {
      html = arg.substr(7);
    } else if (StartsWith(arg, "--list=")) {
      list = arg.substr(7);
    } else if (StartsWith(arg, "--")) {
      std::cerr << Say("practicekey: неизвестный ключ %s\n", {arg});
      return Usage();
    } else {
      // Apart from -h, only a double dash marks an option, so "-x" is taken as a name.
      names.push_back(arg);
    }
  }
  if (!list.empty()) {
    std::ifstream in(list, std::ios::binary);
    if (!in) {
      std::cerr << Say("practicekey: не могу открыть список %s\n", {list});
      return kFailed;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();  // nothing at all from an empty file
    for (const std::string& n : practicekey::NamesOfList(bytes.str())) names.push_back(n);
  }
  if (names.empty()) {
    std::cerr << Say("practicekey: не задано ни одного имени\n");
    return Usage();
  }
  // Printed before the page is tried, so a failed --html still leaves the full text sheet on
  // standard output.
  std::cout << practicekey::TextSheet(names, word);
  if (!html.empty()) {
    std::ofstream out(html, std::ios::binary);
    out << practicekey::HtmlSheet(names, word);
    // Closing flushes the buffer, so that a late write error shows in the test below, as a failed
    // open does.
    out.close();
    if (!out) {
      std::cerr << Say("practicekey: не могу записать %s\n", {html});
      return kFailed;
    }
  }
  return kOk;
}
