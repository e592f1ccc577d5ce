// Section 2: container C-12.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string>

#include "figures/multiframe.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Interiors of the cells of bytes 0, 35, 70 and 105 (row 1, columns 2, 6, 10, 14).
void FillOverheadCells(Colour colour) {
  // A frame is four columns wide, so its overhead cell is in column 4 * frame + 2. The fill stays
  // one pixel inside the cell on all sides, which keeps the grid lines.
  for (int frame = 0; frame < 4; ++frame) {
    const int left = MatrixColumnLeft(4 * frame + 2);
    FillRect(left + 1, 256, left + kCellWidth - 1, 269, colour);
  }
}

// The C-12 multiframe in red with its grid.
void DrawRedMultiframe() {
  // The fill goes first, as it would cover the grid.
  FillRect(22, 256, 339, 389, Red);
  DrawMultiframeGrid();
}

}  // namespace

void ShowC12Title() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(130, 150, "Рассмотрим ввод в сеть SDH "_cp866);
  OutTextXY(175, 180, "асинхронных потоков  "_cp866);
  OutTextXY(160, 215, "со скоростью 2 Мбит/с "_cp866);
  OutTextXY(220, 460, "Нажмите Enter"_cp866);
}

// Sets neither colour nor text size: DrawRouteHeader hands back the drawing state it found, so
// these lines come out in whatever was current on entry.
void ShowC12Intro() {
  DrawRouteHeader(kC12Header);
  DrawLines({
      {20, 170, "Контейнер - это структура элементарного временного цикла, образованная"_cp866},
      {10, 195, "информационными битами и битами управления аппаратуры асинхронной сети"_cp866},
      {10, 220, "различных скоростей."_cp866},
      {20, 245, "Контейнер C12 переносит последовательно, один за другим, информационные"_cp866},
      {10, 270, "биты, которые поступают от аппаратуры асинхронной иерархии со скоростью"_cp866},
      {10, 295, "2.048 Мбит/с."_cp866},
  });
}

// Builds on the header left by ShowC12Intro. Clearing may start at y = 60 because kC12Header has
// no multiplier labels and its boxes end at y = 56.
void ShowC12Multiframe() {
  ClearRect(0, 60, 639, 479);
  SetColor(White);
  DrawLines({
      {10, 90, "Контейнер представляет собой матрицу (матрицу полезной нагрузки) из 136"_cp866},
      {10, 110, "байтов (4 x 34), образующих сверхцикл длительностью 500 мкс."_cp866},
  });
  DrawRedMultiframe();
  DrawMultiframeOuterDimension();
  OutTextXY(160, 435, "500 мкс"_cp866);
  DrawLines({
      {10, 130, "4 байта структуры с номерами 0, 35, 70 и 105 зарезервированы для"_cp866},
      {10, 150, "трактового заголовка (POH) виртуального контейнера VC12 и в контейнере"_cp866},
      {10, 170, "C12 не заполняются."_cp866},
  });
  // Painted over the red multiframe, and before the numbers that stand in these cells.
  FillOverheadCells(Yellow);
  SetColor(Red);
  // A frame carries 34 container bytes and one overhead byte, so the overhead numbers are 35
  // apart: frame 3 gives column 14 and number 105.
  for (int frame = 0; frame < 4; ++frame) DrawMatrixCellNumber(4 * frame + 2, 1, 35 * frame);
}

// Starts from a clear screen, since DrawRouteHeader wipes it. The overhead cells are blacked out
// after the red fill, so they look empty, as C12 does not fill them.
void ShowC12Structure() {
  DrawRouteHeader(kC12Header);
  DrawRedMultiframe();
  DrawMultiframeDimensions();
  DrawMultiframeDimensionLabels();
  FillOverheadCells(Black);
  DrawLines({
      {40, 100, "Байты контейнера организованы в 4 цикла по 125 мкс каждый."_cp866},
      {110, 140, "СТРУКТУРА КОНТЕЙНЕРА   "_cp866},
      {160, 170, "СТОЛБЦЫ"_cp866},
  });
}

