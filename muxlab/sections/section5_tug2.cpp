// Section 5: TUG-2 byte interleaving.
#include "pages.h"

namespace muxlab {

void ShowTug2Title() {}
void ShowTug2Intro() {}
void ShowTu12Frames() {}
void ShowTu12ColumnNumbers() {}
void ShowTug2Interleaving() {}
void ShowTug2Frame() {}

}  // namespace muxlab
