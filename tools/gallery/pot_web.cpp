#include "pot_sources.h"

namespace pot {

std::vector<SourceText> WebTexts() { return {}; }

}  // namespace pot
