// P1-P4: STM-1 frame and section overhead.
#include <labscreen/graph.h>

#include <string_view>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Upper part of figure 1: the frame unrolled into one line of bytes.
void DrawUnrolledFrame() {
  SetColor(White);
  // A full row takes 108 px: five boxes, a gap, then two boxes, each 10 px wide at a pitch of 12.
  // Rows 1 to 4 start at 0, 108, 216 and 324. The boxes at 432 and 516 are the first of row 5 and
  // the last of row 8, and row 9 starts at 528.
  static constexpr int kBoxes[] = {0,   12,  24,  36,  48,  84,  96,  108, 120, 132, 144, 156, 192,
                                   204, 216, 228, 240, 252, 264, 300, 312, 324, 336, 348, 360, 372,
                                   408, 420, 432, 516, 528, 540, 552, 564, 576, 612, 624};
  for (const int x : kBoxes) Rectangle(x, 215, x + 10, 230);

  // Each gap runs from the right edge of a row's fifth box to the left edge of its sixth, as 58 =
  // 48 + 10 and 84 in row 1. The dotted lines stand for the bytes left out.
  static constexpr int kDotted[][2] = {{58, 84}, {166, 192}, {274, 300}, {382, 408}, {586, 612}};
  SetLineStyle(DottedLn, 0, NormWidth);
  for (const auto& gap : kDotted) {
    Line(gap[0], 215, gap[1], 215);
    Line(gap[0], 230, gap[1], 230);
  }
  // The long dashed stretch between the boxes at 432 and 516 stands for the rest of rows 5 to 8.
  // The third line continues the row dimension line at y = 250 across the same rows.
  SetLineStyle(DashedLn, 0, 2);
  Line(442, 215, 516, 215);
  Line(442, 230, 516, 230);
  Line(430, 250, 526, 250);
  // The line style is shared state, so it must go back to solid before the ticks, arrows and
  // leaders below, and before DrawFrameMatrix draws its grid.
  SetLineStyle(SolidLn, 0, NormWidth);

  // Ticks on the right edge of the last box of rows 1 to 4 and of row 8. They run 5 px past the
  // dimension line at y = 250, whose spans end on the same x values.
  for (const int x : {106, 214, 322, 430, 526}) Line(x, 215, x, 255);
  // The two ends of the frame reach further down, to 270, because they also bound the whole-frame
  // dimension line at y = 265.
  Line(0, 215, 0, 270);
  Line(634, 215, 634, 270);

  // Row dimension line, one span per row (rows 5 to 8 dashed).
  static constexpr int kRowSpans[][2] = {{0, 106}, {106, 214}, {214, 322}, {322, 430}, {526, 634}};
  for (const auto& span : kRowSpans) DrawDimensionLine(span[0], 250, span[1], 250, kFrameHead);

  SetColor(LightGreen);
  OutTextXY(35, 240, "(1)");
  OutTextXY(141, 240, "(2)");
  OutTextXY(249, 240, "(3)");
  OutTextXY(357, 240, "(4) ");
  OutTextXY(561, 240, "(9)");

  SetColor(White);
  // The line is left open from 275 to 395 for its label: 14 characters of 8 px starting at 280 end
  // at 392.
  Line(0, 265, 275, 265);
  Line(395, 265, 634, 265);
  DrawArrowHead(0, 265, ArrowDir::kLeft, kFrameHead);
  DrawArrowHead(634, 265, ArrowDir::kRight, kFrameHead);
  OutTextXY(280, 263, "STM-1 (125мкс)"_cp866);

  // The labels name the first byte and the last byte of rows 1 to 4 and row 9, which are multiples
  // of 270: 4 * 270 = 1080 and 9 * 270 = 2430.
  static constexpr TextLine kLabels[] = {
      {0, 200, "байт1"_cp866},     {92, 200, "байт270"_cp866},   {200, 200, "байт540"_cp866},
      {308, 200, "байт810"_cp866}, {415, 200, "байт1080"_cp866}, {570, 200, "байт2430"_cp866}};
  DrawLines(kLabels);
  // Each leader ends on the top edge of its box, at the middle: the box at 96 is 10 px wide, so
  // its leader ends at 101.
  static constexpr int kLeaders[][4] = {{0, 206, 5, 215},     {92, 206, 101, 215},
                                        {200, 206, 209, 215}, {308, 206, 317, 215},
                                        {416, 206, 425, 215}, {620, 206, 629, 215}};
  for (const auto& l : kLeaders) Line(l[0], l[1], l[2], l[3]);
}

