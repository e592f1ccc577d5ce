// Section 8: AU-4 and the AU pointer.
#include "pages.h"

namespace muxlab {

void ShowAu4Intro() {}
void ShowAuohBytes() {}
void ShowAuPointer() {}
void ShowAuTriadNumbering() {}
void ShowAuPayloadShift() {}
void ShowAuNewDataExample() {}
void ShowAuNdfStep1() {}
void ShowAuNdfStep2() {}
void ShowAuNdfStep3() {}

}  // namespace muxlab
