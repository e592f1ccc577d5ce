#pragma once
// Overhead-byte panels: a sketch of a frame or container with its hatched overhead and
// payload, the byte concerned, its bits, and a few LightRed lines of explanation.
//
// Each panel draws at fixed offsets from its origin (a, b), clears nothing (the caller
// clears the band before and after) and uses the text style in force (8x8 font,
// magnification 1).

namespace faultlab {

using PanelProc = void (*)(int a, int b);

// STM-N frame sketch with one section-overhead byte.
void DrawM1Panel(int a, int b);      // M1 of the MSOH; frame at (a+60, b+40)
void DrawK2AisPanel(int a, int b);   // K2 of the MSOH, bits 6-8 = 111; frame at (a+30, b)
void DrawK2FerfPanel(int a, int b);  // K2 of the MSOH, bits 6-8 = 110; frame at (a+30, b)
void DrawB1Panel(int a, int b);      // B1 of the RSOH; frame at (a+60, b)
void DrawB2Panel(int a, int b);      // B2 of the MSOH; frame at (a+60, b-90), reaches above b

// AU-4 with every byte, the pointer included, at 1; frame (a+45, b)-(a+300, b+100).
void DrawAu4AisPanel(int a, int b);
// MS-AIS: the same frame with everything but the RSOH at 1 (AU pointers and K2 included).
void DrawMsAisPanel(int a, int b);

// VC-3/VC-4 with its POH column and one POH byte enlarged.
void DrawB3Panel(int a, int b);      // B3, all eight bits parity; VC at (a+50, b+90)
void DrawG1FebePanel(int a, int b);  // G1 bits 1-4, far-end block errors; VC at (a+50, b+90)
void DrawG1FerfPanel(int a, int b);  // G1 bit 5 = 1, far-end alarm; VC at (a+12, b+90)

// AU-AIS: the VC-3/VC-4 with its POH at 11111111, as is the AU pointer; VC at (a+50, b+60).
void DrawVcAisPanel(int a, int b);

// VC-12 and C-12 boxes from (a+73, b+97) (V5 FEBE panel: (a+53, b+97)).
void DrawV5Bip2Panel(int a, int b);   // V5 bits 1-2 (BIP-2)
void DrawV5FerfPanel(int a, int b);   // V5 bit 8 = 1
void DrawV5FebePanel(int a, int b);   // V5 bit 3 = 1
void DrawVc12AisPanel(int a, int b);  // TU-AIS: the TU-12, pointer included, all ones
void DrawC12AisPanel(int a, int b);   // C-12 all ones

}  // namespace faultlab
