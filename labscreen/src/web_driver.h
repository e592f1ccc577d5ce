#pragma once
// The browser display (built with Emscripten only).
#include "driver.h"

namespace labscreen::detail {

std::unique_ptr<Driver> MakeWebDriver();

}  // namespace labscreen::detail
