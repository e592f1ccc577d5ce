// Section 4, continued: pointer example and rate justification.
#include "pages.h"

namespace muxlab {

void ShowNdfExampleStart() {}
void ShowNdfExampleFrames() {}
void ShowNdfExampleShift() {}
void ShowNdfExampleNewPointer() {}
void ShowV3AndByte35() {}
void ShowPayloadAndTransferCycles() {}
void ShowNoJustification() {}
void ShowPositiveJustification() {}
void ShowNegativeJustification() {}

}  // namespace muxlab
