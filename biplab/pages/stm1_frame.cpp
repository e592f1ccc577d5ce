// P1-P4: STM-1 frame and section overhead.
#include "pages.h"

namespace biplab {

void ShowStm1FrameMatrix() {}
void ShowStm1Structure() {}
void ShowRsohMatrix() {}
void ShowMsohMatrix() {}

}  // namespace biplab
