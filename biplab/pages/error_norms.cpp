// P8-P9: error norms, B2 and STM-N.
//
// Emphasis by overprinting: a line is drawn white, then a string of the same
// length, blank except for the emphasised words, is drawn over it in another
// colour. Indices and exponents are strings of blanks with the characters in
// the blank cells the white line leaves for them, drawn 5 px lower or higher.
#include <labscreen/graph.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kIndexDrop = 5;

// Blanks as long as line, except for words, each looked for after the one before.
std::string KeepWords(std::string_view line, std::initializer_list<std::string_view> words) {
  // One byte is one character in code page 866, so byte positions here are also columns.
  std::string out(line.size(), ' ');
  std::size_t from = 0;
  for (const std::string_view word : words) {
    const std::size_t at = line.find(word, from);
    // A word that does not occur is passed over silently and its place stays white on the page, so
    // the words must match the line exactly, blanks included.
    if (at == line.npos) continue;
    out.replace(at, word.size(), word);
    // Moving on lets a repeated word pick its next occurrence; the words must therefore be given
    // in line order.
    from = at + word.size();
  }
  return out;
}

// The column just after the n-th (from 0) occurrence of word in line.
std::size_t ColumnAfter(std::string_view line, std::string_view word, int n = 0) {
  // The result is 0 if there is no such occurrence. For the first decision line, kB1 gives 7 with
  // n = 0 and 15 with n = 1, the blank cells after the two B1.
  std::size_t at = line.find(word);
  for (int i = 0; i < n && at != line.npos; ++i) at = line.find(word, at + 1);
  return at == line.npos ? 0 : at + word.size();
}

// Blanks up to column col, then mark.
std::string AtColumn(std::size_t col, std::string_view mark) {
  return std::string(col, ' ').append(mark);
}

void DrawWhite(int x, int y, std::string_view line) {
  SetColor(White);
  OutTextXY(x, y, line);
}

// Has to be called after the white line at the same x and y: the coloured copy lies on top, and
// its blanks leave the rest white.
void Emphasise(int x, int y, std::string_view line, Colour colour,
               std::initializer_list<std::string_view> words) {
  SetColor(colour);
  OutTextXY(x, y, KeepWords(line, words));
}

// mark at column col of a line drawn at (x, y), dy px lower (dy < 0: higher).
void Mark(int x, int y, int dy, std::size_t col, std::string_view mark, Colour colour) {
  SetColor(colour);
  OutTextXY(x, y + dy, AtColumn(col, mark));
}

// The B1 comparison of the decision rule, with indices 1 and 2 after the two B1.
constexpr std::string_view kB1 = "B1";
constexpr std::string_view kB1Equal = "B1 пр = B1 пер"_cp866;

void DrawDecisionRule() {
  constexpr std::string_view kNoErrors =
      "Если B1 пр = B1 пер (принятый байт равен переданному), то ошибок нет;"_cp866;
  constexpr std::string_view kErrors =
      "если B1 пр = B1 пер (байты не совпадают), то ошибки есть."_cp866;
  DrawWhite(20, 40, kNoErrors);
  Emphasise(20, 40, kNoErrors, LightMagenta, {kB1Equal, "ошибок"_cp866, "нет"_cp866});
  DrawWhite(0, 60, kErrors);
  Emphasise(0, 60, kErrors, LightMagenta, {kB1Equal, "ошибки есть"_cp866});
  for (const auto& [x, y, line] : {TextLine{20, 40, kNoErrors}, TextLine{0, 60, kErrors}}) {
    Mark(x, y, kIndexDrop, ColumnAfter(line, kB1), "1", LightMagenta);
    Mark(x, y, kIndexDrop, ColumnAfter(line, kB1, 1), "2", LightMagenta);
  }
  // Puts a slash over the equals sign, column 11 of the line, with dy = 0, so that the second
  // comparison reads as "not equal".
  Mark(0, 60, 0, ColumnAfter(kErrors, "B1 пр "_cp866), "/", LightMagenta);
}