// Lower part of figure 1: the frame as a matrix of 9 rows.
void DrawFrameMatrix() {
  SetColor(White);
  // Ten horizontal lines bound the nine rows of 15 px. The 28 vertical lines make 27 cells of 10
  // px, so the 270 columns of the frame are drawn ten to a cell, one pixel per byte.
  for (int y = 320; y <= 455; y += 15) Line(50, y, 320, y);
  for (int x = 50; x <= 320; x += 10) Line(x, 320, x, 455);

  static constexpr std::string_view kRows[9] = {"(1)", "(2)", "(3)", "(4)", "(5)",
                                                "(6)", "(7)", "(8)", "(9)"};
  SetColor(LightGreen);
  // Row labels start 5 px below the top line of their row, from 325 for the first to 445 for the
  // ninth.
  for (int r = 0; r < 9; ++r) OutTextXY(20, 325 + 15 * r, kRows[r]);

  SetColor(White);
  OutTextXY(45, 300, "байт1"_cp866);
  // The leaders point at the middle of the first and last cells of the top row, x = 55 and x =
  // 315. The one for byte 2430 starts at the right edge of the bottom row.
  Line(45, 305, 55, 320);
  OutTextXY(305, 300, "байт270"_cp866);
  Line(305, 305, 315, 320);
  OutTextXY(335, 440, "байт2430"_cp866);
  Line(320, 447, 333, 445);

  SetColor(LightGreen);
  OutTextXY(380, 320, "Последовательность передачи: от "_cp866);
  OutTextXY(380, 340, "верхнего  левого угла к нижнему"_cp866);
  OutTextXY(380, 360, "правому."_cp866);
  SetColor(White);
  OutTextXY(380, 400, "рисунок 1. Двумерное изображение"_cp866);
  OutTextXY(470, 415, "кадра STM-1"_cp866);
}

// Figure 3: the section overhead bytes; highlight says which cells are green.
enum class SohHighlight { kB1, kB2 };

// SohRowTop, SohColumnLeft and the grid loops use these sizes, but the fills and frame limits in
// DrawSohMatrix are written as numbers: 235 = 10 + 9 * 25, 65 = 20 + 3 * 15 and 155 = 80 + 5 * 15.
// A change here must be carried over to them.
constexpr int kSohLeft = 10, kCellWidth = 25, kCellHeight = 15;

// The two blocks of rows are separated by the 15 px pointer row, so each has its own base: row 2
// starts at 35, row 5 at 80 and row 9 at 140.
int SohRowTop(int row) {  // rows 1-3 and 5-9
  return row <= 3 ? 20 + kCellHeight * (row - 1) : 80 + kCellHeight * (row - 5);
}
// Columns count from 1: column 1 starts at x = 10 and column 9 at 210.
int SohColumnLeft(int col) { return kSohLeft + kCellWidth * (col - 1); }

struct SohCell {
  int row, col;
  std::string_view label;  // "" for a crossed cell
};

