// P18-P19: far-end indications and AIS.
#include <labscreen/graph.h>

#include <span>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

struct Heading {
  int x, y;
  std::string_view text;
  int underline_short;  // the underline ends this many px short of the text's end
};

// The term that opens an entry, drawn again in LightRed over its body line at x = 20.
struct EntryTerm {
  int y;
  std::string_view text;
};

// Headings in LightGreen, underlined 10 px below their top as far as the text goes; the body in
// White; then the opening terms of the entries in LightRed.
void DrawSignalPage(std::span<const Heading> headings, std::span<const TextLine> body,
                    std::span<const EntryTerm> terms) {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightGreen);
  for (const Heading& h : headings) {
    OutTextXY(h.x, h.y, h.text);
    Line(h.x, h.y + 10, h.x + TextWidth(h.text) - h.underline_short, h.y + 10);
  }
  SetColor(White);
  DrawLines(body);
  SetColor(LightRed);
  for (const EntryTerm& term : terms) OutTextXY(20, term.y, term.text);
}

constexpr Heading kFarEndHeadings[] = {
    {40, 40, "Трансляция сигнала ошибки FEBE (REI) -\"ошибка на дальнем конце\""_cp866, 3},
    {40, 180, "Трансляция сигнала FERF (RDI) -\"неисправность приема на дальнем конце\""_cp866, 3},
};

constexpr TextLine kFarEndBody[] = {
    {20, 70, "Проводится различие между:"_cp866},
    {20, 90, "СЕКЦИЯ FEBE - передается в обратном направлении сигнала STM-1 или STM-N,"_cp866},
    {0, 110, "если с помощью байтов B2 обнаружена кодовая ошибка;"_cp866},
    {20, 130, "ТРАКТ FEBE - передается в обратном направлении тракта, если с помощью"_cp866},
    {0, 150, "байта B3 обнаружена кодовая ошибка."_cp866},
    {20, 210, "Проводится различие между:"_cp866},
    {20, 230, "СЕКЦИЯ FERF - передается в обратном направлении соответствующего сигнала"_cp866},
    {0, 250, "STM-1 (STM-N) в следующих случаях:"_cp866},
    {110, 270, "* был получен AIS секции (MS-AIS)"_cp866},
    {110, 290, "* потеря сигнала (нет STM-1)"_cp866},
    {110, 310, "* потеря кадрового выравнивания"_cp866},
    {20, 330, "ТРАКТ FERF - передается в обратном направлении соответствующего тракта"_cp866},
    {0, 350, "в следующих случаях:"_cp866},
    {110, 370, "* получен AIS тракта (AU-AIS/TU-AIS)"_cp866},
    {110, 390, "* нет сигнала в VC"_cp866},
    {110, 410, "* неправильный след тракта в VC POH"_cp866},
};

constexpr EntryTerm kFarEndTerms[] = {{90, "СЕКЦИЯ FEBE"_cp866},
                                      {130, "ТРАКТ FEBE"_cp866},
                                      {230, "СЕКЦИЯ FERF"_cp866},
                                      {330, "ТРАКТ FERF"_cp866}};

constexpr Heading kAisHeadings[] = {{40, 40, "Сигнал указания аварии AIS"_cp866, 0}};

// The BER line: "_" under ">" makes it a greater-or-equal sign, "-4" is the exponent.
constexpr std::string_view kBerLine = "* коэффициент ошибок BER > 10"_cp866;
constexpr int kBerX = 110, kBerY = 250;
// A plain loop: find() compares pointers, which a sanitizer build cannot do at compile time.
constexpr int IndexOf(std::string_view s, char c) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == c) return static_cast<int>(i);
  return -1;
}
constexpr int kBerSignX = kBerX + 8 * IndexOf(kBerLine, '>');
constexpr int kBerExponentX = kBerX + 8 * static_cast<int>(kBerLine.size());

constexpr TextLine kAisBody[] = {
    {20, 70, "Проводится различие между:"_cp866},
    {20, 90, "СЕКЦИЯ AIS - передается регенераторами в прямом направлении в следующих"_cp866},
    {0, 110, "случаях:"_cp866},
    {110, 130, "* был получен AIS секции (MS-AIS)"_cp866},
    {110, 150, "* нет сигнала (потеря STM-1 или STM-N)"_cp866},
    {110, 170, "* потеря кадрового выравнивания"_cp866},
    {110, 190, "* внутренние функциональные помехи"_cp866},
    {20, 210, "ТРАКТ AIS - передается мультиплексным оборудованием в прямом направлении"_cp866},
    {0, 230, "тракта в следующих случаях:"_cp866},
    {kBerX, kBerY, kBerLine},
    {kBerSignX, kBerY, "_"},
    {kBerExponentX, kBerY - 5, "-4"},
    {110, 270, "* в VC нет сигнала"_cp866},
    {110, 290, "* неправильный трактовый след в VC POH"_cp866},
    {110, 310, "* AIS тракта (AU-AIS/TU-AIS) уже получен"_cp866},
};

constexpr EntryTerm kAisTerms[] = {{90, "СЕКЦИЯ AIS"_cp866}, {210, "ТРАКТ AIS"_cp866}};

}  // namespace

void ShowFarEndSignals() { DrawSignalPage(kFarEndHeadings, kFarEndBody, kFarEndTerms); }

void ShowAisSignal() { DrawSignalPage(kAisHeadings, kAisBody, kAisTerms); }

}  // namespace biplab
