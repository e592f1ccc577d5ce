// The scenario page frame, one step's mechanics, signal paths and the blinking caption.
#include "scenario_frame.h"

#include <gtest/gtest.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

namespace {

using namespace labscreen;
using namespace labscreen::literals;
using namespace faultlab;
namespace lt = labscreen::testing;

// Turns each captured text into "x,y cCOLOUR mSIZE text", in drawing order, so whole sequences
// compare as strings. "10,10 c10 m2 BIP-24" is a LightGreen heading of size 2 at (10, 10). Texts
// painted over later stay in the list, so erasing has to be checked by pixels.
std::vector<std::string> TextsAsStrings() {
  std::vector<std::string> out;
  for (const auto& t : lt::CapturedTexts())
    out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " c" +
                  std::to_string(t.colour) + " m" + std::to_string(t.mag) + " " + t.text);
  return out;
}

// Both corners are included: columns 10 to 639 make 630 pixels, not 629.
int CountColour(int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
  return n;
}

TEST(ScenarioFrame, ClearsTheScreenDrawsHeadingAndChain) {
  lt::StartHeadless();
  SetFillStyle(SolidFill, Red);
  // The red bar lies right of the last block, which ends at x = 580, so the chain could not hide
  // what a missing clear left behind.
  Bar(600, 100, 639, 479);
  DrawScenarioFrame("BIP-24");
  EXPECT_EQ(CountColour(Red, 0, 0, 639, 479), 0);
  const auto texts = TextsAsStrings();
  ASSERT_FALSE(texts.empty());
  // Heading first and the last block's label last shows that the chain is drawn after the heading.
  EXPECT_EQ(texts.front(), "10,10 c10 m2 BIP-24");
  EXPECT_EQ(texts.back(), "552,365 c12 m1 (2)");  // the chain at (10, 255), in the 8x8 font
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(GetPixel(10 + 90 * k, 320), White) << k;
    EXPECT_EQ(GetPixel(40 + 90 * k, 475), White) << k;
  }
  EXPECT_EQ(GetPixel(100, 355), White);  // forward line
  EXPECT_EQ(GetPixel(100, 440), White);  // backward line
  // The heading's size 2 must not leak into the sentences and captions that follow.
  EXPECT_EQ(CurrentSurface().state().text_mag, 1);
}

// A step with nothing but its caption.
void RunCaptionStep(int x, int y, std::string_view s1, std::string_view s2 = {},
                    std::string_view s3 = {}, std::string_view s4 = {}) {
  // Fields not named here keep the defaults of ScenarioStep.
  RunScenarioStep({.caption_x = x, .caption_y = y, .caption = {s1, s2, s3, s4}});
}

TEST(CaptionBlink, AKeyTypedAheadEndsItAfterOnePassInGreen) {
  lt::StartHeadless("x");
  RunCaptionStep(250, 330, "LOS", "LOF", "", "AIS");
  // The empty third line keeps its slot: AIS stands 30 pixels below LOS.
  const std::vector<std::string> expected = {
      "250,330 c2 m1 LOS",  "250,340 c2 m1 LOF",  "250,360 c2 m1 AIS", "500,20 c2 m1 Press any key",
      "250,330 c14 m1 LOS", "250,340 c14 m1 LOF", "250,360 c14 m1 AIS"};
  // The list is compared whole, so a second green pass would fail the test. Colour 2 is the
  // waiting caption with its prompt, colour 14 the caption as it stays.
  EXPECT_EQ(TextsAsStrings(), expected);
  EXPECT_EQ(CountColour(Green, 490, 15, 639, 30), 0);  // "Press any key" removed
  // The area covers three letters of 8 pixels and the four line slots, 330 to 367, so green left
  // under the yellow would be counted.
  EXPECT_EQ(CountColour(Green, 250, 330, 275, 367), 0);
  EXPECT_GT(CountColour(Yellow, 250, 330, 275, 367), 0);
  EXPECT_EQ(lt::VirtualMs(), 0);                 // no pause with a key waiting
  EXPECT_THROW(ReadKey(), lt::ScriptExhausted);  // exactly one code consumed
}

