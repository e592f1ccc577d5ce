// Section 5: TUG-2 byte interleaving.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <cstdint>
#include <string_view>

#include "cell_cursor.h"
#include "pages.h"
#include "route_header.h"
#include "shell.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The three TU-12 frames: 4 columns x 9 rows of 20 x 10 cells, filled in colour k.
constexpr int kTu12Count = 3;
constexpr int kTu12Left[kTu12Count + 1] = {0, 150, 270, 390};
constexpr int kTu12Top = 130;
constexpr int kTu12Columns = 4;
constexpr int kRows = 9;
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 10;

// The TUG-2 frame that the animation builds: 12 columns x 9 rows.
constexpr int kTug2Left = 200;
constexpr int kTug2Top = 340;
constexpr int kRightLaneX = 460;  // where the cells of rows 2..9 go down

constexpr int kRouteTu12 = 6;
constexpr int kRouteTug2 = 5;

int SourceX(int k, int column) { return kTu12Left[k] + kCellWidth * (column - 1); }
int Tug2Column(int k, int column) { return 3 * (column - 1) + k; }
int Tug2X(int k, int column) { return kTug2Left + kCellWidth * (Tug2Column(k, column) - 1); }

std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

// Lifts byte (column, row y) of TU-12 k: sets the cursor for it.
void TakeByte(int k, int column, int y) {
  cell_cursor.x = Short(SourceX(k, column));
  cell_cursor.y = Short(y);
  cell_cursor.row_y = Short(y);
  cell_cursor.colour = static_cast<Colour>(k);  // TU-12 k is drawn in colour k
  cell_cursor.last_column = column == kTu12Columns;
  cell_cursor.target_x = Short(Tug2X(k, column));
}

// x where a byte leaves its frame to the left, by [column][k]: row 1, other rows.
constexpr int kFirstRowExit[kTu12Columns + 1][kTu12Count + 1] = {
    {}, {0, 120, 240, 360}, {0, 105, 240, 360}, {0, 120, 240, 365}, {0, 120, 240, 360}};
constexpr int kRowExit[kTu12Columns + 1][kTu12Count + 1] = {
    {}, {0, 120, 240, 360}, {0, 120, 240, 360}, {0, 120, 240, 365}, {0, 120, 240, 360}};

// Row 1: the V1 bytes, then the other nine, each down its own lane.
void MoveFirstRow() {
  const int y = kTu12Top;
  cell_cursor.row_base = Short(kTu12Top);
  for (int k = 1; k <= kTu12Count; ++k) {
    TakeByte(k, 1, y);
    cell_cursor.left_stop = Short(kFirstRowExit[1][k]);
    CellDropLabelled();
    if (k == 1) {
      CellMoveRightLabelled();
    } else {
      CellMoveLeft();
    }
  }
  cell_cursor.labelled = false;

  for (int column = 2; column <= kTu12Columns; ++column) {
    for (int k = 1; k <= kTu12Count; ++k) {
      TakeByte(k, column, y);
      cell_cursor.left_stop = Short(kFirstRowExit[column][k]);
      cell_cursor.down_stop = Short(kTug2Top);
      CellExitLeft();
      CellDropToCorridor();
      if (cell_cursor.target_x < cell_cursor.x) {
        CellMoveLeft();
      } else {
        CellMoveRight();
      }
      CellDropToStop();
    }
  }
}

// Rows 2..9: out, down to the corridor, right to the lane, down, left into the row.
void MoveRow(int row) {
  const int y = kTu12Top + kCellHeight * (row - 1);
  const int tug2_y = kTug2Top + kCellHeight * (row - 1);
  for (int column = 1; column <= kTu12Columns; ++column) {
    for (int k = 1; k <= kTu12Count; ++k) {
      TakeByte(k, column, y);
      cell_cursor.left_stop = Short(kRowExit[column][k]);
      cell_cursor.down_stop = Short(tug2_y);
      if (row == kRows) {
        CellExitLeftTall();  // takes the frame's bottom line along
      } else {
        CellExitLeft();
      }
      CellDropToCorridor();
      cell_cursor.target_x = Short(kRightLaneX);
      CellMoveRight();
      CellDropToStop();
      cell_cursor.target_x = Short(Tug2X(k, column));
      CellSlideIntoRow();
      SetColor(White);  // every cell after the first slide is outlined in White
      if (row == 4) {
        const char number[2] = {static_cast<char>('0' + column), '\0'};
        OutTextXY(cell_cursor.target_x + 7, 372, number);
      }
    }
  }
}

constexpr std::string_view kStructureCaption = "Структура TUG 2"_cp866;

}  // namespace

void ShowTug2Title() { DrawRouteHeader(kTug2Header); }

