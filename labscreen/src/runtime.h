#pragma once
// State shared by the graphics and console layers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "labscreen/graph.h"

namespace labscreen::detail {

struct Runtime {
  Surface screen;
  Surface* current = &screen;
  std::unique_ptr<Driver> driver;  // set while graphics is active
  bool active = false;
  bool shown_first_frame = false;
  bool texts_traced = false;                      // the texts of this key wait are in the trace
  std::uint64_t texts_shown = ~std::uint64_t{0};  // text layer generation the driver has
  int graph_result = grOk;
  std::string driver_error;
  long long last_deadline = -1;  // of the last Delay, in driver microseconds
  // Window title (UTF-8) and icon (PNG) the program names; empty: its file name, no icon.
  std::string window_title;
  const unsigned char* icon_png = nullptr;
  std::size_t icon_size = 0;
};

Runtime& TheRuntime();
// Shows the screen when it changed since the last frame.
void PresentIfChanged();
// Console cursor, colour, line history and random generator as at program start.
void ResetConsole();
// The random generator as at program start.
void ResetRandom();
// Acts on what the display reported since the last look: the copy key copies the page's
// text; a display that can go on no longer ends the run.
void ActOnReports();
// Ends the run: the last frame and dump, the `exit` trace line, message on stderr, exit.
// The one place the program ends while graphics may be open.
[[noreturn]] void EndRun(int code, const std::string& message);
// Ends the run as the display reported it (ending() is set): status and message by its kind.
[[noreturn]] void EndRunAsReported(const Driver& driver);
// Ctrl+C, a key the library keeps: the page's text onto the display's clipboard, and a
// `copy` trace line.
void CopyPageText();

}  // namespace labscreen::detail
