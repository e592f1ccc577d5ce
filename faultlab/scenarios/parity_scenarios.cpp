// BIP-N, BIP-8, BIP-24: parity errors and FEBE.
#include "scenarios.h"

namespace faultlab {

void ShowBipNScenario() {}
void ShowBip8Scenario() {}
void ShowBip24Scenario() {}

}  // namespace faultlab
