#include "pot_sources.h"

namespace pot {

std::vector<SourceText> ToolTexts() { return {}; }

}  // namespace pot
