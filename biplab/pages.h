#pragma once
// The nineteen pages of the chain.

namespace biplab {

// P1-P4: STM-1 frame and section overhead (pages/stm1_frame.cpp)
void ShowStm1FrameMatrix();
void ShowStm1Structure();
void ShowRsohMatrix();
void ShowMsohMatrix();

// P5-P7: BIP-8 procedure and B1 (pages/bip8.cpp)
void ShowBip8Procedure();
void ShowParityGeneration();
void ShowB1Regenerators();

// P8-P9: error norms, B2 and STM-N (pages/error_norms.cpp)
void ShowErrorNorms();
void ShowStmNAndPoh();

// P10-P13: VC-4 and VC-3 path overhead (pages/path_overhead.cpp)
void ShowVc4PohFirst();
void ShowVc4PohSecond();
void ShowB3Procedure();
void ShowVc3Poh();

// P14-P15: VC-12 structure and the V5 byte (pages/vc12_v5.cpp)
void ShowVc12Structure();
void ShowV5Byte();

// P16-P17: BIP-2 demonstration (pages/bip2.cpp)
void ShowBip2TransmitStage();
void ShowBip2ReceiveStage();

// P18-P19: far-end indications and AIS (pages/far_end.cpp)
void ShowFarEndSignals();
void ShowAisSignal();

}  // namespace biplab
