// Section 3: virtual container VC-12.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include "figures/multiframe.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// V5 byte diagram: bit b (1..8) spans x = 50b .. 50b + 50, y = 100..115.
constexpr int kV5LabelY = 106;
// Must stay in bit order, as DrawV5Label looks up bit b at index b - 1.
constexpr TextLine kV5Labels[] = {
    {68, kV5LabelY, "B1 "},   {118, kV5LabelY, "B2"_cp866}, {160, kV5LabelY, "FEBE "},
    {215, kV5LabelY, "RFI "}, {268, kV5LabelY, "L1"},       {318, kV5LabelY, "L2 "},
    {368, kV5LabelY, "L3 "},  {410, kV5LabelY, "FERF "},
};

// Takes bits 1..8 and stays one pixel inside the cell to keep its lines: bit 3 fills x = 151..199.
// It also covers the label, so a caller that wants the label has to draw it again afterwards.
void FillV5Bit(int bit, Colour colour) { FillRect(50 * bit + 1, 101, 50 * bit + 49, 114, colour); }

// Uses the current colour. There is no range check, so bit must be 1..8.
void DrawV5Label(int bit) {
  const TextLine& label = kV5Labels[bit - 1];
  OutTextXY(label.x, label.y, label.text);
}

// The overhead rows of the serial layout (bytes 0, 35, 70, 105).
constexpr int kOverheadRows[4][2] = {{101, 114}, {191, 204}, {281, 294}, {371, 384}};

// Station 1 sends to station 2 on the upper link, station 2 answers on the lower.
void DrawTwoStations() {
  // Head size used for both links.
  constexpr ArrowHead kStationHead = {10, 5};
  SetColor(White);
  Rectangle(10, 200, 58, 300);
  Rectangle(103, 200, 150, 300);
  Line(60, 225, 100, 225);
  Line(60, 275, 100, 275);
  SetFillStyle(SolidFill, Red);
  Circle(60, 225, 4);
  // A pie slice from 0 to 360 degrees is a full disc in the red fill set above. Discs mark the
  // receiving end of a link and open circles the sending end.
  PieSlice(100, 225, 0, 360, 4);
  DrawArrowHead(100, 225, ArrowDir::kRight, kStationHead);
  PieSlice(60, 275, 0, 360, 4);
  Circle(100, 275, 4);
  DrawArrowHead(60, 275, ArrowDir::kLeft, kStationHead);
  DrawLines({{35, 225, "Пд"_cp866},
             {110, 275, "Пд"_cp866},
             {110, 225, "Пр"_cp866},
             {35, 275, "Пр"_cp866}});
  // Angles run anticlockwise from the right, so 330 to 25 passes through 0 and bulges right,
  // inside station 2. The arc's lower end is near (116, 265), where the two short lines form an
  // arrow head: what station 2 receives leads to its answer.
  Arc(90, 250, 330, 25, 30);
  Line(115, 265, 114, 261);
  Line(115, 265, 121, 264);
  DrawLines({{10, 310, "станция 1 "_cp866}, {100, 310, "станция 2 "_cp866}});
}

}  // namespace

// As the header call gives back the state it found, the text uses the colour and size that were
// current on entry.
void ShowVc12Intro() {
  DrawRouteHeader(kVc12Header);
  DrawLines({
      {20, 100, "Виртуальный контейнер VC образуется добавлением к полезной нагрузке"_cp866},
      {10, 130, "контейнера C12 служебной информации, которая называется трактовым"_cp866},
      {10, 160, "заголовком (POH - Path Overhead)."_cp866},
      {20, 190, "Трактовый заголовок позволяет:"_cp866},
      {30, 220, "- контролировать непрерывность соединения;"_cp866},
      {30, 250, "- оценивать вероятность ошибок;"_cp866},
      {30, 280, "- передавать сигналы аварийной индикации;"_cp866},
      {30, 310, "- указывать наличие оборудования."_cp866},
      {10, 340, "В структуре мультиплексирования ETSI виртуальный контейнер VC12"_cp866},
      {10, 370, "является контейнером нижнего уровня."_cp866},
  });
}

// The header comes first because it wipes the screen; the layout and its colours follow, and then
// the area right of the layout is cleared for the text.
void ShowVc12Formation() {
  DrawRouteHeader(kVc12RouteHeader);
  ShowC12SerialLayout();
  PaintC12BitTypes();
  // kVc12RouteHeader names no current element, so box 7 is highlighted here, one pixel inside its
  // outline (430, 40)-(480, 55). The fill hides the label, which is written again at its position
  // from kRoute.
  FillRect(431, 41, 479, 54, Red);
  SetColor(White);
  OutTextXY(435, 46, "VC 12");

  ClearRect(311, 80, 639, 479);
  DrawLines({
      {360, 130, "Виртуальный контейнер VC12"_cp866},
      {360, 150, "формируется из контейнера C12"_cp866},
      {360, 170, "заполнением байтов с номерами"_cp866},
      {360, 190, "0, 35, 70 и 105."_cp866},
  });
}

