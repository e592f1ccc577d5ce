// The faultlab program run headless: pages in order, the mode prompt, the menu, the ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab_run.h"

namespace {

using labtest::RunLab;

// Trace fields of a text: x, y, colour, font, direction, magnification, text.
const std::string kTitlePrompt =
    "10\t450\t3\t0\t0\t1\t                     для начала работы нажмите \"Enter\"";
const std::string kIntroWish = "10\t450\t13\t0\t0\t1\tЖелаем Вам успехов!!!";
const std::string kModelPage = "10\t342\t11\t0\t0\t1\t Принятые на рисунке сокращения:";
const std::string kLegendPage = "20\t50\t11\t0\t0\t1\t AIS- Сигнал индикации неисправности";
const std::string kModePrompt = "10\t415\t10\t0\t0\t1\t вручную(1) или автоматически(2)";
const std::string kMenuExit = "10\t360\t10\t0\t0\t2\t9. ВЫХОД.";

// Title, introduction and both network pages, up to the mode prompt.
const std::string kToModePrompt = "{Enter}xyz";

TEST(FaultlabShell, OnlyEnterLeavesTheTitlePage) {
  // Three keys before Enter (Esc, a letter, an arrow): four prompts in all.
  const auto run = RunLab("faultlab", "{Esc}q{Up}{Enter}");
  EXPECT_EQ(run.status, 3) << run.output;  // the script ends on the introduction page
  EXPECT_EQ(run.Count("text", kTitlePrompt), 4);
  EXPECT_EQ(run.Count("text", kIntroWish), 1);
  EXPECT_EQ(run.Count("text", kModelPage), 0);
  const auto texts = run.Fields("text");
  ASSERT_GE(texts.size(), 8u);
  EXPECT_EQ(texts[3], "10\t140\t2\t0\t0\t2\t         ЛАБОРАТОРНАЯ РАБОТА");
  EXPECT_EQ(texts[4], "10\t230\t14\t0\t0\t3\t    ПРИНЦИПЫ ИНДИКАЦИИ");
  EXPECT_EQ(texts[6], "10\t310\t14\t0\t0\t3\t        В ЦСП SDH");
}

TEST(FaultlabShell, AnExtendedKeyIsOneKeyOnTheNetworkPages) {
  const auto run = RunLab("faultlab", "{Enter}x{F1}");
  EXPECT_EQ(run.status, 3);  // the script ends on the legend page
  EXPECT_EQ(run.Count("text", kModelPage), 1);
  EXPECT_EQ(run.Count("text", kLegendPage), 1);
  EXPECT_EQ(run.Count("text", kModePrompt), 0);
  const auto on = RunLab("faultlab", "{Enter}x{F1}{Down}");
  EXPECT_EQ(on.Count("text", kModePrompt), 1);
  EXPECT_EQ(on.Fields("text").back(), kModePrompt);
}

TEST(FaultlabShell, ModePromptRedrawsOnOtherKeysAndEndsAtOnceOnEsc) {
  // 0, 3..9, a letter and an arrow: ten keys, eleven prompts.
  const auto run = RunLab("faultlab", kToModePrompt + "03456789ж{Left}{Esc}");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Count("text", kModePrompt), 11);
  EXPECT_EQ(run.Count("text", kMenuExit), 0);
  EXPECT_EQ(run.Fields("text").back(), kModePrompt);
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"0"});
}

TEST(FaultlabShell, MenuRedrawsOnKeysOfNoItemAndEndsOnNineOrEsc) {
  for (const char* last : {"9", "{Esc}"}) {
    // 0, ':', a letter and an arrow: four redraws after the first menu.
    const auto run = RunLab("faultlab", kToModePrompt + "1" + "0:m{Down}" + last);
    EXPECT_EQ(run.status, 0) << last << run.output;
    EXPECT_EQ(run.Count("text", kMenuExit), 5) << last;
    EXPECT_EQ(run.Count("text", kModelPage), 1) << last;
    EXPECT_EQ(
        run.Fields("text").back(),
        "10\t450\t3\t0\t0\t1\t                    Для начала работы введите НОМЕР  страницы.");
  }
}

