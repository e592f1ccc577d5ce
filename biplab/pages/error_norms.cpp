// P8-P9: error norms, B2 and STM-N.
#include "pages.h"

namespace biplab {

void ShowErrorNorms() {}
void ShowStmNAndPoh() {}

}  // namespace biplab