// Continues the page of ShowVc12Formation: the serial layout at the left has to be on the screen,
// and the text at the right is replaced once the overhead rows have been filled.
void ShowVc12OverheadPositions() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(0, 70, 639, 90);
  OutTextXY(40, 80, "ФОРМИРОВАНИЕ ВИРТУАЛЬНОГО КОНТЕЙНЕРА VC12"_cp866);  // in the prompt's colour
  DrawC12SerialByteNumbers();

  SetColor(White);
  // Wipes each overhead row from left to right in white, one pixel column at a time. 240 columns
  // at 10 ms make about 2.4 s a row, close to 10 s for the four.
  for (const auto& row : kOverheadRows) {
    for (int x = 70; x <= 309; ++x) {
      Line(x, row[0], x, row[1]);
      Delay(10);
    }
  }

  ClearRect(360, 100, 639, 400);
  DrawLines({
      {370, 130, "  Эти байты обозначаются"_cp866},
      {370, 160, "      V5, J2, Z6, Z7"},
      {370, 190, "  Полезной нагрузкой VC12"_cp866},
      {370, 220, "  является контейнер"_cp866},
      {370, 250, "             C12 "},
      {370, 280, "  Нагрузка контейнера следует"_cp866},
      {370, 310, "  за байтом V5."_cp866},
  });

  Delay(2000);
  // Black, because the names stand on the rows just turned white. White is set again afterwards
  // for whatever is drawn next.
  SetColor(Black);
  DrawLines({{180, 106, "V5"}, {180, 196, "J2"}, {180, 286, "Z6"}, {180, 376, "Z7"}});
  SetColor(White);
}

// Replaces just the text from x = 370; the layout with the four named bytes stays beside it.
void ShowVc12OverheadBytes() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(370, 120, 639, 479);
  SetColor(White);
  DrawLines({
      {370, 140, "Служебные байты V5, J2, Z6, Z7"_cp866},
      {370, 160, "виртуального контейнера VC12"_cp866},
      {370, 180, "называются заголовком и служат"_cp866},
      {370, 200, "для следующих целей:"_cp866},
      {390, 220, "V5 - байт трактового"_cp866},
      {390, 240, "     заголовка (POH)"_cp866},
      {390, 260, "J2 - идентификатор (трасса)"_cp866},
      {390, 280, "     тракта VC 12"_cp866},
      {390, 300, "Z6 (N2) - контроль тандемного"_cp866},
      {390, 320, "     соединения"_cp866},
      {390, 340, "Z7 (K4) - переключение (APS),"_cp866},
      {390, 360, "     расширенная метка, RDI"_cp866},
  });
}

// Keeps the route header and draws the V5 row that the next two pages go on colouring, so those
// pages depend on this one.
void ShowV5Bits() {
  ClearBelowRouteHeader();
  SetColor(White);
  OutTextXY(10, 80, "Биты байта трактового заголовка V5 служат для следующих целей:"_cp866);

  Line(50, 100, 450, 100);
  Line(50, 115, 450, 115);
  // Nine lines bound the eight bits.
  for (int x = 50; x <= 450; x += 50) Line(x, 100, x, 115);
  for (int bit = 1; bit <= 8; ++bit) DrawV5Label(bit);
  // The fills hide the labels of bits 1 and 2, hence the two DrawV5Label calls after them. The
  // third red area lies behind the words B1 and B2 of the first text line and links them to the
  // bits by colour.
  FillV5Bit(1, Red);
  FillV5Bit(2, Red);
  FillRect(5, 136, 69, 152, Red);
  DrawV5Label(1);
  DrawV5Label(2);

  DrawLines({
      {10, 140, "B1 и B2 служат для контроля ошибок по методу BIP-2."_cp866},
      {30, 160, "BIP-2 - контроль четности с чередованием битов (Bit Interleaved Parity)."_cp866},
      {10, 180, "Принцип такого контроля показан ниже."_cp866},
  });

  DrawTwoStations();
  SetColor(LightGreen);
  OutTextXY(250, 250, "Первый этап "_cp866);
  SetColor(White);
  DrawLines({
      {10, 350, "Станция 1 передает данные на станцию 2. Для контроля по методу BIP-2"_cp866},
      {10, 370, "станция 1 суммирует по модулю 2 за время сверхцикла (500 мкс) отдельно"_cp866},
      {10, 390, "нечетные и четные биты виртуального контейнера VC12."_cp866},
      {10, 410, "Результаты суммирования записываются соответственно в биты B1 и B2"_cp866},
      {10, 430, "и передаются на станцию 2."_cp866},
  });

  // Ten seconds to read the text before the BIP-2 label appears above the upper link, the
  // direction from station 1 to station 2. The last pause keeps the result in view for two seconds
  // before the function returns.
  Delay(10000);
  SetColor(LightGreen);
  OutTextXY(62, 208, "BIP-2 ");
  SetColor(White);
  Delay(2000);
}

