#pragma once
#include <string>

#include "labscreen/graph.h"

namespace labscreen {

// 640x480 8-bit palette PNG of the surface, each pixel its palette index.
bool WritePalettePng(const Surface& surface, const std::string& path);

}  // namespace labscreen
