// Section 1: SDH overview.
#include "pages.h"

namespace muxlab {

void ShowPdhSdhIntro() {}
void ShowSdhLevels() {}
void ShowSdhMuxPrinciples() {}
void ShowMuxStructureElements() {}

}  // namespace muxlab