void DrawRadioRelayNorm() {
  static constexpr TextLine kLines[] = {
      {0, 80, "B1 проверяет каждый регенератор SDH, на оптическом кабеле и на радиорелейной"_cp866},
      {0, 100, "линии одинаково: качество контролируется в каждой регенерационной секции."_cp866},
      {0, 120, "Для цифровых радиорелейных линий, например, допускается"_cp866},
      {0, 140, "Кош <= 10    в течение 900 секунд измерений, а число ошибок передается"_cp866},
      {0, 160, "по каналам D1, D2, D3 (RSOH)."_cp866},
  };
  SetColor(White);
  DrawLines(kLines);
  Emphasise(0, 120, kLines[2].text, Yellow, {"допускается"_cp866});
  // kLines is indexed by position, so inserting a line shifts these references. The exponent goes
  // into the four blanks after 10: column 9, drawn at y = 135.
  Emphasise(0, 140, kLines[3].text, Yellow, {"Кош <= 10    в течение 900 секунд измерений"_cp866});
  Mark(0, 140, -kIndexDrop, ColumnAfter(kLines[3].text, "10"), "-10", Yellow);
  Emphasise(0, 160, kLines[4].text, Yellow, {"D1, D2, D3 (RSOH)"});
}

// line keeps blanks for the other two parts: the six cells after the symbol hold a subscript of up
// to four letters, and the exponent follows the 10 at the end.
struct Norm {
  std::string_view line, subscript, exponent;
};

void DrawNorms() {
  static constexpr std::string_view kExpression = "Кош      = 10"_cp866;
  static constexpr Norm kNorms[] = {
      {"- номинальная норма ошибок на магистрали:  Кош      = 10"_cp866, "ном"_cp866, "-11"},
      {"- предельная норма ошибок на магистрали:   Кош      = 10"_cp866, "пред"_cp866, "-6"},
      {"- аварийная норма ошибок:                  Кош      = 10"_cp866, "авар"_cp866, "-3"},
  };
  DrawWhite(20, 180, "Один кадр позволяет обнаружить от 1 до 8 ошибок."_cp866);
  int y = 200;
  for (const Norm& norm : kNorms) {
    DrawWhite(0, y, norm.line);
    Emphasise(0, y, norm.line, LightGreen, {kExpression});
    // For the first norm the subscript lands at column 46 and the exponent at column 56.
    // ColumnAfter takes the first 10 in the line, so the text before it must not contain another.
    Mark(0, y, kIndexDrop, ColumnAfter(norm.line, "Кош"_cp866), norm.subscript, LightGreen);
    Mark(0, y, -kIndexDrop, ColumnAfter(norm.line, "10"), norm.exponent, LightGreen);
    y += 20;
  }
}

void DrawAlarms() {
  constexpr std::string_view kIf =
      "При Кош > Кош     по B1 это только регистрируется: ни AIS (сигнал индикации"_cp866;
  constexpr std::string_view kBack =
      "аварии), ни  FERF  (RDI) ошибки B1 не вызывают - в регенерационной секции"_cp866;
  constexpr std::string_view kFailure =
      "нет обратного сигнала. AIS и FERF вызывает отказ приема (LOS, LOF)."_cp866;
  DrawWhite(20, 260, kIf);
  DrawWhite(0, 280, kBack);
  DrawWhite(0, 300, kFailure);
  // White on red bars over the words of the first two lines.
  const int ais_x = 20 + 8 * static_cast<int>(ColumnAfter(kIf, "AIS") - 3);
  // Column to pixels, at 8 px per character: ColumnAfter gives 17, less the 4 letters is 13, so x
  // = 104. kBack starts at x = 0, while kIf starts at 20, hence the added 20 for ais_x.
  const int ferf_x = 8 * static_cast<int>(ColumnAfter(kBack, "FERF") - 4);
  // The bars cover the words already drawn with the lines, so both words are written again on top;
  // line, bar, word is the order to keep.
  FillRect(ais_x - 2, 257, ais_x + 23, 268, LightRed);
  FillRect(ferf_x - 2, 277, ferf_x + 33, 288, LightRed);
  SetColor(White);
  OutTextXY(ais_x, 260, "AIS");
  OutTextXY(ferf_x + 1, 280, "FERF");
  Emphasise(20, 260, kIf, LightCyan, {"Кош > Кош"_cp866});
  // n = 1 picks the second occurrence, which ends just before column 13, where the line keeps five
  // blanks for the subscript.
  Mark(20, 260, kIndexDrop, ColumnAfter(kIf, "Кош"_cp866, 1), "авар"_cp866, LightCyan);
}

