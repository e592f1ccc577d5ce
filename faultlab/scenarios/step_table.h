#pragma once
// Rows of the scenario step tables.
#include <initializer_list>
#include <span>
#include <string_view>

#include "scenario_frame.h"

namespace faultlab {

// One step, in the order of its table row: sentence; panel and its origin; path and its colour;
// caption point and its lines (up to four, an empty one keeps its slot); top of the band cleared
// afterwards, with its left edge and bottom; extras after the panel and after the step.
constexpr ScenarioStep Step(std::span<const SentencePart> sentence, PanelProc panel, int panel_a,
                            int panel_b, std::span<const PathStep> path, int path_colour,
                            int caption_x, int caption_y,
                            std::initializer_list<std::string_view> caption, int band_top,
                            int band_left = 10, int band_bottom = 310,
                            void (*after_panel)() = nullptr, void (*after_step)() = nullptr) {
  ScenarioStep step{sentence,  panel, panel_a,  panel_b,   path,        path_colour, caption_x,
                    caption_y, {},    band_top, band_left, band_bottom, after_panel, after_step};
  int line = 0;
  for (const auto text : caption) step.caption[line++] = text;
  return step;
}

}  // namespace faultlab
