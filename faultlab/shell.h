#pragma once
// The faultlab program: title and introduction pages, the mode prompt, the automatic
// mode and the menu of scenarios.

#include <string_view>
#include <vector>

namespace faultlab {

// The whole program; returns the exit code.
int RunFaultlab();

// Every page the program names, each once, in the order it first shows them.
std::vector<std::string_view> PageNames();

// Title page; returns after Enter (every other key redraws the prompt).
void ShowFaultTitlePage();
// Introduction page; returns after any key, with the screen cleared.
void ShowDemoIntroPage();
// Mode prompt over the legend page; runs the chosen mode. Returns when the program is to
// end: after the menu has closed the graphics, or at once on Esc (graphics left open).
void ChooseOutputMode();
// The seven scenarios in a row, then the menu; returns when the menu ends the program.
void RunAutomaticMode();
// Clears the screen, draws the menu and returns the key code read.
int ShowScenarioMenu();
// The menu loop; on 9 or Esc closes the graphics and returns.
void RunScenarioMenu();

}  // namespace faultlab
