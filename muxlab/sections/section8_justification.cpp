// Section 8, continued: AU-4 rate justification.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <initializer_list>
#include <string_view>

#include "figures/au_figures.h"
#include "figures/pointer_word.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Corners in the order FillRect takes them: left, top, right, bottom.
struct Box {
  int x1, y1, x2, y2;
};

// Boxes are painted in list order, so where two overlap the later one wins. An empty list paints
// nothing.
void FillBoxes(Colour colour, std::initializer_list<Box> boxes) {
  for (const Box& b : boxes) FillRect(b.x1, b.y1, b.x2, b.y2, colour);
}

// A pointer from the caption line down to a triad: across at y = 330, then down to 345.
void DrawDownPointer(int from_x, int to_x) {
  Line(from_x, 330, to_x, 330);
  DrawArrow(to_x, 330, to_x, 345, kStandardHead);
}

// The first VC 4 of both examples, from triad 43 of frame 1 up to the row of the pointer of
// frame 2. The justification happens in frame 2, the frame whose pointer carries the inverted
// bits: there the VC 4 ends one triad earlier (negative) or later (positive), and from frame 3
// on the pointer carries the new value.
constexpr std::initializer_list<Box> kFirstVc4 = {
    {390, 120, 530, 130}, {270, 130, 530, 170}, {270, 175, 530, 215}};
// The H3 bytes of frame 2.
constexpr std::initializer_list<Box> kFrame2H3 = {
    {211, 216, 229, 224}, {231, 216, 249, 224}, {251, 216, 269, 224}};

// The three pointer strips of an example: before, announcing, after.
void DrawExampleStrips(std::string_view inverted_caption, std::string_view announcing_bits,
                       std::string_view after_caption, std::string_view after_bits) {
  // The strips stand at y = 150, 245 and 335, beside frames 1, 2 and 3 of the example. Both
  // examples start from 43, so only the second and third strips take parameters.
  DrawPointerStrip(50, 150);
  OutTextXY(70, 170, "Величина AU PTR = 43 "_cp866);
  // 32 + 8 + 2 + 1 = 43. The announcing bits passed by the callers are this word with every second
  // bit inverted, so a change here means working them out again.
  WriteStripBits(50, 150, "0000101011");
  DrawPointerStrip(50, 245);
  OutTextXY(70, 265, inverted_caption);
  WriteStripBits(50, 245, announcing_bits);
  DrawPointerStrip(50, 335);
  OutTextXY(70, 355, after_caption);
  WriteStripBits(50, 335, after_bits);
}

}  // namespace

// Relies on the route header already on the screen, as the other pages here do: they clear only
// what lies below it.
void ShowAuJustificationBytes() {
  static constexpr TextLine kText[] = {
      {20, 90, "Изменение начала полезной нагрузки может быть вызвано также"_cp866},
      {10, 120, "согласованием (выравниванием) скоростей."_cp866},
      {20, 150, "Три байта указателя H3 заголовка AUOH и три следующих за ними байта"_cp866},
      {10, 180, "строки полезной нагрузки позволяют выполнять положительное и"_cp866},
      {10, 210, "отрицательное выравнивание."_cp866},
      {20, 240, "Выравнивание компенсирует различия фаз и тактовых частот цикла,"_cp866},
      {10, 270, "несущего VC 4, и транспортного цикла (STM-1)."_cp866},
  };
  ClearBelowRouteHeader();
  SetColor(White);
  DrawLines(kText);

  DrawAuFrameLarge(300);
  // The middle box starts at 330 instead of 290, which leaves the triad right after H3 unfilled:
  // those are the bytes used for positive justification.
  FillBoxes(Red, {{290, 300, 515, 345}, {330, 345, 515, 360}, {290, 360, 515, 435}});
  // Redraws the payload outline, because the fills run right up to its edges.
  Rectangle(290, 300, 515, 435);
  // Thick lines are for the two triad boxes only; the width is set back before the arrows are
  // drawn.
  SetLineStyle(SolidLn, 0, ThickWidth);
  DrawTriadBox(209, 345);
  SetColor(Green);
  DrawTriadBox(271, 345);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(White);

  // The arrows end at x = 240 and 300, inside the boxes that start at 209 and 271. The second one
  // runs leftwards, from 510 back to 300.
  DrawDownPointer(30, 240);
  OutTextXY(30, 320, "Отрицательное выравнивание "_cp866);
  DrawDownPointer(510, 300);
  OutTextXY(300, 320, "Положительное выравнивание "_cp866);
  OutTextXY(340, 375, "Полезная нагрузка "_cp866);
  OutTextXY(380, 395, "PAYLOAD");
}