// Needs the V5 row and the two stations from ShowV5Bits. Clearing the text from y = 340 leaves the
// station captions at y = 310 in place.
void ShowBip2SecondStage() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(190, 240, 300, 260);
  ClearRect(0, 340, 639, 479);
  OutTextXY(250, 250, "Второй этап"_cp866);  // in the prompt's colour

  // Background for the word FEBE in the last text line: 26 characters precede it, so it starts at
  // x = 10 + 26 * 8 = 218 and ends at 250. It has to be painted before the text.
  FillRect(215, 427, 255, 442, Blue);
  SetColor(White);
  DrawLines({
      {10, 350, "На приемном конце станция 2 таким же образом суммирует по модулю 2"_cp866},
      {10, 370, "принятый виртуальный контейнер VC12 и сравнивает результат с битами"_cp866},
      {10, 390, "B1 и B2. Если обнаружена ошибка, то в обратном направлении, к станции 1,"_cp866},
      {10, 410, "передается сигнал ошибки блока на дальнем конце:"_cp866},
      {10, 430, "станция 2 передает сигнал FEBE. Так осуществляется контроль ошибок."_cp866},
  });

  // After the reading time bit 3 turns the same blue, and FEBE appears below the lower link, which
  // leads back to station 1. The fill hides the bit's label, so that is written again in white.
  Delay(10000);
  FillV5Bit(3, Blue);
  SetColor(LightGreen);
  OutTextXY(65, 285, "FEBE ");
  SetColor(White);
  OutTextXY(160, 106, "FEBE ");
  Delay(2000);
}

// Clears from y = 130, just below the V5 row. The areas at the left lie behind the names in the
// text and share the colours of their bits. Bit 3 is not filled here: its blue comes from
// ShowBip2SecondStage.
void ShowV5Indications() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(0, 130, 639, 479);
  FillRect(5, 136, 45, 149, Blue);
  FillRect(5, 186, 45, 199, LightMagenta);
  FillV5Bit(8, LightMagenta);
  FillRect(5, 396, 34, 409, LightRed);
  FillV5Bit(4, LightRed);
  FillRect(5, 216, 75, 229, LightGray);
  for (int bit = 5; bit <= 7; ++bit) FillV5Bit(bit, LightGray);

  // Has to follow the fills, which cover these labels. Bits 1 and 2 are left as they are.
  for (int bit = 3; bit <= 8; ++bit) DrawV5Label(bit);  // in the prompt's colour
  SetColor(White);

  DrawLines({
      {10, 140, "FEBE (Far End Block Error) - ошибка блока на дальнем конце: дальний конец"_cp866},
      {10, 155, "сообщает, что по BIP-2 нашел ошибки в принятом. Об отказе приема (AIS,"_cp866},
      {10, 170, "LOP) сообщает FERF."_cp866},
      {10, 190, "FERF (Far End Receive Failure) - индикация аварии на дальнем конце."_cp866},
      {10, 220, "L1,L2,L3 - биты, указывающие вид нагрузки. Их значения:"_cp866},
      {50, 250, "0 0 0 - VC не загружен"_cp866},
      {50, 270, "0 0 1 - VC загружен, но не определено какой нагрузкой "_cp866},
      {50, 290, "0 1 0 - VC загружен данными 2.048 Мбит/с, не синхронными с синхро-"_cp866},
      {50, 310, "        сигналом сети SDH "_cp866},
      {50, 330, "0 1 1 - VC загружен нагрузкой,синхронной с синхросигналом сети SDH "_cp866},
      {50, 350, "1 0 0 - VC загружен нагрузкой организованной в структуру цикла 30+2 "_cp866},
      {50, 370, "        канала по 64 кбит/с. "_cp866},
      {10, 400, "RFI (Remote Failure Indication) - бит индикации отказа на дальнем конце."_cp866},
  });
}

// The figure has 16 x 9 = 144 places: the 140 bytes of VC12, 35 in each frame, and one V byte in
// each frame.
void ShowVc12Summary() {
  ClearBelowRouteHeader();
  SetColor(White);
  DrawLines({
      {10, 80, "Виртуальный контейнер VC12 представляет собой матрицу полезной нагрузки"_cp866},
      {10, 100, "из 140 байтов, размещенных в 4 циклах по 125 мкс. Эти циклы образуют"_cp866},
      {10, 120, "сверхцикл длительностью 500 мкс."_cp866},
      {10, 140,
       "Каждый цикл представляет собой матрицу из 4 столбцов и 9 строк (36 байтов):"_cp866},
      {10, 160, "35 байтов VC12 (байт POH и 34 байта C12) и один байт V указателя TU12."_cp866},
  });

  // One colour for each frame: 80 pixels for its four columns, 135 for its nine rows. The fills go
  // before DrawNumberedMultiframe, so they cannot cover what it draws.
  FillRect(20, 255, 100, 390, Red);
  FillRect(100, 255, 180, 390, Blue);
  FillRect(180, 255, 260, 390, LightRed);
  FillRect(260, 255, 340, 390, LightMagenta);
  DrawNumberedMultiframe();
}

}  // namespace muxlab