// Nine cells for each row except row 4, which holds the pointer and is labelled separately. Each
// cell carries its own position, so the order of the entries does not affect the picture.
constexpr SohCell kSohCells[] = {
    {1, 1, "A1"},  {1, 2, "A1"}, {1, 3, "A1"}, {1, 4, "A2"},  {1, 5, "A2"}, {1, 6, "A2"},
    {1, 7, "J0"},  {1, 8, ""},   {1, 9, ""},   {2, 1, "B1"},  {2, 2, "M"},  {2, 3, "M"},
    {2, 4, "E1"},  {2, 5, "M"},  {2, 6, "*"},  {2, 7, "F1"},  {2, 8, ""},   {2, 9, ""},
    {3, 1, "D1"},  {3, 2, "M"},  {3, 3, "M"},  {3, 4, "D2"},  {3, 5, "M"},  {3, 6, "*"},
    {3, 7, "D3"},  {3, 8, "*"},  {3, 9, "*"},  {5, 1, "B2"},  {5, 2, "B2"}, {5, 3, "B2"},
    {5, 4, "K1"},  {5, 5, "*"},  {5, 6, "*"},  {5, 7, "K2"},  {5, 8, "*"},  {5, 9, "*"},
    {6, 1, "D4"},  {6, 2, "*"},  {6, 3, "*"},  {6, 4, "D5"},  {6, 5, "*"},  {6, 6, "*"},
    {6, 7, "D6"},  {6, 8, "*"},  {6, 9, "*"},  {7, 1, "D7"},  {7, 2, "*"},  {7, 3, "*"},
    {7, 4, "D8"},  {7, 5, "*"},  {7, 6, "*"},  {7, 7, "D9"},  {7, 8, "*"},  {7, 9, "*"},
    {8, 1, "D10"}, {8, 2, "*"},  {8, 3, "*"},  {8, 4, "D11"}, {8, 5, "*"},  {8, 6, "*"},
    {8, 7, "D12"}, {8, 8, "*"},  {8, 9, "*"},  {9, 1, "S1"},  {9, 2, "Z1"}, {9, 3, "Z1"},
    {9, 4, "Z2"},  {9, 5, "Z2"}, {9, 6, "M1"}, {9, 7, "E2"},  {9, 8, ""},   {9, 9, ""},
};

// Paints in layers: background, highlighted cells, grid, then labels. Moving a fill after the grid
// or the labels would hide them.
void DrawSohMatrix(SohHighlight highlight) {
  FillRect(10, 20, 235, 65, LightMagenta);
  FillRect(10, 80, 235, 155, LightMagenta);

  if (highlight == SohHighlight::kB1) {
    // Row 2, column 1, the single B1 cell. The other branch covers row 5, columns 1 to 3, the
    // three B2 cells.
    FillRect(10, 35, 35, 50, Green);
  } else {
    FillRect(10, 80, 85, 95, Green);
  }

  SetColor(White);
  for (int y = 20; y <= 65; y += kCellHeight) Line(10, y, 235, y);
  for (int x = 10; x <= 235; x += kCellWidth) Line(x, 20, x, 65);
  for (int y = 80; y <= 155; y += kCellHeight) Line(10, y, 235, y);
  for (int x = 10; x <= 235; x += kCellWidth) Line(x, 80, x, 155);
  Rectangle(235, 20, 500, 155);
  // Closes the left side of the pointer row, which lies between the two grids and has no cells of
  // its own. Its right side is the edge of the payload rectangle.
  Line(10, 65, 10, 80);

  SetColor(Black);
  for (const SohCell& cell : kSohCells) {
    const int x = SohColumnLeft(cell.col), y = SohRowTop(cell.row);
    if (cell.label.empty()) {
      // The cross stays one pixel inside the cell so that it does not draw over the White grid
      // lines.
      Line(x + 1, y + 1, x + kCellWidth - 1, y + kCellHeight - 1);
      Line(x + kCellWidth - 1, y + 1, x + 1, y + kCellHeight - 1);
    } else {
      // Centres the label in the 25 px cell for characters 8 px wide: one character leaves 17 px,
      // so it starts at 9, and two leave 9 px, so they start at 5. Longer labels such as D10
      // nearly fill the cell and start at 2.
      const int dx = cell.label.size() == 1 ? 9 : cell.label.size() == 2 ? 5 : 2;
      OutTextXY(x + dx, y + 5, cell.label);
    }
  }

  SetColor(White);
  OutTextXY(90, 70, "PTR");
  OutTextXY(300, 65, "ПОЛЕЗНАЯ НАГРУЗКА"_cp866);
  OutTextXY(320, 75, "(PAYLOAD)");
  OutTextXY(0, 175, "рисунок 3.Структура транспортного модуля STM-1."_cp866);
}