void ShowAuNegativeRule() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  static constexpr TextLine kText[] = {
      {20, 220, "Необходимость отрицательного согласования скоростей отмечается"_cp866},
      {10, 250, "инверсией битов D указателя, определяющего начало VC 4"_cp866},
      {10, 280, "в следующем цикле."_cp866},
      {20, 310, "Одновременно три байта H3 заполняются информационными битами."_cp866},
      {20, 340, "В следующем цикле значение указателя уменьшается на единицу."_cp866},
      {20, 370, "В течение трех циклов после этого значение указателя не может"_cp866},
      {10, 400, "изменяться."_cp866},
  };
  ClearBelowRouteHeader();
  OutTextXY(10, 100, "      Рассмотрим случай отрицательного согласования скоростей. "_cp866);
  DrawAuPointerBits();
  DrawNidLetters("ND");
  DrawLines(kText);
  OutTextXY(10, 430, "         Рассмотрим на примере отрицательное выравнивание в AU 4 "_cp866);
}

// The four frames are 95 pixels apart, and the pointer row of each lies 40 pixels below its top:
// 120, 215, 310 and 405. A triad is drawn 60 pixels wide, so a shift by one triad moves a VC 4
// start by 60.
void ShowAuNegativeExample() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearBelowRouteHeader();
  FillBoxes(Red, kFirstVc4);
  // The end of the first VC 4 in the pointer row of frame 2. Its 60 pixels, the 60 of the H3 bytes
  // and the 140 of the starting row make 260, a full row, so the container keeps its size.
  FillBoxes(Red, {{270, 215, 330, 225}});
  DrawAuFrameSmall(80);
  DrawTriadBoxSmall(390, 120);
  // The second VC 4 starts at 330 = 390 - 60, one triad earlier, and ends at 330 in frame 3, where
  // the third one begins.
  FillBoxes(
      Blue,
      {{330, 215, 530, 225}, {270, 225, 530, 265}, {270, 270, 530, 310}, {270, 310, 330, 320}});
  DrawAuFrameSmall(175);
  // Painted after frame 2, in the overhead area to the left of the payload. The gaps at x = 230
  // and 250 keep the three bytes apart.
  FillBoxes(Red, kFrame2H3);  // the three bytes the VC 4 gives up carried in H3
  FillBoxes(
      Magenta,
      {{330, 310, 530, 325}, {270, 320, 530, 360}, {270, 365, 530, 405}, {270, 405, 330, 415}});
  DrawAuFrameSmall(270);

  SetColor(White);
  OutTextXY(214, 217, "H3 ");
  OutTextXY(254, 217, "H3 ");
  OutTextXY(234, 217, "H3 ");
  DrawAuFrameSmall(365);
  DrawTriadBoxSmall(330, 215);
  DrawTriadBoxSmall(330, 310);
  OutTextXY(413, 122, "43");
  OutTextXY(353, 217, "42");
  OutTextXY(353, 312, "42");

  SetLineStyle(DashedLn, 0, NormWidth);
  // A guide through the start of triad 43, against which the shift in the later frames can be
  // seen.
  Line(390, 70, 390, 460);
  OutTextXY(550, 120, "Первый цикл "_cp866);
  OutTextXY(550, 215, "Второй цикл"_cp866);
  OutTextXY(550, 310, "Третий цикл"_cp866);
  OutTextXY(550, 405, " Четвертый "_cp866);
  OutTextXY(550, 415, "    цикл "_cp866);
  SetLineStyle(SolidLn, 0, NormWidth);

  // Inverting bits 2, 4, 6, 8 and 10 of 0000101011 gives 0101111110. The next strip carries 43 - 1
  // = 42.
  DrawExampleStrips("Инвертированы биты D"_cp866, "0101111110", "Величина AU PTR = 42 "_cp866,
                    "0000101010");
}

