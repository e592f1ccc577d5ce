// P14-P15: VC-12 structure and the V5 byte.
#include "pages.h"

namespace biplab {

void ShowVc12Structure() {}
void ShowV5Byte() {}

}  // namespace biplab
