// P18-P19: far-end indications and AIS.
#include "pages.h"

namespace biplab {

void ShowFarEndSignals() {}
void ShowAisSignal() {}

}  // namespace biplab
