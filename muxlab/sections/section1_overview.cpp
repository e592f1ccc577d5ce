// Section 1: SDH overview.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "pages.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Corners of the frame and, separately, the start of the label: label positions are set by hand,
// not computed from the box, so moving a box means moving its label too.
struct DiagramBox {
  int x1, y1, x2, y2;
  int label_x, label_y;
  std::string_view label;
};

// x = 20 indents the first line of a paragraph, 10 is the margin and 35 continues a list item. At
// magnification 1 a character is 8 pixels wide, so a line that starts at x = 10 has room for 78
// characters on the 640-pixel screen.
constexpr TextLine kPdhSdhText[] = {
    {20, 10, "Цифровая сеть связи, используемая в настоящее время в Европе, основана"_cp866},
    {10, 35, "на плезиохронной цифровой иерархии (PDH - Plesiochronous Digital Hierarchy),"_cp866},
    {10, 60, "определенной Рекомендацией G.702 Международного союза электросвязи (ITU-T)."_cp866},
    {10, 85, "В плезиохронной цифровой иерархии используются:"_cp866},
    {20, 115, "- основные цифровые потоки со скоростью передачи 64 кбит/с, которые путем"_cp866},
    {35, 135, "мультиплексирования преобразуются в первичный цифровой поток"_cp866},
    {35, 155, "со скоростью 2.048 Мбит/с;"_cp866},
    {20, 175, "- цифровые потоки более высоких уровней иерархии со скоростями 8.448,"_cp866},
    {35, 195, "34.368 и 139.264 Мбит/с, каждый из которых образуется асинхронным"_cp866},
    {35, 215, "мультиплексированием группы из 4-х потоков предыдущего уровня."_cp866},
    {20, 245, "Новая синхронная цифровая иерархия (SDH - Synchronous Digital Hierarchy)"_cp866},
    {10, 275, "использует синхронное мультиплексирование. Она определена Международным"_cp866},
    {10, 300, "союзом электросвязи (ITU-T), который объединяет европейский стандарт ETSI"_cp866},
    {10, 325, "и американский стандарт ANSI."_cp866},
    {20, 350, "Для того чтобы построить единую цифровую сеть, которая удовлетворяла бы"_cp866},
    {10, 375, "как американским требованиям (сигнал со скоростью 51.84 Мбит/с), так и"_cp866},
    {10, 400, "европейским (сигнал со скоростью 139.264 Мбит/с), основной уровень новой"_cp866},
    {10, 425, "структуры мультиплексирования был установлен равным 155.520 Мбит/с."_cp866},
    {10, 450, "Этот уровень и стал первым уровнем синхронной цифровой иерархии."_cp866},
};

constexpr TextLine kLevelsText[] = {
    {150, 20, "ИЕРАРХИЧЕСКИЕ УРОВНИ МУЛЬТИПЛЕКСИРОВАНИЯ В SDH "_cp866},
    {20, 50, "Синхронное мультиплексирование, стандартизованное Рекомендацией ITU-T"_cp866},
    {10, 70, "G.707 (прежде - G.707, G.708 и G.709), определяет пять уровней синхронной"_cp866},
    {10, 90, "цифровой иерархии:"_cp866},
    {100, 130, "УРОВНИ ИЕРАРХИИ               СКОРОСТИ ЦИФРОВОГО ПОТОКА "_cp866},
    {100, 150, "     STM-1                          155.520 Мбит/с   "_cp866},
    {100, 170, "     STM-4                          622.080 Мбит/с  "_cp866},
    {100, 190, "     STM-16                        2488.320 Мбит/с  "_cp866},
    {100, 210, "     STM-64                        9953.280 Мбит/с"_cp866},
    {100, 230, "     STM-256                      39813.120 Мбит/с"_cp866},
    {20, 260, "Синхронная иерархия обеспечивает на всех уровнях мультиплексирования"_cp866},
    {10, 280, "передачу в виде кадров (циклов) одинаковой длительности - 125 мкс."_cp866},
};

// The jump from y = 200 to y = 400 leaves room for the diagram, which occupies y = 220 to about
// 366.
constexpr TextLine kPrinciplesText[] = {
    {20, 60, "Введение синхронной цифровой иерархии не означает, что уровни"_cp866},
    {10, 80, "плезиохронной иерархии исчезнут: аппаратура SDH должна объединять"_cp866},
    {10, 100, "и передавать сигналы PDH. При этом число асинхронных потоков,"_cp866},
    {10, 120, "объединяемых мультиплексированием, должно быть таким, чтобы в результате"_cp866},
    {10, 140, "получалась скорость 155.520 Мбит/с - скорость синхронного транспортного"_cp866},
    {10, 160, "модуля STM-1, первого уровня SDH."_cp866},
    {20, 180, "Поэтому стандартом ETSI принята следующая архитектура"_cp866},
    {10, 200, "мультиплексирования:"_cp866},
    {10, 400, "Такая структура предоставляет несколько путей, по которым потоки"_cp866},
    {10, 420, "асинхронной иерархии могут быть введены в сеть SDH."_cp866},
};

