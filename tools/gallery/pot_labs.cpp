// The labs' texts from their sources: every Russian CP866 literal ("..."_cp866) of the labs and
// of labscreen outside their tests. The template takes the pieces (TextPiece) and the texts no
// walk shows (messages, rare paths) from here, each without a page.
#include <algorithm>
#include <filesystem>
#include <regex>

#include "labscreen/cp866.h"
#include "pot_sources.h"
#include "walk_run.h"

namespace fs = std::filesystem;

namespace pot {

namespace {

// A C++ string literal's text: its escapes \" and \\ undone (the labs' texts use no others).
std::string LiteralText(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
    out += quoted[i];
  }
  return out;
}

}  // namespace

std::vector<SourceText> SourceLiterals() {
  static const std::regex literal(R"re((TextPiece\()?"((?:[^"\\]|\\.)*)"_cp866)re");
  std::vector<SourceText> texts;
  const fs::path root = labtest::SourceDir();
  for (const char* dir : {"biplab", "faultlab", "muxlab", "practicelab", "labscreen"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h") &&
          rel.find("/tests/") == std::string::npos)
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::istringstream in(labtest::ReadFile(file));
      for (std::string line; std::getline(in, line);) {
        const std::size_t comment = line.find("//");
        for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
          if (comment != std::string::npos && static_cast<std::size_t>(m->position()) > comment)
            break;
          const std::string text = LiteralText((*m)[2].str());
          if (!gallery::HasRussian(text)) continue;
          texts.push_back({(*m)[1].matched ? "piece" : "", text, dir});
        }
      }
    }
  }
  return texts;
}

}  // namespace pot