// Adds byte numbers to the figure of ShowC12Structure, which must still be on the screen. The
// cleared band starts right below the route boxes (y = 56) and stops above the headings at y =
// 140.
void ShowC12FrameMatrix() {
  ClearRect(10, 57, 639, 130);
  SetColor(White);
  OutTextXY(10, 100,
            "Каждый цикл - матрица 4 x 9 = 36 мест: 34 байта C12, место POH и байт V."_cp866);
  // Row 1 of a frame starts with the V byte and the POH byte, so container bytes 1 and 2 are in
  // columns 3 and 4.
  DrawMatrixCellNumber(3, 1, 1);
  DrawMatrixCellNumber(4, 1, 2);
  // Numbers the rest of the first frame row by row. Byte 3 has index 4, which gives column 1 of
  // row 2; byte 34 has index 35, which gives column 4 of row 9.
  for (int number = 3; number <= 34; ++number) {
    const int index = number + 1;  // the frame's cells from row 1, column 1
    DrawMatrixCellNumber(index % 4 + 1, index / 4 + 1, number);
  }
  // The other frames show just their first and last container byte. Each frame adds 4 to the
  // column and 35 to the number: 1 and 34 become 36 and 69, then 71 and 104, then 106 and 139.
  DrawMatrixCellNumber(7, 1, 36);
  DrawMatrixCellNumber(8, 9, 69);
  DrawMatrixCellNumber(11, 1, 71);
  DrawMatrixCellNumber(12, 9, 104);
  DrawMatrixCellNumber(15, 1, 106);
  DrawMatrixCellNumber(16, 9, 139);
}

// Recolours the serial layout at the left without drawing it, so the layout must already be there;
// the legend takes the area from x = 370.
void ShowC12BitPlacement() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(370, 90, 639, 479);
  OutTextXY(370, 100, "РАЗМЕЩЕНИЕ БИТ В КОНТЕЙНЕРЕ"_cp866);  // in the prompt's colour
  PaintC12BitTypes();

  // Colour samples for the legend, painted before the text because the symbols are written on top
  // of them. Their widths follow the symbols at 8 pixels a character, e.g. 365..410 for the five
  // characters of C1,C2.
  FillRect(365, 136, 380, 150, Red);
  FillRect(365, 166, 380, 180, LightGray);
  FillRect(365, 196, 380, 210, LightBlue);
  FillRect(365, 246, 380, 260, Yellow);
  FillRect(365, 316, 380, 330, LightMagenta);
  FillRect(365, 346, 410, 360, LightRed);
  FillRect(365, 396, 387, 410, LightCyan);
  FillRect(393, 395, 424, 410, LightGreen);

  SetColor(White);
  DrawLines({
      {370, 140, "R - балластный бит,"_cp866},
      {370, 170, "G - байты, образованные R битами "_cp866},
      {370, 200, "I - информационные биты сигнала "_cp866},
      {370, 220, "    2.048 Мбит/с"_cp866},
  });
  // The symbol is written in black on its bright sample and the explanation in white. The spaces
  // that open the white line keep it clear of the symbol; the O entry below gets the same effect
  // by starting 8 pixels further right.
  SetColor(Black);
  OutTextXY(370, 250, "W");
  SetColor(White);
  DrawLines({
      {370, 250, "  - байты, образованные из битов  "_cp866},
      {370, 270, "    информационных сигналов"_cp866},
      {370, 290, "    2.048 Мбит/с (W=IIIIIIII)"_cp866},
  });
  SetColor(Black);
  OutTextXY(370, 320, "O");
  SetColor(White);
  DrawLines({
      {378, 320, " - бит заголовка "_cp866},
      {370, 350, "C1,C2 - биты сообщения о выравни- "_cp866},
      {370, 370, "   вании (согласовании скоростей)"_cp866},
  });
  SetColor(Black);
  OutTextXY(370, 400, "S1 (S2)");
  SetColor(White);
  DrawLines({
      {370, 400, "        -  биты отрицательного"_cp866},
      {370, 420, "    (положительного) выравнивания "_cp866},
  });
}