// Three rows at y = 220, 275 and 330, one for each input rate, with boxes of 50 x 25. A signal
// enters at the right in a C box and moves left; the lower two rows end in TUG boxes at x = 170,
// from which it climbs to VC 4.
constexpr DiagramBox kDiagramBoxes[] = {
    {10, 220, 60, 245, 15, 230, "STM-1 "},   {90, 220, 140, 245, 100, 230, "AU 4"},
    {170, 220, 220, 245, 180, 230, "VC 4"},  {410, 220, 460, 245, 425, 230, "C 4"},
    {170, 275, 220, 300, 175, 285, "TUG 3"}, {250, 275, 300, 300, 260, 285, "TU 3"},
    {330, 275, 380, 300, 340, 285, "VC 3"},  {410, 275, 460, 300, 425, 285, "C 3"},
    {170, 330, 220, 355, 175, 340, "TUG 2"}, {250, 330, 300, 355, 255, 340, "TU 12"},
    {330, 330, 380, 355, 335, 340, "VC 12"}, {410, 330, 460, 355, 420, 340, "C 12"},
};

// The rates stand to the right of the C box of their row. The multipliers sit beside the arrow
// they belong to: TUG 3 into VC 4, TUG 2 into TUG 3, and TU 12 into TUG 2.
constexpr TextLine kDiagramLabels[] = {
    {500, 230, "139.264 Мбит/с"_cp866},
    {500, 285, "34.368 Мбит/с"_cp866},
    {500, 340, "2.048 Мбит/с"_cp866},
    {170, 258, "х3 "_cp866},
    {170, 313, "х7 "_cp866},
    {228, 358, "х3 "_cp866},
};

// Tail and tip x of the horizontal arrows, and their y.
struct HorizontalArrow {
  // The tail lies to the right of the tip in each entry, so the arrows point left, towards STM-1.
  // y is 12 below the top of the row, about the middle of a box. The arrows from x = 490 are the
  // inputs coming from the rate labels.
  int tail_x, tip_x, y;
};

constexpr HorizontalArrow kDiagramArrows[] = {
    {90, 60, 232},   {170, 140, 232}, {410, 220, 232}, {490, 460, 232},
    {250, 220, 287}, {330, 300, 287}, {410, 380, 287}, {490, 460, 287},
    {250, 220, 342}, {330, 300, 342}, {410, 380, 342}, {490, 460, 342},
};

// Has to fit between the heading at y = 60 and the diagram at y = 220, within the area that
// ShowMuxStructureElements clears; the last line ends at about y = 188.
constexpr TextLine kLegend[] = {
    {10, 80, "C   -  контейнер "_cp866},
    {10, 100, "VC  -  виртуальный контейнер "_cp866},
    // TUG is a group of tributary units; the tributary unit TU of the figure gets a
    // line of its own below the others.
    {10, 120, "TUG -  группа транспортных блоков"_cp866},
    {10, 140, "AU  -  административный блок "_cp866},
    {10, 160, "STM -  синхронный транспортный модуль"_cp866},
    {10, 180, "TU  -  транспортный блок"_cp866},
};

}  // namespace

void ShowPdhSdhTitle() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 3);
  SetColor(LightBlue);
  // At magnification 3 a character takes 24 pixels. This line has 12 of them, 288 pixels from x =
  // 170, so its middle is at x = 314; the two lines below share that middle. The leading space of
  // the third line counts towards its position.
  OutTextXY(170, 100, "формирование"_cp866);
  OutTextXY(182, 150, "синхронного"_cp866);  // centred as the lines above and below
  OutTextXY(50, 200, " транспортного модуля"_cp866);
  OutTextXY(250, 250, "STM-1");
  // The prompt is 29 characters long: at magnification 3 it would need 696 pixels,
  // so it comes at magnification 2, centred on the bottom of the title.
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(88, 450, "Для продолжения нажмите Enter"_cp866);
}

// The text style is set again because the title page leaves magnification 2, at which these lines
// would run off the screen.
void ShowPdhSdhIntro() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  DrawLines(kPdhSdhText);
}

void ShowSdhLevels() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  DrawLines(kLevelsText);
}

// Leaves the heading and the diagram on the screen for ShowMuxStructureElements, which replaces
// just the text between them.
void ShowSdhMuxPrinciples() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightGreen);
  OutTextXY(150, 30, "ОСНОВНЫЕ ПРИНЦИПЫ МУЛЬТИПЛЕКСИРОВАНИЯ В SDH "_cp866);
  SetColor(White);
  DrawLines(kPrinciplesText);
  for (const auto& box : kDiagramBoxes) {
    Rectangle(box.x1, box.y1, box.x2, box.y2);
    OutTextXY(box.label_x, box.label_y, box.label);
  }
  DrawLines(kDiagramLabels);
  for (const auto& arrow : kDiagramArrows)
    DrawArrow(arrow.tail_x, arrow.y, arrow.tip_x, arrow.y, kStandardHead);
  // The two vertical steps, at the middle of the boxes 170..220: TUG 3 up into VC 4, then TUG 2 up
  // into TUG 3.
  DrawArrow(195, 275, 195, 245, kStandardHead);
  DrawArrow(195, 330, 195, 300, kStandardHead);
}

// Continues the page of ShowSdhMuxPrinciples and must follow it. The cleared band ends at y = 210,
// below the last upper text line (200 + 8) and above the diagram at 220. No text style is set
// here, so the magnification 1 of that page still has to be in force.
void ShowMuxStructureElements() {
  ClearRect(10, 50, 639, 210);
  // One second with the diagram alone before the legend appears.
  Delay(1000);
  SetColor(LightCyan);
  OutTextXY(170, 60, "ЭЛЕМЕНТЫ СТРУКТУРЫ МУЛЬТИПЛЕКСИРОВАНИЯ"_cp866);
  SetColor(White);
  DrawLines(kLegend);
}

}  // namespace muxlab
