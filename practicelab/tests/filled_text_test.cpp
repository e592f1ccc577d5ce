// Texts with numbers inside: a pattern's %N filled in, and the English catalogue giving a
// whole sentence for numbers no walk shows.
#include "filled_text.h"

#include <gtest/gtest.h>
#include <labscreen/catalogue.h>
#include <labscreen/cp866.h>

#include <string>

namespace practicelab {
namespace {

using namespace labscreen::literals;
using labscreen::TextPiece;

TEST(FilledText, FillsEachPlaceholderAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    std::string expected;
  } cases[] = {
      {"%1 and %2.", "7 and 31."},
      {"column %1: (%1 - 10) / 3", "column 7: (7 - 10) / 3"},  // one value used twice
      {"%3 stays: no third value", "%3 stays: no third value"},
      {"100% of %2", "100% of 31"},  // a % not before a digit 1-9
      {"ends in %", "ends in %"},
      {"%0 and %2%1", "%0 and 317"},
  };
  for (const Case& c : cases) EXPECT_EQ(Filled(c.pattern, {"7", "31"}), c.expected) << c.pattern;
  EXPECT_EQ(Filled("%1 - %2", {}), "%1 - %2");
}

TEST(FilledText, EnglishGivesTheWholeSentenceForAnyNumbers) {
  labscreen::SetCatalogue(labscreen::CatalogueForLanguage("en"));
  const std::string filled =
      Filled(TextPiece("в битах 2, 4, 6, 8 (зелёные). Всего: %1 и %2."_cp866), {"7", "31"});
  const std::string pieces = std::string(TextPiece("Задач:                     "_cp866)) + "12";
  labscreen::SetCatalogue({});
  EXPECT_EQ(filled, "in bits 2, 4, 6, 8 (green). Sums: 7 and 31.");
  EXPECT_EQ(pieces, "Tasks:                     12");
  // Russian: the text as it always was.
  EXPECT_EQ(Filled(TextPiece("в битах 2, 4, 6, 8 (зелёные). Всего: %1 и %2."_cp866), {"7", "31"}),
            std::string("в битах 2, 4, 6, 8 (зелёные). Всего: 7 и 31."_cp866));
}

}  // namespace
}  // namespace practicelab
