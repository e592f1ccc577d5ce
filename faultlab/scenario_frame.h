#pragma once
// The scenario page: heading, narration at the top, a band for the panels, the chain at
// the bottom with the signal paths drawn over it, and the blinking caption of each step.
#include <labscreen/graph.h>

#include <initializer_list>
#include <span>
#include <string_view>

#include "panels.h"

namespace faultlab {

// Top-left of the chain on every scenario page; its blocks span y = 320 ... 475.
inline constexpr int kChainX = 10;
inline constexpr int kChainY = 255;

// Colours of the signal paths.
inline constexpr labscreen::Colour kPathColour = labscreen::LightMagenta;
// Paths after the higher BER threshold.
inline constexpr labscreen::Colour kThresholdColour = labscreen::Cyan;

// One primitive of a signal path; build it with the functions below.
enum class PathOp { kLine, kOpenPoint, kFilledPoint, kHead, kTurn };
struct PathStep {
  PathOp op;
  int x, y;        // line start, point centre, arrow tip, arc centre
  int x2, y2, y3;  // line end (x2, y2); arrowhead back (x2, y2) and (x2, y3); arc radius x2
};
constexpr PathStep PathLine(int x1, int y1, int x2, int y2) {
  return {PathOp::kLine, x1, y1, x2, y2, 0};
}
// Circle of radius 3: a signal generation point (where a path starts).
constexpr PathStep OpenPoint(int x, int y) { return {PathOp::kOpenPoint, x, y, 0, 0, 0}; }
// Circle of radius 3 flood-filled with Yellow: a signal processing point (where it arrives).
constexpr PathStep FilledPoint(int x, int y) { return {PathOp::kFilledPoint, x, y, 0, 0, 0}; }
// Arrowhead: lines from the tip (x, y) to (back_x, y1) and to (back_x, y2).
constexpr PathStep Head(int x, int y, int back_x, int y1, int y2) {
  return {PathOp::kHead, x, y, back_x, y1, y2};
}
// Right half of a circle (270 to 450 degrees): the bend from the forward to the backward level.
constexpr PathStep Turn(int x, int y, int r) { return {PathOp::kTurn, x, y, r, 0, 0}; }

// Draws the primitives in order in the given colour; filled points are bounded by that
// colour.
void DrawPath(std::span<const PathStep> path, labscreen::Colour colour);
void DrawPath(std::initializer_list<PathStep> path, labscreen::Colour colour);

// A piece of narration at its place. After the step's caption the sentence is drawn again
// in settled_colour: LightCyan, or the colour of an emphasis.
struct SentencePart {
  int x, y;
  std::string_view text;  // CP866
  labscreen::Colour settled_colour = labscreen::LightCyan;
};

// Marks a step without a band to clear.
inline constexpr int kNoBand = -1;

// One step of a scenario. Order: sentence in White, panel, after_panel, path, blinking
// caption, caption again in Yellow, band (band_left, band_top)-(640, band_bottom) cleared,
// sentence in its settled colours, after_step.
struct ScenarioStep {
  std::span<const SentencePart> sentence = {};  // may be empty
  PanelProc panel = nullptr;                    // or none
  int panel_x = 0, panel_y = 0;
  std::span<const PathStep> path = {};
  labscreen::Colour path_colour = kPathColour;
  int caption_x = 0, caption_y = 0;
  std::string_view caption[4] = {};  // CP866; an empty line keeps its slot
  int band_top = kNoBand;
  int band_left = 10;
  int band_bottom = 310;
  void (*after_panel)() = nullptr;  // extras drawn right after the panel
  void (*after_step)() = nullptr;   // extras after the sentence has settled
};

// Clears the screen, draws the heading (magnification 2, LightGreen, at (10, 10)) and the
// chain at (10, 255).
void DrawScenarioFrame(std::string_view heading);

// Draws the parts of a sentence in one colour.
void DrawSentence(std::span<const SentencePart> sentence, labscreen::Colour colour);
// Draws each part in its settled colour.
void SettleSentence(std::span<const SentencePart> sentence);

// Runs one step as listed above, as a step of the page named last: the caption and "Press any
// key" at (500, 20) blink in colours 2, 3, ..., 15, 1, 2, ... until a key (read whole; in a
// window the passes follow the display's frames), then "Press any key" goes and the step ends.
void RunScenarioStep(const ScenarioStep& step);

// Closing of a scenario: "Press any key" at (500, 20) in the colour given, then one key of
// any value. The page stays on the screen.
void WaitAtScenarioEnd(labscreen::Colour colour = labscreen::LightGreen);

// Draws the four caption lines once in the current colour (empty lines draw nothing).
void DrawCaption(int x, int y, std::string_view s1, std::string_view s2 = {},
                 std::string_view s3 = {}, std::string_view s4 = {});

}  // namespace faultlab
