#pragma once
// The muxlab shell: graphics start, title page, contents menu and sections.
#include <labscreen/page.h>

#include <string_view>
#include <vector>

namespace muxlab {

struct SectionPage {
  labscreen::NamedPage page;
  bool clear_first;           // the shell clears the whole screen before this page
  void (*title)() = nullptr;  // a title shown first, until Enter on a line of its own
};

struct Section {
  const SectionPage* pages;
  int count;
};

// Sections 1..9 at index 0..8.
extern const Section kSections[9];

// Every page the program names, each once, in the order it first shows them.
std::vector<std::string_view> PageNames();

// Starts graphics; true when they are up, otherwise says why and waits for Enter.
bool StartGraphics();
void ShowTitlePage();
void ShowContentsMenu();
// The prompt under every section page, LightGreen at (20, 470).
void DrawContinuePrompt();
// Where the word of the prompt (as drawn, in the chosen language) under x begins; x itself on
// a blank. A page that clears the prompt from x so keeps its words whole.
int ContinuePromptWordStart(int x);
// Draws the prompt and waits for Enter or 0; true: 0, back to the contents page.
bool AskContinue();
void RunSection(int number);  // 1..9
void RunContentsLoop();
// Runs the page of that name as the shell runs it, on the screen as it is: a test or the
// gallery shows one page so (a headless run stops it at its first key wait). A section page
// comes over the pages before it in its section, drawn without their waits. False when the
// lab has no page of that name or it needs the question file (AskQuestion, ShowResults).
bool RunPageAlone(std::string_view name);
int RunMuxlab();  // the whole program; returns the exit code

}  // namespace muxlab