// One line of the legend of P3 and P4: the byte name (empty for the
// national-use cross) and its description; kind says how it is drawn.
enum class Entry { kNamed, kChecksum, kContinuation, kChecksumContinuation, kCross };

// name is drawn only for kNamed and kChecksum; the continuation kinds and kCross leave it empty.
// text is drawn for every kind and starts with blanks, since it shares x = 0 with the name.
struct LegendLine {
  int y;
  Entry kind;
  std::string_view name, text;
};

void DrawSohLegend(std::string_view overhead, const LegendLine* lines, int count) {
  SetColor(White);
  // The run of blanks after the first letter is the place for overhead, drawn next in double size.
  // Four characters of 16 px from x = 40 end at 104, before the text resumes, so a longer name
  // would run into it.
  OutTextXY(20, 195, "В           расположены следующие байты заголовка:"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightMagenta);
  OutTextXY(40, 190, overhead);
  // Back to single size for the legend lines. DrawSohMatrix sets no text size of its own either.
  SetTextStyle(DefaultFont, HorizDir, 1);

  for (int i = 0; i < count; ++i) {
    const LegendLine& line = lines[i];
    // Checksum lines and their continuations are green, like the cells that DrawSohMatrix
    // highlights, which ties the description to the figure.
    const bool checksum =
        line.kind == Entry::kChecksum || line.kind == Entry::kChecksumContinuation;
    if (line.kind == Entry::kNamed || line.kind == Entry::kChecksum) {
      SetColor(LightMagenta);
      OutTextXY(0, line.y, line.name);
    } else if (line.kind == Entry::kCross) {
      SetColor(LightMagenta);
      // The cross has a fixed position, so the kCross line must stand at y = 435, as it does in
      // both tables.
      Line(0, 433, 15, 443);
      Line(0, 443, 15, 433);
    }
    // The colour changes only after the name has been drawn, so the name stays LightMagenta and
    // the description gets its own colour.
    SetColor(checksum ? LightGreen : White);
    OutTextXY(0, line.y, line.text);
  }
}

// Takes the number of lines from the array type, so a table can grow without a count to maintain.
// The inner call passes three arguments and therefore reaches the function above, not this
// template again.
template <int N>
void DrawSohLegend(std::string_view overhead, const LegendLine (&lines)[N]) {
  DrawSohLegend(overhead, lines, N);
}

// Lines are 20 px apart, and twelve of them fill the space from 215 to 435 below the heading. A
// description that needs a second line takes a further entry of a continuation kind.
constexpr LegendLine kRsohLegend[] = {
    {215, Entry::kNamed, "A1", "         - байты цикловой синхронизации: 11110110"_cp866},
    {235, Entry::kNamed, "A2", "         - байты цикловой синхронизации: 00101000"_cp866},
    {255, Entry::kChecksum, "B1",
     "         - байт контрольной суммы по всему предыдущему кадру STM-1"_cp866},
    {275, Entry::kNamed, "J0",
     "         - байт трассы регенерационной секции (идентификатор точки доступа)"_cp866},
    {295, Entry::kNamed, "D1,D2,D3",
     "         - каналы передачи данных 192 кбит/с (3*64 кбит/с) для"_cp866},
    {315, Entry::kContinuation, "", "           информации управления сетью"_cp866},
    {335, Entry::kNamed, "E1", "         - байт служебного канала речевой связи"_cp866},
    {355, Entry::kNamed, "F1", "         - байт канала пользователя (для нужд оператора)"_cp866},
    {375, Entry::kNamed, "M",
     "         - байты специального назначения; могут использоваться как поля,"_cp866},
    {395, Entry::kContinuation, "", "           определяемые средой передачи"_cp866},
    {415, Entry::kNamed, "*", "         - резервный байт для будущих стандартов"_cp866},
    {435, Entry::kCross, "", "         - байты для национального использования"_cp866},
};

