// Section 4: tributary unit TU-12 and the TU pointer.
#include "pages.h"

namespace muxlab {

void ShowTu12Intro() {}
void ShowTu12Formation() {}
void ShowTu12VcPosition() {}
void ShowTuPayloadShift() {}
void ShowTuPointerBits() {}
void ShowTuPointerIncrease() {}
void ShowTuPointerDecrease() {}
void ShowTuPointerMajority() {}

}  // namespace muxlab
