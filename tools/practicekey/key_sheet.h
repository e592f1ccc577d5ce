#pragma once
// practicekey's sheets: each student's practicelab tasks with their right answers, as text
// and as a printable HTML page. The tasks come from the lab's own exercise table and generator.
#include <string>
#include <vector>

namespace practicekey {

// utf8_names as given; course_word as PRACTICELAB_SEED gives it.
std::string TextSheet(const std::vector<std::string>& utf8_names, const std::string& course_word);
std::string HtmlSheet(const std::vector<std::string>& utf8_names, const std::string& course_word);

// The names of a list file: one a line (UTF-8, a byte order mark and CR LF allowed), empty
// lines skipped.
std::vector<std::string> NamesOfList(const std::string& bytes);

}  // namespace practicekey