// The B2 description spans two lines, and its second one uses kChecksumContinuation so that it
// stays green. A plain kContinuation would turn it White.
constexpr LegendLine kMsohLegend[] = {
    {215, Entry::kChecksum, "B2",
     "         - байты контрольной суммы по предыдущему кадру STM-1, кроме"_cp866},
    {235, Entry::kChecksumContinuation, "",
     "           байтов SOH, расположенных в строках 1, 2 и 3"_cp866},
    {255, Entry::kNamed, "D4...D12",
     "         - каналы передачи данных 576 кбит/с (9*64 кбит/с) для"_cp866},
    {275, Entry::kContinuation, "", "           информации управления сетью"_cp866},
    {295, Entry::kNamed, "E2", "         - байт служебного канала речевой связи"_cp866},
    {315, Entry::kNamed, "K1,K2",
     "         - каналы данных для автоматического переключения на резерв"_cp866},
    {335, Entry::kNamed, "Z1,Z2", "         - каналы данных для будущих применений"_cp866},
    {355, Entry::kNamed, "M1",
     "         - байт индикации ошибок на удаленном терминале (FEBE секции),"_cp866},
    {375, Entry::kContinuation, "", "           формируется по результатам BIP-24"_cp866},
    {395, Entry::kNamed, "S1",
     "         - байт статуса синхронизации (качество источника тактов)"_cp866},
    {415, Entry::kNamed, "*", "         - резервный байт для будущих стандартов"_cp866},
    {435, Entry::kCross, "", "         - байты для национального использования"_cp866},
};

}  // namespace

void ShowStm1FrameMatrix() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  OutTextXY(30, 10, "1.СИНХРОННЫЙ ТРАНСПОРТНЫЙ МОДУЛЬ STM-1"_cp866);
  // The title is in double size. The paragraph and both parts of the figure are laid out for
  // single size and do not set it themselves.
  SetTextStyle(DefaultFont, HorizDir, 1);

  static constexpr TextLine kParagraph[] = {
      {20, 40, "Структура кадра STM-1 показана на рисунке 1. Для удобства кадр принято"_cp866},
      {0, 60, "изображать в виде двумерной матрицы из 9 строк и 270 столбцов размером"_cp866},
      {0, 80, "в один байт. Кадр можно развернуть в одномерную последовательность"_cp866},
      {0, 100, "из 2430 байтов (9*270=2430). Кадр повторяется 8000 раз в секунду"_cp866},
      {0, 120, "(1 с : 125 мкс), то есть с частотой 8000 Гц, поэтому каждый байт кадра"_cp866},
      {0, 140, "переносит поток 64 кбит/с (8 бит * 8000 Гц). Развертка кадра идет"_cp866},
      {0, 160, "построчно: за первой строкой передается вторая, и так до девятой, так же,"_cp866},
      {0, 180, "как это делается в схеме мультиплексирования."_cp866},
  };
  SetColor(White);
  DrawLines(kParagraph);

  DrawUnrolledFrame();
  DrawFrameMatrix();
}

