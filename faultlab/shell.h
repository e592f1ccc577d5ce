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

// Starts graphics; true when they are up, otherwise says why on the console.
bool StartGraphics();

// Title page; the shell leaves it on Enter (every other key draws it again).
void ShowFaultTitlePage();
// Introduction page; the shell leaves it on any key, with the screen cleared.
void ShowDemoIntroPage();
// The mode prompt over the legend page (its "Press any key" cleared).
void DrawModePrompt();
// The mode prompt until 1, 2 or Esc, returned.
int ChooseOutputModeKey();
// Mode prompt over the legend page; runs the chosen mode. Returns when the program is to
// end: after the menu has closed the graphics, or at once on Esc (graphics left open).
void ChooseOutputMode();
// The seven scenarios in a row, then the menu; returns when the menu ends the program.
void RunAutomaticMode();
// Clears the screen and draws the menu.
void ShowScenarioMenu();
// The menu loop; on 9 or Esc closes the graphics and returns.
void RunScenarioMenu();

// Runs the page of that name as the shell runs it, on the screen as it is: a test or the
// gallery shows one page so (a headless run stops it at its first key wait). False when the
// lab has no page of that name.
bool RunPageAlone(std::string_view name);

}  // namespace faultlab