TEST(CaptionBlink, AnExtendedKeyEndsItWhole) {
  lt::StartHeadless("{Right}x");
  RunCaptionStep(315, 345, "AIS");
  // An extended key reads as two codes. Had the step taken just the first, the second would come
  // back here instead of 'x'.
  EXPECT_EQ(ReadKey(), 'x');
}

TEST(CaptionBlink, NothingToWaitForEndsTheHeadlessRunInsteadOfSpinning) {
  lt::StartHeadless();
  EXPECT_THROW(RunCaptionStep(10, 10, "AIS"), lt::ScriptExhausted);
}

TEST(ScenarioPath, FilledPointIsBoundedByThePathColourOnly) {
  lt::StartHeadless();
  DrawScenarioFrame("LT");
  // A processing point on the right edge of LT(1), over a LightMagenta line.
  DrawPath({PathLine(200, 385, 240, 385)}, kPathColour);
  // The point sits where the white block edge crosses the magenta line. Its fill has to run over
  // both and stop at its own Cyan ring, 3 pixels from the centre; with either colour as a border,
  // part of the inside would stay unfilled.
  DrawPath({FilledPoint(220, 385)}, kThresholdColour);
  EXPECT_EQ(GetPixel(220, 385), Yellow);  // was the block edge
  EXPECT_EQ(GetPixel(221, 385), Yellow);  // was the magenta line
  EXPECT_EQ(GetPixel(220, 383), Yellow);
  EXPECT_EQ(GetPixel(223, 385), Cyan);
  EXPECT_EQ(GetPixel(220, 389), White);  // the block edge outside the point
  EXPECT_EQ(GetPixel(230, 385), LightMagenta);
  EXPECT_EQ(CurrentSurface().state().fill_colour, Black);
  EXPECT_EQ(CurrentSurface().state().fill_pattern, SolidFill);
}

// FERF from LT(2) back to LT(1), with its panel and caption.
constexpr PathStep kFerfLtPath[] = {
    Turn(373, 373, 12),           OpenPoint(370, 385),
    PathLine(367, 385, 223, 385), Head(223, 385, 226, 382, 388),
    FilledPoint(220, 385),
};
// The first part has 35 characters of 8 pixels, so the second begins at 10 + 280 = 290. Parts
// without a colour settle in LightCyan, while this middle one settles in LightMagenta.
constexpr SentencePart kSentence[] = {
    {10, 40, "При превышении порогового значения "_cp866},
    {290, 40, "BER 1E-6"_cp866, LightMagenta},
    {10, 55, "формируется FEBE."_cp866},
};

// Global because the step's hooks are plain function pointers, so their lambdas cannot capture a
// local. A test that uses it clears it first.
std::vector<std::string> g_hooks;