void ShowStm1Structure() {
  ClearScreen();
  static constexpr TextLine kParagraph[] = {
      {20, 20, "Кадр STM-1 состоит из трех групп полей: секционного заголовка SOH"_cp866},
      {0, 40, "размером 3*9 и 5*9 байтов, указателя PTR размером 1*9 байтов и полезной"_cp866},
      {0, 60, "нагрузки размером 9*261 байтов."_cp866},
  };
  SetColor(White);
  DrawLines(kParagraph);

  // The coloured areas come first, because the outline, extension lines and labels below are drawn
  // over them. The widths are not to scale: 9 columns get 60 px and 261 get 240.
  FillRect(60, 130, 120, 185, LightMagenta);
  FillRect(60, 185, 120, 200, LightCyan);
  FillRect(60, 200, 120, 290, LightMagenta);
  FillRect(120, 130, 360, 290, LightBlue);

  SetColor(Black);
  OutTextXY(75, 155, "RSOH");
  OutTextXY(75, 190, "PTR");
  OutTextXY(75, 240, "MSOH");
  OutTextXY(175, 180, "ПОЛЕЗНАЯ НАГРУЗКА"_cp866);
  OutTextXY(190, 200, "(PAYLOAD)");

  SetColor(White);
  Rectangle(60, 130, 360, 290);
  // Most of these carry the edges of the frame outwards to the dimension lines. The one at x = 120
  // also runs down through the frame and separates the overhead from the payload.
  static constexpr int kExtensions[][4] = {
      {60, 90, 60, 130},  {360, 90, 360, 130}, {120, 110, 120, 290}, {20, 130, 60, 130},
      {20, 290, 60, 290}, {40, 185, 120, 185}, {40, 200, 120, 200}};
  for (const auto& l : kExtensions) Line(l[0], l[1], l[2], l[3]);

  DrawDimensionLine(60, 95, 360, 95, kFrameHead);
  OutTextXY(200, 85, "270");
  DrawDimensionLine(60, 115, 120, 115, kFrameHead);
  DrawDimensionLine(120, 115, 360, 115, kFrameHead);
  OutTextXY(85, 105, "9");
  OutTextXY(220, 105, "261");

  // Rows: 3 of RSOH, 1 of PTR (marked by crosses), 5 of MSOH.
  DrawDimensionLine(45, 130, 45, 185, kFrameHead);
  Line(45, 185, 45, 200);
  DrawDimensionLine(45, 200, 45, 290, kFrameHead);
  // The crosses are centred on (45, 185) and (45, 200), the two ends of the pointer row, where the
  // arrows of the neighbouring spans also meet.
  Line(40, 180, 50, 190);
  Line(50, 180, 40, 190);
  Line(40, 195, 50, 205);
  Line(50, 195, 40, 205);
  OutTextXY(35, 155, "3");
  OutTextXY(30, 190, "1");
  OutTextXY(35, 245, "5");
  DrawDimensionLine(25, 130, 25, 290, kFrameHead);
  OutTextXY(15, 210, "9");

  OutTextXY(400, 150, "Кадры передаются в интервалах"_cp866);
  OutTextXY(400, 170, "по 125 мкс."_cp866);
  OutTextXY(0, 310, "рисунок 2. Структура транспортного модуля STM-1"_cp866);

  static constexpr TextLine kBullets[] = {
      {0, 330, "- указатель PTR задает адрес начала полезной нагрузки в кадре;"_cp866},
      {0, 350, "- секционный заголовок SOH разделен на две части:"_cp866},
      {0, 370, "  заголовок регенерационной секции RSOH (27 байтов) и"_cp866},
      {0, 390, "  заголовок мультиплексной секции MSOH (45 байтов);"_cp866},
      {0, 410, "- полезная нагрузка (PAYLOAD) переносит рабочую информацию"_cp866},
      {0, 430, "  (информационные сигналы пользователей)."_cp866},
  };
  DrawLines(kBullets);
}

// The highlight and the legend must be chosen together: kB1 colours the B1 cell, and kRsohLegend
// has B1 as its green checksum line.
void ShowRsohMatrix() {
  ClearScreen();
  DrawSohMatrix(SohHighlight::kB1);
  DrawSohLegend("RSOH", kRsohLegend);
}

// Pairs kB2 with the table whose checksum lines describe B2, so the three green cells match the
// green text.
void ShowMsohMatrix() {
  ClearScreen();
  DrawSohMatrix(SohHighlight::kB2);
  DrawSohLegend("MSOH", kMsohLegend);
}

}  // namespace biplab
