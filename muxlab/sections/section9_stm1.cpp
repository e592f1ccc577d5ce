// Section 9: STM-1 and its section overhead.
#include "pages.h"

namespace muxlab {

void ShowStm1Intro() {}
void ShowSohContents() {}
void ShowRsohBytes() {}
void ShowRsohBytesMore() {}
void ShowMsohBytes() {}
void ShowMsohBytesMore() {}
void ShowStm1Rate() {}

}  // namespace muxlab