TEST(FaultlabShell, MenuPageAndItemOneShowsTheNetworkPagesAgain) {
  const auto run = RunLab("faultlab", kToModePrompt + "1" + "1ab" + "9");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Count("text", kModelPage), 2);
  EXPECT_EQ(run.Count("text", kLegendPage), 2);
  EXPECT_EQ(run.Count("text", kTitlePrompt), 1);
  EXPECT_EQ(run.Count("text", kIntroWish), 1);
  EXPECT_EQ(run.Count("text", kMenuExit), 2);
  const std::vector<std::string> menu = {
      "10\t40\t10\t0\t0\t2\t1. Введение. ",
      "10\t80\t10\t0\t0\t2\t2. Сигналы, формируемые в REG.",
      "10\t120\t10\t0\t0\t2\t3. Сигналы, формируемые в LT.",
      "10\t160\t10\t0\t0\t2\t4. Сигналы, формируемые в HOVC ",
      "10\t200\t10\t0\t0\t2\t5. Сигналы, формируемые в LOVC.",
      "10\t240\t10\t0\t0\t2\t6. Сигналы, формируемые при BIP-8/BIP-2",
      "10\t280\t10\t0\t0\t2\t7. Сигналы, формируемые при BIP-8.",
      "10\t320\t10\t0\t0\t2\t8. Сигналы, формируемые при BIP-24.",
      kMenuExit,
      "10\t450\t3\t0\t0\t1\t                    Для начала работы введите НОМЕР  страницы.",
  };
  const auto texts = run.Fields("text");
  ASSERT_GE(texts.size(), menu.size());
  EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(menu.size()), texts.end()),
            menu);
  // Each item, in 16-pixel cells from x = 10, ends within the screen.
  for (std::size_t i = 0; i + 1 < menu.size(); ++i) {
    const std::string item = menu[i].substr(menu[i].rfind('\t') + 1);
    int cells = 0;
    for (const char c : item) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(10 + 16 * cells, 640) << item;
  }
  const std::vector<std::string> pages = {
      "ShowFaultTitlePage",   "ShowDemoIntroPage", "ShowNetworkModelPage",
      "ShowLegendPage",       "ChooseOutputMode",  "ShowScenarioMenu",
      "ShowNetworkModelPage", "ShowLegendPage",    "ShowScenarioMenu"};
  EXPECT_EQ(run.Fields("page"), pages);
}

TEST(FaultlabShell, AutomaticModeRunsTheSevenScenariosThenTheMenu) {
  // The scenarios wait for 50 keys in all (9 + 9 + 6 + 4 + 5 + 7 + 10). Letters answer
  // them; were any left over, the menu would only redraw on them.
  const auto run = RunLab("faultlab", kToModePrompt + "2" + std::string(50, 'k') + "9");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_GE(run.Count("text", kMenuExit), 1);
  std::vector<std::string> headings;
  for (const auto& t : run.Fields("text"))
    if (t.rfind("10\t10\t10\t0\t0\t2\t", 0) == 0) headings.push_back(t.substr(t.rfind('\t') + 1));
  if (!headings.empty()) {
    const std::vector<std::string> order = {"REG",   "LT",    "HOVC",  "LOVC",
                                            "BIP-N", "BIP-8", "BIP-24"};
    EXPECT_EQ(headings, order);
  }
  EXPECT_EQ(run.Count("text", kModePrompt), 1);
  const std::vector<std::string> pages = {
      "ShowFaultTitlePage", "ShowDemoIntroPage", "ShowNetworkModelPage", "ShowLegendPage",
      "ChooseOutputMode",   "ShowRegScenario",   "ShowLtScenario",       "ShowHovcScenario",
      "ShowLovcScenario",   "ShowBipNScenario",  "ShowBip8Scenario",     "ShowBip24Scenario",
      "ShowScenarioMenu"};
  EXPECT_EQ(run.Fields("page"), pages);
}

TEST(FaultlabShell, FailedGraphicsStartSaysSoAndExitsOne) {
  const auto run = RunLab("faultlab", "", {"LABSCREEN_DRIVER=nosuchdriver"});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("не удалось запустить графический режим"), std::string::npos)
      << run.output;
  EXPECT_TRUE(run.Fields("text").empty());
}

}  // namespace
