#pragma once
// State shared by the graphics and console layers.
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
  int graph_result = grOk;
  std::string driver_error;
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

}  // namespace labscreen::detail