void ShowTug2Intro() {
  static constexpr TextLine kLines[] = {
      {20, 100, "Группа транспортных блоков TUG 2 - это структура, которая образуется"_cp866},
      {10, 120, "путем побайтного объединения трех различных транспортных блоков TU 12"_cp866},
      {10, 140, "в одну группу."_cp866},
      {20, 160, "Потоки мультиплексируются байт за байтом: за байтом первого TU 12"_cp866},
      {10, 180, "следует байт второго, затем байт третьего, и так далее."_cp866},
      {20, 200, "Образованная в результате мультиплексирования структура TUG 2 содержит"_cp866},
      {10, 220, "432 байта, распределенных по мультикадру длительностью 500 мкс:"_cp866},
      {10, 260, "                                144 - число байтов каждого TU 12,"_cp866},
      {10, 280, "                                  3 - число объединяемых TU 12,"_cp866},
      {10, 300, "                                432 - число байтов TUG 2."_cp866},
      {20, 320, "Чтобы понять принцип мультиплексирования, рассмотрим далее, как"_cp866},
      {10, 340, "формируется кадр TUG 2 длительностью 125 мкс."_cp866},
  };
  static constexpr std::string_view kFormula = "144 x 3 = 432"_cp866;

  ClearRect(0, 75, 639, 479);
  MoveRouteHighlight(kRouteTu12, kRouteTug2);
  SetColor(White);
  DrawLines(kLines);
  OutTextXY((GetMaxX() + 1 - TextWidth(kFormula)) / 2, 240, kFormula);
}

void ShowTu12Frames() {
  ClearRect(0, 75, 639, 480);
  SetColor(White);
  OutTextXY(10, 80,
            "Кадр TUG 2 формируется из одноименных кадров трех различных блоков TU 12. "_cp866);

  const int bottom = kTu12Top + kCellHeight * kRows;
  for (int k = 1; k <= kTu12Count; ++k) {
    FillRect(kTu12Left[k], kTu12Top, kTu12Left[k] + kCellWidth * kTu12Columns, bottom, k);
  }
  const int right = kTu12Left[kTu12Count] + kCellWidth * kTu12Columns;
  for (int y = kTu12Top; y <= bottom; y += kCellHeight) Line(kTu12Left[1], y, right, y);
  for (int x = kTu12Left[1]; x <= right; x += kCellWidth) Line(x, kTu12Top, x, bottom);
  ClearRect(231, kTu12Top, 269, bottom);
  ClearRect(351, kTu12Top, 389, bottom);

  OutTextXY(160, 110, "TU 12  ");
  OutTextXY(282, 110, "TU 12 ");
  OutTextXY(400, 110, "TU 12");
  SetColor(LightCyan);
  OutTextXY(210, 110, "1 ");
  OutTextXY(332, 110, "2 ");
  OutTextXY(450, 110, "3 ");
  SetColor(White);
  for (int k = 1; k <= kTu12Count; ++k) OutTextXY(kTu12Left[k] + 3, kTu12Top + 2, "V1");
}

void ShowTu12ColumnNumbers() {
  ClearRect(0, 70, 639, 100);
  SetColor(White);
  OutTextXY(10, 80,
            "Пронумеруем столбцы каждого TU 12 и пронаблюдаем процесс мультиплексирования"_cp866);
  for (int k = 1; k <= kTu12Count; ++k) {
    for (int column = 1; column <= kTu12Columns; ++column) {
      const char number[2] = {static_cast<char>('0' + column), '\0'};
      OutTextXY(SourceX(k, column) + 7, 182, number);
    }
  }
}

// Runs 13 174 steps, 197.61 s of waits; reads no keys. The outlines of row 1 come in
// LightGreen, the prompt's colour.
void ShowTug2Interleaving() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(ContinuePromptWordStart(160), 460, 639, 480);  // the prompt shrinks to its first words
  MoveFirstRow();
  for (int row = 2; row <= kRows; ++row) MoveRow(row);
  ClearRect(0, 105, 639, 120);  // the frame captions
  OutTextXY(260, 300, kStructureCaption);
}

void ShowTug2Frame() {
  constexpr int kLeft = 200, kRight = 404, kTop = 330, kBottom = 420, kColumnWidth = 17;
  ClearBelowRouteHeader();
  SetColor(White);
  OutTextXY(10, 100,
            "Кадр TUG 2 - это матрица из 108 байтов, 9 строк и 12 столбцов (9 x 12 = 108)."_cp866);
  OutTextXY(10, 130,
            "Мультикадр TUG 2 длительностью 500 мкс состоит из четырех кадров и содержит"_cp866);
  OutTextXY(10, 160, "432 байта (144 x 3 или 108 x 4)."_cp866);

  FillRect(kLeft, kTop, kRight, kBottom, Red);
  for (int x = kLeft; x <= kRight; x += kColumnWidth) Line(x, kTop, x, kBottom);
  for (int y = kTop; y <= kBottom; y += 10) Line(kLeft, y, kRight, y);
  for (int i = 0; i < 3; ++i) OutTextXY(kLeft + 2 + kColumnWidth * i, kTop + 2, "V1");
  OutTextXY(250, 230, kStructureCaption);

  // Width across the top, duration across the bottom, rows down the right side.
  DrawDimensionWithExtensions(kLeft, 320, kRight, 320, 310, 330, kStandardHead);
  OutTextXY(265, 300, "12 столбцов"_cp866);

  DrawDimensionWithExtensions(kLeft, 430, kRight, 430, 420, 440, kStandardHead);
  OutTextXY(280, 440, "125 мкс"_cp866);

  DrawDimensionWithExtensions(415, kTop, 415, kBottom, kRight, 425, kStandardHead);
  SetTextStyle(DefaultFont, VertDir, 0);
  OutTextXY(430, 350, "9 строк"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

}  // namespace muxlab
