// P10-P13: VC-4 and VC-3 path overhead.
#include "pages.h"

namespace biplab {

void ShowVc4PohFirst() {}
void ShowVc4PohSecond() {}
void ShowB3Procedure() {}
void ShowVc3Poh() {}

}  // namespace biplab
