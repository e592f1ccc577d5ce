#pragma once
// The walks through the labs' pages: the page titles, key scripts split into keys, and the
// screens of a headless run read back from its trace.
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gallery {

// One row of walks/pages.tsv: the title the gallery gives a page of a lab.
struct PageRow {
  std::string lab;
  std::string procedure;  // as the lab names the page in its trace
  std::string title;
};

// Reads the page table; throws std::runtime_error naming the line of a malformed row.
std::vector<PageRow> ReadPageTable(const std::string& path);

// The row of a lab's page, or nullptr.
const PageRow* FindPage(const std::vector<PageRow>& rows, std::string_view lab,
                        std::string_view procedure);

// Reads walks/walks.tsv: pairs of walk name and title, in the order of the file.
std::vector<std::pair<std::string, std::string>> ReadWalkTitles(const std::string& path);

// A line of a table or a trace split at its tabs (a tab at the end gives an empty last field).
std::vector<std::string> SplitTabs(std::string_view line);

// A text field of a trace back to its text: \t, \n, \\ and \xHH undone.
std::string UnescapeTrace(std::string_view field);

// Russian letters (U+0400-U+04FF) in a UTF-8 text: what a translator has to do with.
bool HasRussian(std::string_view utf8);

// The lab a walk runs: the part of its name before the first '-'.
std::string LabOfWalk(std::string_view walk);

// One key of a script as written ("{Enter}", "5", "ж") and how many key codes it gives.
struct ScriptKey {
  std::string text;
  int codes = 1;
};

// Splits a key script into keys; line breaks are dropped. Throws std::runtime_error on a
// script the labs would refuse.
std::vector<ScriptKey> SplitKeyScript(std::string_view script);

// The keys that give the codes first ... last-1, written as in the script.
std::string KeysBetween(const std::vector<ScriptKey>& keys, int first, int last);

// One key wait of a run (or its end): what stood on the screen then.
struct Screen {
  std::string page;     // the page named last before this screen, or "" before the first
  bool drawn = false;   // texts or console lines were drawn since the previous screen
  int visit = 0;        // counts the pages named so far: a new count is a new showing
  int keys_before = 0;  // key codes handed over before this screen
  std::string dump;     // the dump file of this screen, when the run wrote dumps
};

struct WalkRun {
  std::vector<Screen> screens;     // one per key handed over, then the end of the run
  std::vector<std::string> pages;  // the pages named, in order
  int exit_status = -1;            // -1 when the trace has no exit line
};

// Reads the trace of one run.
WalkRun ReadWalkRun(std::istream& trace);

}  // namespace gallery
