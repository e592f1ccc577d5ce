#include "pot_sources.h"

namespace pot {

std::vector<SourceText> UnwalkedLabTexts() { return {}; }

}  // namespace pot
