#pragma once
// The biplab shell: graphics start, title pages, menu and the page chain.
#include <string>
#include <string_view>
#include <vector>

namespace biplab {

// The last key read, as a string of one character ("\r", "\x1b", " ", "1" ...).
extern std::string LastKey;

// Starts graphics; when that fails the program ends with exit status 1, silently.
void StartGraphicsOrExit();
// Reads one key into LastKey. A key without a character (0 and its scan code) is
// read whole and leaves LastKey as the zero character, which nothing accepts.
void ReadKeyString();
void WaitForEnter();

void ShowCreditsPage();
void ShowLabWorkTitle();
void ShowTopicTitle();
void ShowMainMenu();

inline constexpr int kChainLength = 19;

// Page n (1..19) of the chain: the page itself, then its footer.
void ShowChainPage(int n);
// The keys page n accepts, each one character of the result.
std::string_view AcceptedKeys(int n);
// The name of page n's procedure.
std::string_view ChainPageName(int n);

// Chain page entered by menu items 1-4; an item's pages end where the next item's begin.
inline constexpr int kMenuEntry[5] = {0, 1, 10, 13, 14};

// Every page the program names, each once: the title pages, the menu, the chain.
std::vector<std::string_view> PageNames();

// Menu and page chain until menu item 5.
void RunPageChain();

// The whole program; returns the exit status.
int RunBiplab();

}  // namespace biplab
