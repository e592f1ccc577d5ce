#pragma once
// State shared by the graphics and console layers.
#include <cstddef>
#include <cstdint>
#include <functional>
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
  // In-process tests: headless keys from here, trace kept in memory, and an
  // exhausted script throws instead of ending the process.
  bool test_mode = false;
  std::string test_keys;
  std::vector<std::string> captured;
  std::function<std::string()> key_provider;
};

Runtime& TheRuntime();
// Shows the screen when it changed since the last frame.
void PresentIfChanged();
// Console cursor, colour, line history and random generator as at program start.
void ResetConsole();

}  // namespace labscreen::detail
