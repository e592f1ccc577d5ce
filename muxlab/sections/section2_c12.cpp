// Section 2: container C-12.
#include "pages.h"

namespace muxlab {

void ShowC12Intro() {}
void ShowC12Multiframe() {}
void ShowC12Structure() {}
void ShowC12FrameMatrix() {}
void ShowC12BitPlacement() {}
void ShowC12Justification() {}
void ShowC12JustificationBits() {}
void ShowC12PositiveJustification() {}
void ShowC12MappingModes() {}
void ShowC12BitSynchronous() {}
void ShowC12ByteSynchronous() {}

}  // namespace muxlab