TEST(ScenarioStep, RunsSentencePanelPathCaptionBandAndSettlesTheSentence) {
  lt::StartHeadless("x");
  DrawScenarioFrame("REG");
  g_hooks.clear();
  // The hooks check the order from inside the step. After the panel, (220, 385) is still the white
  // block edge, as the path's filled point has not turned it yellow; after the step, (100, 200) in
  // the band must be black.
  const ScenarioStep step = {
      .sentence = kSentence,
      .panel = DrawK2FerfPanel,
      .panel_x = 20,
      .panel_y = 150,
      .path = kFerfLtPath,
      .caption_x = 340,
      .caption_y = 370,
      .caption = {"FERF (RDI)"},
      .band_top = 150,
      .after_panel = [] { g_hooks.push_back(GetPixel(220, 385) == White ? "panel" : "?"); },
      .after_step = [] { g_hooks.push_back(GetPixel(100, 200) == Black ? "step" : "?"); },
  };
  RunScenarioStep(step);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"panel", "step"}));
  EXPECT_THROW(ReadKey(), lt::ScriptExhausted);  // the step waited once

  // Keeps the sentence rows at y = 40 and 55 and the caption, and drops the panel's labels, the
  // chain's and the key prompt.
  std::vector<std::string> sentence_and_caption;
  for (const auto& t : TextsAsStrings())
    if (t.find(",40 ") != std::string::npos || t.find(",55 ") != std::string::npos ||
        t.rfind("340,370 ", 0) == 0)
      sentence_and_caption.push_back(t);
  // The sentence is drawn twice: in White before the caption, then in its settled colours (11 and
  // 13) after the key. The caption goes from Green to Yellow in between.
  const std::vector<std::string> expected = {
      "10,40 c15 m1 При превышении порогового значения ",
      "290,40 c15 m1 BER 1E-6",
      "10,55 c15 m1 формируется FEBE.",
      "340,370 c2 m1 FERF (RDI)",
      "340,370 c14 m1 FERF (RDI)",
      "10,40 c11 m1 При превышении порогового значения ",
      "290,40 c13 m1 BER 1E-6",
      "10,55 c11 m1 формируется FEBE.",
  };
  EXPECT_EQ(sentence_and_caption, expected);

  // The band (10, 150)-(640, 310) is black again; the chain and the path stay.
  EXPECT_EQ(CountColour(Black, 10, 150, 639, 310), 630 * 161);
  EXPECT_EQ(GetPixel(10, 320), White);
  // The turn has its centre at (373, 373) and radius 12, so its right half reaches x = 385 and a
  // left half would show near x = 361.
  EXPECT_EQ(GetPixel(385, 373), LightMagenta);                  // the turn's right half
  EXPECT_EQ(CountColour(LightMagenta, 358, 360, 367, 368), 0);  // and no left half
  EXPECT_EQ(GetPixel(373, 385), LightMagenta);                  // open point ring
  EXPECT_EQ(GetPixel(370, 385), White);  // its centre on LT(2) stays unfilled
  EXPECT_EQ(GetPixel(300, 385), LightMagenta);
  EXPECT_EQ(GetPixel(226, 382), LightMagenta);
  EXPECT_EQ(GetPixel(220, 385), Yellow);
  EXPECT_GT(CountColour(Yellow, 340, 370, 420, 377), 0);
  EXPECT_GT(CountColour(LightMagenta, 290, 40, 362, 47), 0);
}

// The same step runs with a band from y = 60 and with none. Its edges differ from the usual 10 and
// 310: with those, x = 39 would be cleared and y = 317 would not.
TEST(ScenarioStep, BandTakesItsOwnLeftAndBottomOrIsNotCleared) {
  for (const int top : {60, kNoBand}) {
    lt::StartHeadless("x");
    DrawScenarioFrame("BIP-24");
    // The step sets no panel, yet its after_panel hook must run, as the red bar comes from there.
    // The hook puts the solid black fill back before the step goes on.
    ScenarioStep step = {
        .caption_x = 320,
        .caption_y = 360,
        .caption = {"BIP-24"},
        .band_top = top,
        .band_left = 40,
        .band_bottom = 317,
        .after_panel =
            [] {
              SetFillStyle(SolidFill, LightRed);
              Bar(10, 100, 60, 317);
              SetFillStyle(SolidFill, Black);
            },
    };
    RunScenarioStep(step);
    EXPECT_EQ(GetPixel(39, 200), LightRed) << top;
    EXPECT_EQ(GetPixel(40, 317), top == kNoBand ? LightRed : Black) << top;
    EXPECT_EQ(GetPixel(10, 320), White) << top;
  }
}

TEST(ScenarioFrame, ClosingPromptStaysAndWaitsForOneKey) {
  lt::StartHeadless("{Esc}");
  WaitAtScenarioEnd(LightCyan);
  EXPECT_EQ(TextsAsStrings(), std::vector<std::string>{"500,20 c11 m1 Press any key"});
  // Thirteen characters of 8 pixels fill x = 500 to 603. Unlike the prompt of a caption step, this
  // one is still on the screen after the key.
  EXPECT_GT(CountColour(LightCyan, 500, 20, 603, 27), 0);
  EXPECT_THROW(ReadKey(), lt::ScriptExhausted);
}

}  // namespace
