#pragma once
// Overhead-byte panels: a sketch of a frame or container with its hatched overhead and
// payload, the byte concerned, its bits, and a few LightRed lines of explanation.
//
// Each panel draws at fixed offsets from its origin (x, y), clears nothing (the caller
// clears the band before and after) and uses the text style in force (8x8 font,
// magnification 1).

namespace faultlab {

using PanelProc = void (*)(int x, int y);

// STM-N frame sketch with one section-overhead byte.
void DrawM1Panel(int x, int y);      // M1 of the MSOH; frame at (x+60, y+40)
void DrawK2AisPanel(int x, int y);   // K2 of the MSOH, bits 6-8 = 111; frame at (x+30, y)
void DrawK2FerfPanel(int x, int y);  // K2 of the MSOH, bits 6-8 = 110; frame at (x+30, y)
void DrawB1Panel(int x, int y);      // B1 of the RSOH; frame at (x+60, y)
void DrawB2Panel(int x, int y);      // B2 of the MSOH; frame at (x+60, y-90), reaches above y

// AU-4 with every byte, the pointer included, at 1; frame (x+45, y)-(x+300, y+100).
void DrawAu4AisPanel(int x, int y);
// MS-AIS: the same frame with everything but the RSOH at 1 (AU pointers and K2 included).
void DrawMsAisPanel(int x, int y);

// VC-3/VC-4 with its POH column and one POH byte enlarged.
void DrawB3Panel(int x, int y);      // B3, all eight bits parity; VC at (x+50, y+90)
void DrawG1FebePanel(int x, int y);  // G1 bits 1-4, far-end block errors; VC at (x+50, y+90)
void DrawG1FerfPanel(int x, int y);  // G1 bit 5 = 1, far-end alarm; VC at (x+12, y+90)

// AU-AIS: the VC-3/VC-4 with its POH at 11111111, as is the AU pointer; VC at (x+50, y+60).
void DrawVcAisPanel(int x, int y);

// VC-12 and C-12 boxes from (x+73, y+97) (V5 FEBE panel: (x+53, y+97)).
void DrawV5Bip2Panel(int x, int y);   // V5 bits 1-2 (BIP-2)
void DrawV5FerfPanel(int x, int y);   // V5 bit 8 = 1
void DrawV5FebePanel(int x, int y);   // V5 bit 3 = 1
void DrawVc12AisPanel(int x, int y);  // TU-AIS: the TU-12, pointer included, all ones
void DrawC12AisPanel(int x, int y);   // C-12 all ones

}  // namespace faultlab
