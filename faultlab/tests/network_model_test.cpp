// The equipment chain and the network-model and legend pages.
#include "network_model.h"

#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace labscreen;
using namespace faultlab;
namespace lt = labscreen::testing;

std::vector<int> Snapshot() {
  std::vector<int> px;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) px.push_back(GetPixel(x, y));
  return px;
}

TEST(NetworkModel, ChainOnScenarioPagesSpansY320To475) {
  lt::StartHeadless();
  DrawNetworkModel(10, 255);
  for (int k = 0; k < 7; ++k) {
    const int left = 10 + 90 * k, right = 40 + 90 * k;
    EXPECT_EQ(GetPixel(left, 320), White) << k;
    EXPECT_EQ(GetPixel(right, 475), White) << k;
    EXPECT_EQ(GetPixel(left, 319), Black) << k;
    EXPECT_EQ(GetPixel(left, 476), Black) << k;
    EXPECT_EQ(GetPixel(left + 25, 330), Black) << k;  // blocks are outlines
  }
  for (int k = 0; k < 6; ++k) {
    const int x = 10 + 90 * k;
    EXPECT_EQ(GetPixel(x + 45, 355), White) << k;  // forward line
    EXPECT_EQ(GetPixel(x + 45, 440), White) << k;  // backward line
    EXPECT_EQ(GetPixel(x + 55, 350), White) << k;  // forward head, pointing right
    EXPECT_EQ(GetPixel(x + 60, 435), White) << k;  // backward head, pointing left
    EXPECT_EQ(GetPixel(x + 60, 350), Black) << k;
  }
  EXPECT_EQ(GetColor(), White);  // the colour it found

  std::vector<std::string> labels;
  for (const auto& t : lt::CapturedTexts()) {
    EXPECT_EQ(t.colour, LightRed);
    labels.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
  }
  const std::vector<std::string> first_blocks = {"20,325 L", "20,335 O", "20,345 V", "20,355 C",
                                                 "12,365 (1)"};
  ASSERT_GE(labels.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5), first_blocks);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "192,345 (1)"), labels.end());  // LT(1)
  EXPECT_NE(std::find(labels.begin(), labels.end(), "290,345 G"), labels.end());    // REG
  EXPECT_NE(std::find(labels.begin(), labels.end(), "552,365 (2)"), labels.end());  // LOVC(2)
  EXPECT_EQ(labels.size(), 4u + 4 + 2 + 3 + 2 + 4 + 4 + 6);  // letters and six labels
}

TEST(NetworkModel, ChainAtAnotherOriginIsTheSamePictureShifted) {
  lt::StartHeadless();
  DrawNetworkModel(10, 27);
  const auto upper = Snapshot();
  lt::StartHeadless();
  DrawNetworkModel(10, 255);
  const auto lower = Snapshot();
  for (int y = 0; y + 228 < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(upper[y * 640 + x], lower[(y + 228) * 640 + x]) << x << "," << y;
}

TEST(NetworkModel, EachPageTakesOneKeyAndTheLegendStays) {
  lt::StartHeadless("{Up}{F1}");
  ShowNetworkModelPages();  // a third key wait would throw
  // The processing point (where a path arrives, at its arrowhead) is filled Yellow up to its
  // LightMagenta ring; the generation point (where a path starts) stays empty.
  EXPECT_EQ(GetPixel(30, 270), Yellow);
  EXPECT_EQ(GetPixel(31, 271), Yellow);
  EXPECT_EQ(GetPixel(33, 270), LightMagenta);
  EXPECT_EQ(GetPixel(30, 266), Black);
  EXPECT_EQ(GetPixel(30, 285), Black);
  EXPECT_EQ(GetPixel(33, 285), LightMagenta);
  // Nothing drawn below y = 290 on the legend page leaves room for the mode prompt.
  for (int y = 295; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(GetPixel(x, y), Black) << x << "," << y;
  const auto& st = CurrentSurface().state();
  EXPECT_EQ(st.colour, LightGreen);
  EXPECT_EQ(st.fill_pattern, SolidFill);
  EXPECT_EQ(st.fill_colour, Black);

  // Each page ends with its own "Press any key"; the abbreviations stand in LightMagenta
  // over the LightCyan lines, at the same places.
  int prompts = 0, overlaid = 0;
  const auto texts = lt::CapturedTexts();
  for (const auto& t : texts) {
    prompts += t.text == "Press any key" && t.x == 500 && t.y == 20 && t.colour == LightGreen;
    if (t.colour != LightMagenta || t.x > 20) continue;
    for (const auto& u : texts) overlaid += u.colour == LightCyan && u.x == t.x && u.y == t.y;
  }
  EXPECT_EQ(prompts, 2);
  EXPECT_EQ(overlaid, 8 + 9);
  // Each point is named on its own line, as every scenario draws it.
  auto caption_at = [&texts](int y) {
    for (const auto& t : texts)
      if (t.x == 20 && t.y == y) return t.text;
    return std::string();
  };
  EXPECT_NE(caption_at(268).find("точка обработки"), std::string::npos) << caption_at(268);
  EXPECT_NE(caption_at(281).find("точка генерации"), std::string::npos) << caption_at(281);
}

TEST(NetworkModel, SpanLinesOfTheModelPage) {
  lt::StartHeadless();
  EXPECT_THROW(ShowNetworkModelPages(), lt::ScriptExhausted);  // at the model page's wait
  const struct {
    int x, y, colour;
  } points[] = {
      {25, 70, Yellow},  {565, 50, Yellow}, {115, 63, Yellow}, {475, 90, Yellow},
      {205, 80, Yellow}, {296, 88, Yellow}, {150, 53, Yellow}, {275, 53, Black},  // label gap
      {242, 83, Black},  {300, 83, Yellow}, {28, 54, Yellow},  {563, 52, Yellow},
      {25, 92, White},   {565, 247, White}, {25, 91, Black},
  };
  for (const auto& p : points) EXPECT_EQ(GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
