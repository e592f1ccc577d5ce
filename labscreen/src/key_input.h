#pragma once
// The keyboard rules every display keeps alike: one bounded queue of key codes, how a held
// key repeats, and the keys the library keeps for itself. Drivers only report presses.
#include <initializer_list>

#include "labscreen/keys.h"

namespace labscreen::detail {

// Key codes the queue holds; a key without a character takes two (0 and its scan code).
// Keys beyond it are dropped, with one line on stderr.
inline constexpr int kKeyQueueCodes = 256;
// F10 (0, 68) ends the animation under way: every Delay returns at once until the program
// next waits for a key. It is never handed to the program.
inline constexpr int kSkipScanCode = scan::kF10;
// Ctrl+C (3) copies the page's text, in reading order, to the display's clipboard. It is
// never handed to the program (no lab reads it; ReadLn ignores it anyway).
inline constexpr int kCopyCode = Ctrl('C');

// One key press as a driver saw it: one code, or 0 and a scan code. repeat: an automatic
// repeat of a held key. A repeat is queued only while the program waits for a key and
// nothing is queued yet, so a held key does not pile up during an animation.
void ReportKey(std::initializer_list<int> codes, bool repeat);
// A key of the table of named keys.
void ReportKey(const NamedKey& key, bool repeat);
bool KeyQueued();
// The oldest queued code; -1 when there is none.
int TakeKey();

// One press of the copy key not yet acted on (the core copies the page's text for each).
bool TakeCopyRequest();

// Set by the library while it waits for a key (ReadKey, KeyPressed). A wait ends a skip.
void SetWaitingForKey(bool waiting);
bool SkippingAnimation();
bool IsSkipKey(int first, int second);

// The key a tap on the screen means while the program waits (a phone has no keys to go on
// with): kEnter, kSpace, or 0 for nothing (a page that reads a line or an answer). The page
// runner sets it for each page it waits on; a display with a touch screen reads it and reports
// the key as pressed.
void SetTapKey(int key);
int TapKey();

// Empties the queue and forgets a skip (a new display).
void ResetKeyInput();

}  // namespace labscreen::detail
