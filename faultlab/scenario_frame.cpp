/*
 * Runs the common cycle of a scenario step over the network chain. DrawScenarioFrame clears the
 * screen and draws heading and chain; RunScenarioStep then draws sentence, panel and path, blinks
 * a caption until a key comes, and repaints caption and sentence in their settled colours. The
 * waiting is left to RunPageStep, which receives closures that share the caption colour.
 */
#include "scenario_frame.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include "network_model.h"

namespace faultlab {

using namespace labscreen;

namespace {

constexpr int kPointRadius = 3;
// In a window each pass of the blinking caption waits for about one display frame, so
// that waiting in a caption costs little; a key typed meanwhile ends it at the next pass.
constexpr int kBlinkFrameMs = 16;

}  // namespace

void DrawPath(std::span<const PathStep> path, Colour colour) {
  const KeepDrawState keep;
  SetColor(colour);
  for (const auto& p : path) {
    switch (p.op) {
      case PathOp::kLine:
        Line(p.x, p.y, p.x2, p.y2);
        break;
      case PathOp::kOpenPoint:
        Circle(p.x, p.y, kPointRadius);
        break;
      case PathOp::kFilledPoint:
        Circle(p.x, p.y, kPointRadius);
        SetFillStyle(SolidFill, Yellow);
        // The circle just drawn in the path colour is the border that stops the fill, so both
        // calls need the same colour.
        FloodFill(p.x, p.y, colour);
        SetFillStyle(SolidFill, Black);
        break;
      case PathOp::kHead:
        // (x, y) is the tip; both strokes end at x2, one at y2 and one at y3.
        Line(p.x, p.y, p.x2, p.y2);
        Line(p.x, p.y, p.x2, p.y3);
        break;
      case PathOp::kTurn:
        // x2 is the radius here. 270 to 450 degrees goes from the bottom through the right to the
        // top, the right half of a circle.
        Arc(p.x, p.y, 270, 450, p.x2);
        break;
    }
  }
  SetFillStyle(SolidFill, Black);
}

void DrawPath(std::initializer_list<PathStep> path, Colour colour) {
  DrawPath(std::span<const PathStep>(path.begin(), path.size()), colour);
}

void DrawScenarioFrame(std::string_view heading) {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(10, 10, heading);
  // The block letters and later text count on magnification 1.
  SetTextStyle(DefaultFont, HorizDir, 1);
  DrawNetworkModel(kChainX, kChainY);
}

void DrawSentence(std::span<const SentencePart> sentence, Colour colour) {
  SetColor(colour);
  for (const auto& part : sentence) OutTextXY(part.x, part.y, part.text);
}

void SettleSentence(std::span<const SentencePart> sentence) {
  for (const auto& part : sentence) {
    SetColor(part.settled_colour);
    OutTextXY(part.x, part.y, part.text);
  }
}

void RunScenarioStep(const ScenarioStep& step) {
  const auto& c = step.caption;
  int colour = 2;  // of the blinking caption: 2, 3, ..., 15, 1, 2, ...
  const auto blink = [&] {
    SetColor(colour);
    DrawCaption(step.caption_x, step.caption_y, c[0], c[1], c[2], c[3]);
    OutTextXY(500, 20, "Press any key");
  };
  const auto before_key = [&] {
    colour = 2;
    DrawSentence(step.sentence, White);
    if (step.panel) step.panel(step.panel_x, step.panel_y);
    if (step.after_panel) step.after_panel();
    DrawPath(step.path, step.path_colour);
    blink();
  };
  const auto next_pass = [&] {
    Delay(kBlinkFrameMs);
    // Wraps to 1, not 0, because 0 is black. At 16 ms a pass, the 15 colours take at least 240 ms.
    if (++colour > 15) colour = 1;
    blink();
  };
  const auto after_key = [&] {
    ClearRect(490, 15, 650, 30);  // "Press any key" goes
    SetColor(Yellow);
    DrawCaption(step.caption_x, step.caption_y, c[0], c[1], c[2], c[3]);
    if (step.band_top != kNoBand) ClearRect(step.band_left, step.band_top, 640, step.band_bottom);
    // Comes after the band is cleared, so that parts of the sentence inside the band are drawn
    // again.
    SettleSentence(step.sentence);
    if (step.after_step) step.after_step();
  };
  // The closures refer to locals of this function, so they are valid only while this call runs.
  RunPageStep({.draw = before_key, .keys = {{kAnyKey, Go::kNext, after_key}}, .idle = next_pass});
}

void WaitAtScenarioEnd(Colour colour) {
  RunPageStep({.draw =
                   [colour] {
                     SetColor(colour);
                     OutTextXY(500, 20, "Press any key");
                   },
               .keys = {{kAnyKey, Go::kNext}}});
}

void DrawCaption(int x, int y, std::string_view s1, std::string_view s2, std::string_view s3,
                 std::string_view s4) {
  const std::string_view lines[4] = {s1, s2, s3, s4};
  DrawTextColumn(x, y, 10, lines);
}

}  // namespace faultlab
