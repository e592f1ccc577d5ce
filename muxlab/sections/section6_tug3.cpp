// Section 6: TUG-3.
#include "pages.h"

namespace muxlab {

void ShowTug3Intro() {}
void ShowTug3Formation() {}
void ShowTug3NpiBytes() {}

}  // namespace muxlab
