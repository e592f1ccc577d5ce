#pragma once
// The biplab shell: graphics start, title pages, menu and the page chain.
#include <string_view>
#include <vector>

namespace biplab {

// Starts graphics; true when they are up.
bool StartGraphics();

void ShowCreditsPage();
void ShowLabWorkTitle();
void ShowTopicTitle();
void ShowMainMenu();

inline constexpr int kChainLength = 19;

// Page n (1..19) of the chain as the runner draws it: from the default drawing state, the
// page itself, then its footer.
void ShowChainPage(int n);
// The keys page n accepts, each one character of the result.
std::string_view AcceptedKeys(int n);
// The name of page n's procedure.
std::string_view ChainPageName(int n);

// The chain page menu items 1-4 lead to; an item's pages end where the next item's begin.
inline constexpr int kMenuEntry[4] = {1, 10, 13, 14};

// Every page the program names, each once: the title pages, the menu, the chain.
std::vector<std::string_view> PageNames();

// Runs the page of that name as the shell runs it, on the screen as it is: a test or the
// gallery shows one page so (a headless run stops it at its first key wait). False when the
// lab has no page of that name.
bool RunPageAlone(std::string_view name);

// Menu and page chain until menu item 5.
void RunPageChain();

// The whole program; returns the exit status.
int RunBiplab();

}  // namespace biplab
