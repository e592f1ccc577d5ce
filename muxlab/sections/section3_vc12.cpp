// Section 3: virtual container VC-12.
#include "pages.h"

namespace muxlab {

void ShowVc12Intro() {}
void ShowVc12Formation() {}
void ShowVc12OverheadPositions() {}
void ShowVc12OverheadBytes() {}
void ShowV5Bits() {}
void ShowBip2SecondStage() {}
void ShowV5Indications() {}
void ShowVc12Summary() {}

}  // namespace muxlab