void DrawMultiplexSection() {
  SetColor(LightMagenta);
  OutTextXY(20, 320,
            "АНАЛОГИЧНО ОСУЩЕСТВЛЯЕТСЯ КОНТРОЛЬ ОШИБОК НА МУЛЬТИПЛЕКСОРНОЙ СЕКЦИИ (MSOH):"_cp866);
  Line(20, 330, 623, 330);

  SetColor(Green);
  // Twelve characters set into the blanks that open the white line at the same y; a longer text
  // here needs more blanks there.
  OutTextXY(0, 340, "три байта B2"_cp866);
  static constexpr TextLine kLines[] = {
      {0, 340, "             образуют кодовую последовательность для проверки четности,"_cp866},
      {0, 360, "позволяющую обнаружить ошибки в предыдущем кадре STM-1. Код BIP-24"_cp866},
      {0, 380, "формирует 24-битовую последовательность, размещаемую в трех байтах B2."_cp866},
      {20, 400, "Для контроля используются байты B2 B2 B2, вычисляемые по всем байтам"_cp866},
      {0, 420, "предыдущего кадра STM-1, кроме байтов SOH, расположенных в строках"_cp866},
      {0, 440, "1, 2, 3."},
  };
  SetColor(White);
  DrawLines(kLines);
  SetColor(Yellow);
  // Continues the last white line, whose eight characters end at x = 64.
  OutTextXY(70, 440, "Результат вычисляется до скремблирования, и байты B2"_cp866);
  OutTextXY(0, 460, "обновляются в каждом мультиплексорном оборудовании."_cp866);
}

}  // namespace

// Each helper fills its own band of the page, from y = 40 down to 460, and sets its own colours,
// so none relies on the colour left by the one before. The text size comes from the drawing state
// the page starts with.
void ShowErrorNorms() {
  ClearScreen();
  DrawDecisionRule();
  DrawRadioRelayNorm();
  DrawNorms();
  DrawAlarms();
  DrawMultiplexSection();
}

void ShowStmNAndPoh() {
  ClearScreen();
  static constexpr TextLine kIntro[] = {
      {20, 40, "Объединение сигналов STM-1 позволяет получить структуры STM-N, где N -"_cp866},
      {0, 60, "число мультиплексируемых потоков первого уровня иерархии SDH"_cp866},
      {0, 80, "(N=1,4,16,64...)."},
  };
  SetColor(White);
  DrawLines(kIntro);

  SetColor(LightMagenta);
  OutTextXY(20, 110,
            "КОНТРОЛЬ ОШИБОК В СТРУКТУРАХ STM-N АНАЛОГИЧЕН ОПЕРАЦИЯМ КОНТРОЛЯ STM-1:"_cp866);
  Line(20, 120, 583, 120);

  // Double size makes each name 4 * 16 = 64 px wide, x = 18 to 82, which fits the blanks after the
  // first letter of the kSections lines at y = 140 and 180.
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  OutTextXY(18, 135, "RSOH");
  OutTextXY(18, 175, "MSOH");
  // Back to single size before the paragraph, whose blanks are counted in 8 px cells.
  SetTextStyle(DefaultFont, HorizDir, 1);
  static constexpr TextLine kSections[] = {
      {0, 140, "В          байт B1 - контрольная сумма по всему предыдущему кадру STM-N,"_cp866},
      {0, 160, "вычисляемая по методу BIP-8;"_cp866},
      {0, 180, "В          байт B2 - контрольная сумма по предыдущему кадру STM-N,"_cp866},
      {0, 200, "вычисляемая по методу BIP-24*N, где N=1,4,16,64..."_cp866},
      {20, 240, "Кроме секционных заголовков, ETSI определяет трактовый заголовок POH"_cp866},
      {0, 260, "(Path Overhead). Существуют три заголовка POH:"_cp866},
  };
  SetColor(White);
  DrawLines(kSections);

  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(200, 290, "- VC 4 POH");
  OutTextXY(200, 320, "- VC 3 POH");
  OutTextXY(200, 350, "- VC 12 POH");
  SetTextStyle(DefaultFont, HorizDir, 1);

  static constexpr TextLine kPurpose[] = {
      {20, 380, "Основное назначение POH - обеспечение целостности соединения на всем"_cp866},
      {0, 400, "маршруте от точки сборки виртуального контейнера до точки его разборки."_cp866},
      {0, 420, "На следующих страницах каждый из заголовков POH рассматривается отдельно."_cp866},
  };
  SetColor(White);
  DrawLines(kPurpose);
}

}  // namespace biplab