void ShowAuPositiveRule() {
  static constexpr TextLine kText[] = {
      {20, 220, "Необходимость положительного согласования скоростей отмечается"_cp866},
      {10, 250, "инверсией битов указателя, обозначенных буквой I."_cp866},
      {20, 280, "Одновременно три байта, следующие сразу за H3 (нулевая триада),"_cp866},
      {10, 310, "заполняются балластными (неинформационными) битами."_cp866},
      {20, 340, "В следующем цикле значение указателя увеличивается на единицу."_cp866},
      {20, 370, "В течение трех циклов после этого значение указателя не может"_cp866},
      {10, 400, "изменяться."_cp866},
  };
  ClearBelowRouteHeader();
  DrawAuPointerBits();
  DrawNidLetters("NI");
  OutTextXY(10, 100, "     Рассмотрим случай положительного согласования скоростей. "_cp866);
  DrawLines(kText);
  OutTextXY(10, 430, "         Рассмотрим на примере положительное выравнивание в AU 4 "_cp866);
}

// Same layout as ShowAuNegativeExample, with the shift to the right: the later containers start at
// 450 = 390 + 60.
void ShowAuPositiveExample() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearBelowRouteHeader();
  FillBoxes(Red, kFirstVc4);
  // These 120 pixels and the 140 of the starting row again make a full row of 260. The gap from
  // 270 to 330 is left unfilled for the stuff triad.
  FillBoxes(Red, {{330, 215, 450, 225}});  // one triad more: triad 0 of frame 2 is stuff
  DrawAuFrameSmall(80);
  DrawTriadBoxSmall(390, 120);
  // Only frame 2 has a stuff triad, so in frame 3 this VC 4 fills its last row without a gap, from
  // 270 to 450.
  FillBoxes(
      Blue,
      {{450, 215, 530, 225}, {270, 225, 530, 265}, {270, 270, 530, 310}, {270, 310, 450, 320}});
  FillBoxes(
      Magenta,
      {{450, 310, 530, 325}, {270, 320, 530, 360}, {270, 365, 530, 405}, {270, 405, 450, 415}});
  DrawAuFrameSmall(175);
  DrawAuFrameSmall(270);
  DrawAuFrameSmall(365);
  // Drawn after the frames and fills, so that the outlines of the triads stay on top.
  DrawTriadBoxSmall(270, 215);  // the stuff triad
  DrawTriadBoxSmall(450, 215);
  DrawTriadBoxSmall(450, 310);

  SetColor(White);
  OutTextXY(413, 122, "43");
  OutTextXY(473, 217, "44");
  OutTextXY(473, 312, "44");

  SetLineStyle(DashedLn, 0, NormWidth);
  Line(390, 70, 390, 460);
  OutTextXY(550, 120, "Первый цикл "_cp866);
  OutTextXY(550, 215, "Второй цикл"_cp866);
  OutTextXY(550, 310, "Третий цикл"_cp866);
  OutTextXY(550, 400, " Четвертый "_cp866);
  SetLineStyle(SolidLn, 0, NormWidth);
  OutTextXY(559, 415, "   цикл "_cp866);

  // Inverting bits 1, 3, 5, 7 and 9 of 0000101011 gives 1010000001. The next strip carries 43 + 1
  // = 44 = 32 + 8 + 4.
  DrawExampleStrips("Инвертированы биты I"_cp866, "1010000001", "Величина AU PTR = 44 "_cp866,
                    "0000101100");
}

}  // namespace muxlab