// A page of text alone; it removes the serial layout, so the next page has to draw it again.
void ShowC12Justification() {
  ClearRect(5, 65, 639, 479);
  SetColor(White);
  DrawLines({
      {20, 120, "Для компенсации разницы между скоростью входящего потока 2.048 Мбит/с"_cp866},
      {10, 140, "и скоростью сигнала контейнера C12 необходимо выравнивание скоростей"_cp866},
      {10, 160, "(согласование скоростей), которое называют"_cp866},
      {10, 180, "СТАФФИНГОМ. "_cp866},
      {20, 200, "Биты C1 и C2 матрицы контейнера C12 несут сообщение о том, происходит"_cp866},
      {10, 220, "ли выравнивание скоростей и какого оно вида: положительное или"_cp866},
      {10, 240, "отрицательное."_cp866},
      {20, 260, "При отрицательном выравнивании скорость сигнала C12 меньше скорости"_cp866},
      {10, 280, "входящего потока. Поэтому лишний информационный бит (бит следующего"_cp866},
      {10, 300, "цикла C12) записывается в буферную память, изымается из потока и"_cp866},
      {10, 320, "передается в бите S1."_cp866},
      {10, 340, "При положительном выравнивании скорость сигнала C12 больше скорости"_cp866},
      {10, 360, "входящего потока, и тогда в бите S2 передается балластный бит"_cp866},
      {10, 380, "(бит стаффинга)."_cp866},
  });
}

// The layout is drawn first, then its bits are coloured, and then the area from x = 311 is cleared
// for the text.
void ShowC12JustificationBits() {
  ClearRect(6, 65, 639, 479);
  ShowC12SerialLayout();
  PaintC12BitTypes();
  ClearRect(311, 100, 639, 460);
  SetColor(White);
  DrawLines({
      {330, 100, "Биты C1 и C2 показывают, требуется"_cp866},
      {330, 120, "ли выравнивание скоростей. Их"_cp866},
      {330, 140, "значения таковы:"_cp866},
      {330, 160, "C1=1 C2=1  положительное согласование"_cp866},
      {330, 180, "C1=0 C2=0  отрицательное согласование "_cp866},
      {330, 200, "C1=1 C2=0  согласование скоростей не "_cp866},
      {330, 220, "           требуется"_cp866},
      {330, 240, "Биты C1 и C2 повторяются в"_cp866},
      {330, 260, "сверхцикле три раза, чтобы снизить"_cp866},
      {330, 280, "вероятность ошибки."_cp866},
      {330, 310, "При отрицательном выравнивании"_cp866},
      {330, 330, "лишний бит передается в бите S1."_cp866},
  });
}

// Clears nothing: it continues the text of ShowC12JustificationBits, whose last line is at y =
// 330.
void ShowC12PositiveJustification() {
  Delay(200);
  SetColor(White);
  DrawLines({
      {330, 360, "При положительном выравнивании"_cp866},
      {330, 380, "в бите S2 передается балластный"_cp866},
      {330, 400, "бит (бит стаффинга)."_cp866},
      {330, 430, "Все сказанное относится к"_cp866},
      {330, 445, "асинхронной загрузке контейнера."_cp866},
  });
}

// Replaces the text at the right and keeps the coloured layout at the left, which
// ShowC12BitSynchronous goes on to repaint.
void ShowC12MappingModes() {
  ClearRect(311, 100, 639, 460);
  SetColor(White);
  DrawLines({
      {330, 100, "Кроме асинхронной загрузки,"_cp866},
      {330, 120, "существуют еще два способа"_cp866},
      {330, 140, "загрузки контейнера C12:"_cp866},
      {330, 160, "  - побитная синхронизация; "_cp866},
      {330, 180, "  - побайтная синхронизация; "_cp866},
  });
}

