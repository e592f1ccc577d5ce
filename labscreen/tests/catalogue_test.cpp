// The text catalogue: texts found by page name and Russian text, identity without one.
#include "labscreen/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "labscreen/cp866.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/page.h"
#include "labscreen/testing.h"

namespace {

using namespace labscreen;
using namespace labscreen::literals;
namespace lt = labscreen::testing;

constexpr std::string_view kPress = "Нажмите ENTER"_cp866;

// English for one page only; the other pages keep their Russian.
const std::map<std::pair<std::string, std::string>, std::string> kEnglish = {
    {{"ShowTitle", std::string(kPress)}, "Press ENTER"},
    {{"ShowTitle", std::string("Содержание"_cp866)}, "Contents of the lab"},
};

// Matches the exact pair of page name and CP866 bytes. The view returned points into kEnglish,
// which is never changed and outlives the tests; nullopt means there is no entry.
std::optional<std::string_view> English(std::string_view page, std::string_view russian) {
  const auto it = kEnglish.find({std::string(page), std::string(russian)});
  if (it == kEnglish.end()) return std::nullopt;
  return it->second;
}

struct CatalogueHook : ::testing::Test {
  // The catalogue outlives a single test, so it is emptied here; otherwise later tests in this
  // process would draw translated texts.
  void TearDown() override { SetCatalogue({}); }
};

TEST_F(CatalogueHook, WithoutACatalogueEveryTextIsDrawnAsWritten) {
  lt::StartHeadless();
  NamePage("ShowTitle");
  EXPECT_EQ(CatalogueText(kPress), kPress);
  OutTextXY(10, 10, kPress);
  ASSERT_EQ(lt::CapturedTexts().size(), 1u);
  // Captured texts are UTF-8, hence the literal without _cp866, although kPress was drawn as CP866
  // bytes.
  EXPECT_EQ(lt::CapturedTexts()[0].text, "Нажмите ENTER");
}

TEST_F(CatalogueHook, ATextIsFoundByThePageNamedLastAndItsRussianText) {
  lt::StartHeadless();
  SetCatalogue(English);
  NamePage("ShowTitle");
  EXPECT_EQ(CatalogueText(kPress), "Press ENTER");
  EXPECT_EQ(CatalogueText("Выход"_cp866), "Выход"_cp866);  // no entry: the Russian text
  NamePage("ShowMenu");
  EXPECT_EQ(CatalogueText(kPress), kPress);  // another page: its own entries only
}

TEST_F(CatalogueHook, DrawnTextsConsoleLinesAndWidthsTakeTheCataloguesText) {
  // The reference picture: the English text drawn directly, before a catalogue is set, on a
  // surface of its own.
  Surface expected;
  SetCurrentSurface(&expected);
  OutTextXY(30, 40, "Press ENTER");
  SetCurrentSurface(nullptr);

  lt::StartHeadless();
  SetCatalogue(English);
  NamePage("ShowTitle");
  OutTextXY(30, 40, kPress);
  // Compared before the console lines below add their own ink to the screen.
  EXPECT_EQ(std::memcmp(CurrentSurface().pixels(), expected.pixels(), kScreenWidth * kScreenHeight),
            0);
  // The English has 19 characters of 8 pixels, 152 in all; the 10 Russian letters would give 80.
  EXPECT_EQ(TextWidth("Содержание"_cp866), 8 * 19);
  GotoXY(1, 20);
  WriteLn(kPress);
  Write("Содержание"_cp866);
  // WriteLn returned the cursor to column 1, and 19 characters move it to 20; the Russian text
  // would leave it at 11.
  EXPECT_EQ(WhereX(), 20);
  std::vector<std::string> texts;
  for (const auto& t : lt::CapturedTexts()) texts.push_back(t.text);
  // Console output is not among the captured texts, so only the OutTextXY call counts.
  EXPECT_EQ(texts, std::vector<std::string>{"Press ENTER"});
  bool console_in_english = false;
  for (const auto& line : lt::CapturedTrace())
    if (line.rfind("console\t", 0) == 0 && line.ends_with("\tPress ENTER"))
      console_in_english = true;
  EXPECT_TRUE(console_in_english);
}

}  // namespace
