// Built without SDL2: only the headless display exists.
#include "driver.h"

namespace labscreen::detail {

std::unique_ptr<Driver> MakeSdlDriver() { return nullptr; }

}  // namespace labscreen::detail