void ShowC12BitSynchronous() {
  SetColor(White);
  DrawLines({
      {330, 220, "При побитной синхронизации байт 107"_cp866},
      {330, 240, "несет информацию, а байты 36, 71"_cp866},
      {330, 260, "и 106 - балластные."_cp866},
  });
  // Rows in the serial layout are 15 pixels apart. Byte 35 is at y = 191, so byte 36 is at 206;
  // likewise 71 and 106 follow 70 and 105. They take the light gray of the G bytes, and the row
  // below 106, byte 107, takes the yellow of the information bytes.
  FillRect(71, 206, 309, 219, LightGray);
  FillRect(71, 296, 309, 309, LightGray);
  FillRect(71, 385, 309, 399, LightGray);
  SetColor(White);
  OutTextXY(180, 211, "G");
  OutTextXY(180, 301, "G");
  OutTextXY(180, 391, "G");
  FillRect(71, 401, 309, 415, Yellow);
}

// The second clear starts at y = 210 so that the list of ShowC12MappingModes above it stays.
void ShowC12ByteSynchronous() {
  ClearRect(0, 70, 311, 460);
  ClearRect(311, 210, 639, 460);
  SetColor(White);
  DrawLines({
      {330, 220, "При побайтной синхронизации цикл"_cp866},
      {330, 240, "нагрузки и цикл контейнера строго"_cp866},
      {330, 260, "синфазны. Так как все циклы"_cp866},
      {330, 280, "сверхцикла имеют одинаковую"_cp866},
      {330, 300, "структуру, на рисунке показан"_cp866},
      {330, 320, "только один цикл. Здесь:"_cp866},
  });

  // One frame, not to scale: bytes 1, 2, 18 and 34 get 15 pixels each, while the 15 channel bytes
  // on either side of byte 18 share a block of 40. The first fill covers bits 3..8 of byte 1
  // together with the same part of byte 2.
  FillRect(130, 205, 310, 235, Brown);
  FillRect(70, 220, 130, 235, Brown);
  FillRect(70, 330, 310, 345, Brown);
  FillRect(70, 205, 130, 220, Cyan);
  FillRect(70, 235, 310, 275, Yellow);
  FillRect(70, 290, 310, 330, Yellow);
  FillRect(70, 275, 310, 290, Magenta);

  SetColor(White);
  // Six letters, one for each 30-pixel bit cell from x = 130; with P1 and P2 they make up the
  // eight bits of byte 1.
  for (int x = 142; x <= 292; x += 30) OutTextXY(x, 211, "R");
  DrawLines({{185, 226, "R"}, {185, 281, "M"}, {185, 336, "R"}, {79, 211, "P1"}, {109, 211, "P2"}});
  SetColor(Black);
  DrawLines({{162, 255, "Ch 1-15"}, {160, 310, "Ch 16-30"}});
  SetColor(White);
  DrawLines({{32, 196, "0 "}, {32, 211, "1 "}, {32, 226, "2 "}, {29, 281, "18"}, {29, 336, "34"}});

  FillRect(325, 336, 381, 349, Cyan);
  FillRect(325, 356, 340, 369, Brown);
  FillRect(325, 376, 340, 389, Magenta);
  FillRect(325, 396, 349, 409, Yellow);
  SetColor(White);
  DrawLines({
      {330, 340, "P1, P2 - биты цикловой синхронизации; "_cp866},
      {330, 360, "R - биты постоянного стаффинга; "_cp866},
      {330, 380, "M - байт сверхцикловой синхронизации; "_cp866},
      {330, 400, "Ch - каналы; "_cp866},
  });
  // Written over the white Ch of the line above, at the same position, to make it readable on
  // yellow.
  SetColor(Black);
  OutTextXY(330, 400, "Ch");

  SetColor(White);
  // The narrow column holds the byte numbers and the wide one the contents; both use the same y
  // values so that their rows line up. The outlines come last because the fills reach the edges.
  for (const int x1 : {20, 70}) {
    const int x2 = x1 == 20 ? 50 : 310;
    Rectangle(x1, 190, x2, 345);
    Rectangle(x1, 205, x2, 220);
    Rectangle(x1, 235, x2, 275);
    Rectangle(x1, 290, x2, 330);
  }
  // Nine lines, which bound the eight bit cells of byte 1.
  for (int x = 70; x <= 310; x += 30) Line(x, 205, x, 220);
}

}  // namespace muxlab
