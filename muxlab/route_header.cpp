/*
 * Draws the strip at the top of the section pages: a title bar above eight linked boxes, with the
 * current box in red. One table of box positions feeds both the full drawing and the later move of
 * the red fill, so the two stay aligned. The full drawing wipes the screen and therefore has to
 * come before a page's own content; clearing below the strip and moving the highlight work on a
 * strip that is already there.
 */
#include "route_header.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

// Entry 0 is empty, so elements 1..8 index the table directly and 0 can stand for none. Box i
// starts at x = 70 * i - 60, e.g. box 7 at 430.
const RouteElement kRoute[9] = {
    {"", 0, 0, 0, 0, 0, 0},
    {"STM-1", 10, 40, 60, 55, 15, 46},
    {"AU 4", 80, 40, 130, 55, 90, 46},
    {"VC 4", 150, 40, 200, 55, 160, 46},
    {"TUG 3", 220, 40, 270, 55, 225, 46},
    {"TUG 2", 290, 40, 340, 55, 295, 46},
    {"TU 12", 360, 40, 410, 55, 365, 46},
    {"VC 12", 430, 40, 480, 55, 435, 46},
    {"C 12", 500, 40, 550, 55, 510, 46},
};

const RouteHeader kC12Header = {"ФОРМИРОВАНИЕ КОНТЕЙНЕРА С 12 "_cp866, 195, 430, 200, 8, false};
const RouteHeader kVc12Header = {
    "ФОРМИРОВАНИЕ ВИРТУАЛЬНОГО КОНТЕЙНЕРА VC12"_cp866, 95, 463, 100, 7, false};
const RouteHeader kVc12RouteHeader = {
    "ФОРМИРОВАНИЕ ВИРТУАЛЬНОГО КОНТЕЙНЕРА VC12"_cp866, 95, 463, 100, kNoRouteElement, true};
const RouteHeader kTu12Header = {
    "ФОРМИРОВАНИЕ ТРАНСПОРТНОГО БЛОКА TU 12"_cp866, 95, 463, 135, 6, false};
const RouteHeader kTug2Header = {
    "ФОРМИРОВАНИЕ ГРУППЫ ТРАНСПОРТНЫХ БЛОКОВ TUG 2"_cp866, 95, 463, 100, kNoRouteElement, true};
const RouteHeader kTug3Header = {
    "ФОРМИРОВАНИЕ ГРУППЫ ТРАНСПОРТНЫХ БЛОКОВ TUG 3"_cp866, 95, 463, 100, 4, false};
const RouteHeader kVc4Header = {
    "ФОРМИРОВАНИЕ ВИРТУАЛЬНОГО КОНТЕЙНЕРА VC4"_cp866, 95, 463, 100, 3, false};
const RouteHeader kAu4Header = {
    "ФОРМИРОВАНИЕ АДМИНИСТРАТИВНОГО БЛОКА AU 4"_cp866, 95, 463, 100, 2, false};
const RouteHeader kStm1Header = {
    "ФОРМИРОВАНИЕ СИНХРОННОГО ТРАНСПОРТНОГО МОДУЛЯ STM-1"_cp866, 70, 485, 75, 1, false};

namespace {

constexpr int kLinkY = 47;
// Right edge of box i and left edge of box i + 1, so a change to the x values in kRoute has to be
// repeated here.
constexpr int kLinks[7][2] = {{60, 80},   {130, 150}, {200, 220}, {270, 290},
                              {340, 360}, {410, 430}, {480, 500}};

}  // namespace

void DrawRouteHeader(std::string_view title, int bar_left, int bar_right, int title_x, int current,
                     bool multipliers) {
  const KeepDrawState keep;
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 0);

  FillRect(bar_left, 16, bar_right, 30, Yellow);
  SetColor(Red);
  OutTextXY(title_x, 20, title);

  SetColor(White);
  for (int i = 1; i <= 7; ++i) Rectangle(kRoute[i].x1, kRoute[i].y1, kRoute[i].x2, kRoute[i].y2);
  // The frame of box 8 lies one pixel outside its table entry, because the Bar below fills the
  // whole of 500..550 by 40..55.
  Rectangle(499, 39, 551, 56);
  for (const auto& link : kLinks) Line(link[0], kLinkY, link[1], kLinkY);

  SetFillStyle(SolidFill, current == 8 ? Red : Black);
  Bar(500, 40, 550, 55);

  if (current >= 1 && current <= 7) {
    const RouteElement& e = kRoute[current];
    // This fill covers the outline as well, which is why the rectangle is drawn again after it.
    FillRect(e.x1, e.y1, e.x2, e.y2, Red);
    SetColor(White);
    Rectangle(e.x1, e.y1, e.x2, e.y2);
  }

  // Labels come after the fills, which would otherwise cover them.
  SetColor(White);
  for (int i = 1; i <= 8; ++i) OutTextXY(kRoute[i].label_x, kRoute[i].label_y, kRoute[i].label);

  if (multipliers) {
    OutTextXY(200, 60, "x 3");
    OutTextXY(270, 60, "x 7");
    OutTextXY(340, 60, "x 3");
  }
}

void DrawRouteHeader(const RouteHeader& h) {
  DrawRouteHeader(h.title, h.bar_left, h.bar_right, h.title_x, h.current, h.multipliers);
}

void ClearBelowRouteHeader() { ClearRect(0, 70, GetMaxX(), GetMaxY()); }

// Both indices must be 1..8, as entry 0 has no area. The one-pixel inset spares the outlines. The
// drawing colour is left white, not restored.
void MoveRouteHighlight(int from, int to) {
  const RouteElement& f = kRoute[from];
  const RouteElement& t = kRoute[to];
  ClearRect(f.x1 + 1, f.y1 + 1, f.x2 - 1, f.y2 - 1);
  SetColor(White);
  OutTextXY(f.label_x, f.label_y, f.label);
  FillRect(t.x1 + 1, t.y1 + 1, t.x2 - 1, t.y2 - 1, Red);
  SetColor(White);
  OutTextXY(t.label_x, t.label_y, t.label);
}

}  // namespace muxlab
