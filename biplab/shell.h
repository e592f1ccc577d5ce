#pragma once
// The biplab shell: graphics start, title pages, menu and the page chain.
#include <string>
#include <string_view>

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

// Menu and page chain until menu item 5.
void RunPageChain();

// The whole program; returns the exit status.
int RunBiplab();

}  // namespace biplab
