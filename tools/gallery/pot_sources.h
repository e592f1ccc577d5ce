#pragma once
// Texts of the catalogue that no walk draws: the browser pages' own words, the teachers' tools,
// the labs' messages no walk reaches. Each is a page or source name (msgctxt), the Russian text
// (UTF-8) and the names for the template's "#:" line. Their files list them.
#include <string>
#include <vector>

namespace pot {

struct SourceText {
  std::string context, text, where;
};

std::vector<SourceText> WebTexts();   // pot_web.cpp: web/ pages and scripts
std::vector<SourceText> ToolTexts();  // pot_tools.cpp: faqtool, practicekey, gallery
// pot_labs.cpp: every Russian literal of the labs' and labscreen's sources; context "piece" for a
// TextPiece, else empty (the template keeps those no walk draws whole or within a text).
std::vector<SourceText> SourceLiterals();

}  // namespace pot
