// LABSCREEN_LANG chooses the catalogue the programs start with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"

namespace {

using labscreen::CatalogueForLanguage;
using labscreen::CatalogueFromEnvironment;

struct Language : ::testing::Test {
  void TearDown() override { unsetenv("LABSCREEN_LANG"); }
};

TEST_F(Language, RussianUnlessEnglishIsAsked) {
  struct Case {
    const char* value;  // nullptr: unset
    bool english;
    bool complains;
  };
  const Case cases[] = {{nullptr, false, false}, {"", false, false},      {"ru", false, false},
                        {"en", true, false},     {"EN", false, true},     {"de", false, true},
                        {"en_US", false, true},  {"\x1b[2J", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value)
      setenv("LABSCREEN_LANG", c.value, 1);
    else
      unsetenv("LABSCREEN_LANG");
    ::testing::internal::CaptureStderr();
    const bool english = static_cast<bool>(CatalogueFromEnvironment());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(english, c.english);
    EXPECT_EQ(!said.empty(), c.complains) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos);  // the value is not echoed raw
  }
}

TEST_F(Language, OnlyEnglishIsBuiltIn) {
  EXPECT_TRUE(CatalogueForLanguage("en"));
  EXPECT_FALSE(CatalogueForLanguage("ru"));
  EXPECT_FALSE(CatalogueForLanguage(""));
  // A text the English catalogue lacks keeps its Russian.
  EXPECT_FALSE(CatalogueForLanguage("en")("NoSuchPage", "\x8d\xa5\xe2"));
}

// A text catalogued without a page (a message, a piece) stands on every page, and TextPiece
// finds it wherever it is joined.
TEST_F(Language, APagelessTextStandsOnEveryPage) {
  const auto english = CatalogueForLanguage("en");
  const std::string russian = labscreen::Utf8ToCp866("нет дисплея для окна");
  for (const char* page : {"", "ShowTitlePage", "NoSuchPage"}) {
    const auto text = english(page, russian);
    ASSERT_TRUE(text) << page;
    EXPECT_EQ(*text, "no display for the window");
  }
  labscreen::SetCatalogue(english);
  EXPECT_EQ(labscreen::TextPiece(russian), "no display for the window");
  labscreen::SetCatalogue({});
  EXPECT_EQ(labscreen::TextPiece(russian), russian);
}

// A text on a page that has no entry for it takes another page's translation.
TEST_F(Language, ATextOnAPageWithoutItsEntryTakesAnotherPagesTranslation) {
  const auto english = CatalogueForLanguage("en");
  const auto text = english("NoSuchPage", labscreen::Utf8ToCp866("Кафедра связи"));
  ASSERT_TRUE(text);
  EXPECT_EQ(labscreen::Cp866ToUtf8(std::string(*text)), "Telecom Dept.");
}

}  // namespace
