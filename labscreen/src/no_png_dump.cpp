// Built for the browser: no PNG dumps (they serve headless runs on the desktop).
#include "labscreen/dump.h"

namespace labscreen {

bool WritePalettePng(const Surface& /*surface*/, const std::string& /*path*/) { return false; }

}  // namespace labscreen
