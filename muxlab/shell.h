#pragma once
// The muxlab shell: graphics start, title page, contents menu and sections.
#include <labscreen/page.h>

#include <string_view>
#include <vector>

namespace muxlab {

struct SectionPage {
  labscreen::NamedPage page;
  bool clear_first;  // the shell clears the whole screen before this page
};

struct Section {
  const SectionPage* pages;
  int count;
};

// Sections '1'..'9' at index 1..9.
extern const Section kSectionTable[10];

// Every page the program names, each once, in the order it first shows them.
std::vector<std::string_view> PageNames();

bool StartGraphics();  // true when the start failed
void ShowTitlePage();
void ShowContentsMenu();
int ReadMenuKey();
int ReadKeyInRange(int low, int high);
bool AskContinue();  // true: back to the contents page
void RunSection(int number);
void RunContentsLoop();
int RunMuxlab();  // the whole program; returns the exit code

}  // namespace muxlab
