#pragma once
// The seven signal scenarios.

namespace faultlab {

// REG, LT, HOVC, LOVC: AIS and FERF after LOS, LOF, LOP and AIS (scenarios/fault_scenarios.cpp)
void ShowRegScenario();
void ShowLtScenario();
void ShowHovcScenario();
void ShowLovcScenario();

// BIP-N, BIP-8, BIP-24: parity errors and FEBE (scenarios/parity_scenarios.cpp)
void ShowBipNScenario();
void ShowBip8Scenario();
void ShowBip24Scenario();

}  // namespace faultlab
