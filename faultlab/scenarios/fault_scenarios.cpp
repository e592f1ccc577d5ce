// REG, LT, HOVC, LOVC: AIS and FERF after LOS, LOF, LOP and AIS.
#include "scenarios.h"

namespace faultlab {

void ShowRegScenario() {}
void ShowLtScenario() {}
void ShowHovcScenario() {}
void ShowLovcScenario() {}

}  // namespace faultlab
