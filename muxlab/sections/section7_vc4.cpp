// Section 7: VC-4 and its path overhead.
#include "pages.h"

namespace muxlab {

void ShowVc4Intro() {}
void ShowVc4Formation() {}
void ShowPohJ1() {}
void ShowPohB3() {}
void ShowPohG1() {}
void ShowPohOtherBytes() {}

}  // namespace muxlab
