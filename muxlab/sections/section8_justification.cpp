// Section 8, continued: AU-4 rate justification.
#include "pages.h"

namespace muxlab {

void ShowAuJustificationBytes() {}
void ShowAuNegativeRule() {}
void ShowAuNegativeExample() {}
void ShowAuPositiveRule() {}
void ShowAuPositiveExample() {}

}  // namespace muxlab
