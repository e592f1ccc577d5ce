#pragma once
// The pages of the nine sections, in the order the section table shows them.

namespace muxlab {

// Section 1: SDH overview (sections/section1_overview.cpp)
void ShowPdhSdhTitle();  // before ShowPdhSdhIntro, until Enter
void ShowPdhSdhIntro();
void ShowSdhLevels();
void ShowSdhMuxPrinciples();
void ShowMuxStructureElements();

// Section 2: container C-12 (sections/section2_c12.cpp)
void ShowC12Title();  // before ShowC12Intro, until Enter
void ShowC12Intro();
void ShowC12Multiframe();
void ShowC12Structure();
void ShowC12FrameMatrix();
void ShowC12SerialLayout();
void ShowC12BitPlacement();
void ShowC12Justification();
void ShowC12JustificationBits();
void ShowC12PositiveJustification();
void ShowC12MappingModes();
void ShowC12BitSynchronous();
void ShowC12ByteSynchronous();

// Section 3: virtual container VC-12 (sections/section3_vc12.cpp)
void ShowVc12Intro();
void ShowVc12Formation();
void ShowVc12OverheadPositions();
void ShowVc12OverheadBytes();
void ShowV5Bits();
void ShowBip2SecondStage();
void ShowV5Indications();
void ShowVc12Summary();

// Section 4: tributary unit TU-12 and the TU pointer (sections/section4_tu12.cpp)
void ShowTu12Intro();
void ShowTu12Formation();
void ShowTu12VcPosition();
void ShowTuPayloadShift();
void ShowTuPointerBits();
void ShowTuPointerIncrease();
void ShowTuPointerDecrease();
void ShowTuPointerMajority();

// Section 4, continued: pointer example and rate justification
// (sections/section4_pointer_example.cpp)
void ShowNdfExampleStart();
void ShowNdfExampleFrames();
void ShowNdfExampleShift();
void ShowNdfExampleNewPointer();
void ShowV3AndByte35();
void ShowPayloadAndTransferCycles();
void ShowNoJustification();
void ShowPositiveJustification();
void ShowNegativeJustification();

// Section 5: TUG-2 byte interleaving (sections/section5_tug2.cpp)
void ShowTug2Title();
void ShowTug2Intro();
void ShowTu12Frames();
void ShowTu12ColumnNumbers();
void ShowTug2Interleaving();
void ShowTug2Frame();

// Section 6: TUG-3 (sections/section6_tug3.cpp)
void ShowTug3Intro();
void ShowTug3Formation();
void ShowTug3NpiBytes();

// Section 7: VC-4 and its path overhead (sections/section7_vc4.cpp)
void ShowVc4Intro();
void ShowVc4Formation();
void ShowPohJ1();
void ShowPohB3();
void ShowPohG1();
void ShowPohOtherBytes();

// Section 8: AU-4 and the AU pointer (sections/section8_au4.cpp)
void ShowAu4Intro();
void ShowAuohBytes();
void ShowAuPointer();
void ShowAuTriadNumbering();
void ShowAuPayloadShift();
void ShowAuNewDataExample();
void ShowAuNdfStep1();
void ShowAuNdfStep2();
void ShowAuNdfStep3();

// Section 8, continued: AU-4 rate justification (sections/section8_justification.cpp)
void ShowAuJustificationBytes();
void ShowAuNegativeRule();
void ShowAuNegativeExample();
void ShowAuPositiveRule();
void ShowAuPositiveExample();

// Section 9: STM-1 and its section overhead (sections/section9_stm1.cpp)
void ShowStm1Intro();
void ShowSohContents();
void ShowRsohBytes();
void ShowRsohBytesMore();
void ShowMsohBytes();
void ShowMsohBytesMore();
void ShowStm1Rate();

}  // namespace muxlab
