#pragma once
// faqtool: checks, converts and lists muxlab's question file with muxlab's own reader.
// Everything it says is Russian, in UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace faqtool {

struct Finding {
  int line = 0;       // line as an editor counts it, from 1; 0 for the whole file
  bool error = true;  // false: a remark; the file is still read as written
  std::string text;
};

struct CheckReport {
  std::vector<Finding> findings;  // in line order, then those of the whole file
                                  // (a reader's error starts "#N ", its number)
  int blocks[10] = {};  // blocks of "Вариант 1".."Вариант 8", "Задача 1", "Задача 2"
  bool checked_blocks = false;  // false when the encoding or the line ends stopped the check
  int Errors() const;
};

// The ten key labels muxlab asks for, in CP866, and their names in UTF-8: "Вариант 1" ..
// "Задача 2" in FAQ.RES, "Variant 1" .. "Task 2" in the English bank FAQ-EN.RES.
std::string LabelCp866(int k, bool english = false);
std::string LabelUtf8(int k, bool english = false);
// The file has the English bank's labels and none of the Russian ones.
bool HasEnglishLabels(std::string_view cp866);
inline constexpr int kLabels = 10;

// Checks the bytes of a file as LoadQuestionFile gives them (up to the first Ctrl-Z).
// name is the file's name in the advice it gives.
CheckReport CheckQuestionFile(std::string_view bytes, std::string_view name);

enum class Source { kGuess, kUtf8, kWindows1251, kCp866, kUtf16Le, kUtf16Be };

// Converts a text to CP866 with CR LF line ends. On false, problems holds every
// character CP866 lacks (and every broken UTF-8 sequence) with its line; out is empty.
struct Conversion {
  std::string out;
  Source from = Source::kGuess;  // what the text was read as
  std::vector<Finding> problems;
  int lines = 0;
};
bool ConvertToCp866(std::string_view bytes, Source from, Conversion& result);

// The variants and tasks with their questions, as muxlab reads them, in UTF-8.
std::string ListQuestionFile(std::string_view bytes);

std::string SourceName(Source s);

}  // namespace faqtool
