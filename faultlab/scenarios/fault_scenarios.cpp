// REG, LT, HOVC, LOVC: AIS and FERF after LOS, LOF, LOP and AIS.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include "panels.h"
#include "scenario_frame.h"
#include "scenarios.h"

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Paths that several scenarios draw on the chain at (10, 255).
constexpr PathStep kFerfHovc2ToHovc1[] = {
    OpenPoint(460, 395),           Turn(460, 382, 12),    PathLine(457, 395, 133, 395),
    Head(133, 395, 136, 392, 398), FilledPoint(130, 395),
};
// Starts at x = 463, the right edge of the radius-3 point at (460, 370), so that point must
// already be on the screen: REG and LT draw it with their AIS path into HOVC(2), HOVC with its
// first step. The line stops at 487 and resumes at 493 to leave the open point at 490 uncrossed,
// and the arrow tip at 547 touches the edge of the filled point at 550.
constexpr PathStep kAisHovc2ToLovc2[] = {
    PathLine(463, 370, 487, 380),  OpenPoint(490, 380),   PathLine(493, 380, 547, 380),
    Head(547, 380, 544, 383, 377), FilledPoint(550, 380),
};
// The bend has its centre at y = 392 and radius 12, so it leaves the forward level at 380 and
// comes down to 404, next to the return line at 405. The shared return lines lie 10 pixels apart,
// 385 from LT(2), 395 from HOVC(2) and 405 from LOVC(2), so they stay distinct on the REG and LT
// pages, which draw all three.
constexpr PathStep kFerfLovc2ToLovc1[] = {
    OpenPoint(550, 405),         Turn(553, 392, 12),   PathLine(547, 405, 43, 405),
    Head(43, 405, 46, 402, 408), FilledPoint(40, 405),
};
// Ends in a bare arrowhead at x = 620 with no filled point, because the signal leaves the chain
// here. The slanted line goes on from the right edge of the LOVC(2) point at (550, 380).
constexpr PathStep kAisOutOfLovc2[] = {
    PathLine(553, 380, 577, 390),
    OpenPoint(580, 390),
    PathLine(583, 390, 620, 390),
    Head(620, 390, 617, 393, 387),
};
// Slopes from y = 363 beside LT(2) down to 370, the level of HOVC(2). The shared FERF bend and the
// AIS path to LOVC(2) both start from its filled point at (460, 370), so moving that point means
// moving them too.
constexpr PathStep kAisLt2ToHovc2[] = {
    PathLine(373, 363, 397, 370), OpenPoint(400, 370),           PathLine(400, 370, 457, 370),
    FilledPoint(460, 370),        Head(457, 370, 454, 373, 367),
};
// The top of the bend lies at 373 - 12 = 361, between the REG point at (370, 362) and the LT point
// at (370, 360), so one path serves both pages.
constexpr PathStep kFerfLt2ToLt1[] = {
    Turn(373, 373, 12),           OpenPoint(370, 385),
    PathLine(367, 385, 223, 385), Head(223, 385, 226, 382, 388),
    FilledPoint(220, 385),
};

// REG

constexpr SentencePart kRegSentence1[] = {
    {10, 40,
     "      На входе регенератора REG могут быть обнаружены состояния потери сигнала"_cp866},
    {10, 55, "LOS или синхронизма LOF."_cp866},
};
// A sentence goes on in the line where the one before stopped. Nothing measures the text, so x is
// a fixed number based on 8 pixels a character: the 24 characters before it end at 10 + 24 * 8 =
// 202, and one blank more gives 210. Rewording a sentence therefore shifts the start of the next.
constexpr SentencePart kRegSentence2[] = {
    {210, 55, "При этом в прямом направлении до LT(2) передается"_cp866},
    {10, 70, "сигнал MS-AIS."_cp866},
};
constexpr SentencePart kRegSentence3[] = {
    {134, 70, "В ответ LT(2) отправляет в обратном направлении FERF."_cp866},
};
// The text is not wrapped by the code, so a sentence that crosses the edge is split into parts.
// The 8 characters of the first part take x = 570 to 634, inside the 640-pixel width, and the rest
// starts at the left margin 15 pixels lower.
constexpr SentencePart kRegSentence4[] = {
    {570, 70, "В прямом"_cp866},
    {10, 85, "направлении LT(2) формирует AU-AIS для HOVC(2)."_cp866},
};
constexpr SentencePart kRegSentence5[] = {
    {402, 85, "HOVC(2), обработав входящий"_cp866},
    {10, 100, "сигнал, формирует в обратном направлении FERF, поступающий в HOVC(1)."_cp866},
};
// A tight fit: 8 characters from x = 575 end at 639, so one more would run off the screen.
constexpr SentencePart kRegSentence6[] = {
    {575, 100, "В прямом"_cp866},
    {10, 115, "направлении формируется AIS для VC-12."_cp866},
};
constexpr SentencePart kRegSentence7[] = {
    {325, 115, "LOVC(2), получив AIS, ретранслирует его"_cp866},
    {10, 130, "в прямом направлении на выход."_cp866},
};
constexpr SentencePart kRegSentence8[] = {
    {260, 130, "В обратном направлении передается сигнал FERF."_cp866},
};

// A lone point without line or arrow, since at this step the fault is only detected and nothing
// has been sent yet. The path of the next step starts at its right edge, x = 283.
constexpr PathStep kRegLosLof[] = {FilledPoint(280, 350)};
// Arrives at (370, 362), the point beside which the FERF bend and then the AIS slope of the
// following two steps begin.
constexpr PathStep kRegAisToLt2[] = {
    PathLine(283, 350, 307, 360),  OpenPoint(310, 362),   PathLine(313, 362, 367, 362),
    Head(367, 362, 362, 365, 359), FilledPoint(370, 362),
};

// The steps build up one screen and depend on their order. A band ends at y = 310 by default,
// above the blocks at 320, so paths and captions accumulate while the panels go. band_top has to
// lie below the last line of narration: in the fifth step the text at y = 100 ends at 108 and the
// band starts at 140. The first step has no panel and leaves band_top at kNoBand, so it clears
// nothing.
constexpr ScenarioStep kRegSteps[] = {
    {.sentence = kRegSentence1,
     .path = kRegLosLof,
     .caption_x = 250,
     .caption_y = 330,
     .caption = {"LOS", "LOF"}},
    {.sentence = kRegSentence2,
     .panel = DrawMsAisPanel,
     .panel_x = 20,
     .panel_y = 150,
     .path = kRegAisToLt2,
     .caption_x = 315,
     .caption_y = 345,
     .caption = {"MS-AIS"},
     .band_top = 150},
    {.sentence = kRegSentence3,
     .panel = DrawK2FerfPanel,
     .panel_x = 20,
     .panel_y = 150,
     .path = kFerfLt2ToLt1,
     .caption_x = 340,
     .caption_y = 370,
     .caption = {"FERF (RDI)"},
     .band_top = 150},
    {.sentence = kRegSentence4,
     .panel = DrawVcAisPanel,
     .panel_x = 20,
     .panel_y = 80,
     .path = kAisLt2ToHovc2,
     .caption_x = 415,
     .caption_y = 360,
     .caption = {"AIS"},
     .band_top = 120},
    {.sentence = kRegSentence5,
     .panel = DrawG1FerfPanel,
     .panel_x = 20,
     .panel_y = 50,
     .path = kFerfHovc2ToHovc1,
     .caption_x = 430,
     .caption_y = 385,
     .caption = {"FERF (RDI)"},
     .band_top = 140},
    {.sentence = kRegSentence6,
     .panel = DrawVc12AisPanel,
     .panel_x = 20,
     .panel_y = 60,
     .path = kAisHovc2ToLovc2,
     .caption_x = 495,
     .caption_y = 370,
     .caption = {"AIS"},
     .band_top = 150},
    {.sentence = kRegSentence7,
     .panel = DrawC12AisPanel,
     .panel_x = 20,
     .panel_y = 65,
     .path = kAisOutOfLovc2,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 160},
    {.sentence = kRegSentence8,
     .panel = DrawV5FerfPanel,
     .panel_x = 20,
     .panel_y = 65,
     .path = kFerfLovc2ToLovc1,
     .caption_x = 520,
     .caption_y = 395,
     .caption = {"FERF (RDI)"},
     .band_top = 150},
};

// LT

constexpr SentencePart kLtSentence1[] = {
    {10, 40, "   В оборудовании линейного тракта LT(2) могут быть обнаружены состояния"_cp866},
    {10, 55, "потери сигнала LOS, цикла LOF, а также AIS."_cp866},
};
constexpr SentencePart kLtSentence2[] = {
    {370, 55, "В этом случае в обратном направ-"_cp866},
    {10, 70, "лении вплоть до LT(1) идет FERF."_cp866},
};
// Numbered after its step: the third step has no sentence and shows DrawMsAisNote instead. The
// text therefore goes on from kLtSentence2, whose last line of 32 characters ends at 10 + 32 * 8 =
// 266.
constexpr SentencePart kLtSentence4[] = {
    {280, 70, "Если на входе оборудования линейного тракта"_cp866},
    {10, 85, "обнаружены LOF, LOS, LOP или AIS, то в прямом направлении до HOVC(2) пере-"_cp866},
    {10, 100, "дается сигнал AIS."_cp866},
};
constexpr SentencePart kLtSentence5[] = {
    {170, 100, "HOVC(2), обнаружив на своем входе AIS, формирует FERF в"_cp866},
    {10, 115, "обратном направлении, и он передается далее до HOVC(1)."_cp866},
};
constexpr SentencePart kLtSentence6[] = {
    {465, 115, "В прямом направлении"_cp866},
    {10, 130, "сигнал AIS пропускается до LOVC(2)."_cp866},
};
constexpr SentencePart kLtSentence7[] = {
    {305, 130, "LOVC(2), обнаружив AIS, посылает в"_cp866},
    {10, 145, "обратном направлении сигнал FERF."_cp866},
};
constexpr SentencePart kLtSentence8[] = {
    {290, 145, "В прямом направлении AIS передается дальше."_cp866},
};

// The FERF bend of the second step and the AIS slope of the fourth both start beside this point,
// at x = 373.
constexpr PathStep kLtInputStates[] = {FilledPoint(370, 360)};
// MS-AIS forward from the regenerator, which inserts it, to LT(2).
constexpr PathStep kLtMsAis[] = {
    OpenPoint(310, 455),
    PathLine(313, 455, 367, 455),
    Head(367, 455, 363, 460, 451),
    FilledPoint(370, 455),
};
// AIS from LT(2) to HOVC(2), with LOP as a second source above it.
constexpr PathStep kLtAisToHovc2[] = {
    PathLine(373, 363, 397, 370), OpenPoint(400, 370),           PathLine(400, 370, 457, 370),
    FilledPoint(460, 370),        Head(457, 370, 454, 373, 367), FilledPoint(370, 325),
    PathLine(373, 325, 397, 370),
};

// Plain lines rather than SentencePart, because the note goes with its panel and is not redrawn in
// a settled colour.
constexpr std::string_view kMsAisLines[] = {
    "От регенератора к LT(2) передается аварийный сигнал MS-AIS. Сигналы MS-AIS и"_cp866,
    "MS-FERF должны быть приняты в трех последовательных циклах в виде комбинаций"_cp866,
    "111 и 110 соответственно."_cp866,
};

// Stands in for the sentence of the MS-AIS step; the band of that step clears it.
void DrawMsAisNote() {
  // Three lines from y = 105 at a pitch of 15 come to 105, 120 and 135. That lies between the
  // second sentence, which ends at 78, and the panel origin at 150, and the band from y = 80 then
  // wipes the note as well.
  SetColor(LightRed);
  DrawTextColumn(10, 105, 15, kMsAisLines);
}

// Completes the input states above the caption of the first step.
void DrawLopLabel() {
  // Yellow is the colour a caption keeps after blinking, so the label matches the settled LOS, LOF
  // and AIS. Its three characters span x = 340 to 364, just left of the LOP point at (370, 325)
  // that the path of the same step adds. At y = 320 it lies below the band and survives the
  // clearing.
  SetColor(Yellow);
  OutTextXY(340, 320, "LOP");
}

// Designators have to follow the field order of ScenarioStep, so after_panel stands last although
// it runs before the path and the caption. In the first step the empty third caption line keeps
// AIS in the fourth slot. The second step clears from y = 80, which empties the area where the
// third puts its note.
constexpr ScenarioStep kLtSteps[] = {
    {.sentence = kLtSentence1,
     .path = kLtInputStates,
     .caption_x = 340,
     .caption_y = 330,
     .caption = {"LOS", "LOF", "", "AIS"},
     .band_top = 150},
    {.sentence = kLtSentence2,
     .panel = DrawK2FerfPanel,
     .panel_x = 20,
     .panel_y = 150,
     .path = kFerfLt2ToLt1,
     .caption_x = 320,
     .caption_y = 375,
     .caption = {"FERF (RDI)"},
     .band_top = 80},
    {.panel = DrawK2AisPanel,
     .panel_x = 20,
     .panel_y = 150,
     .path = kLtMsAis,
     .caption_x = 320,
     .caption_y = 445,
     .caption = {"MS-AIS"},
     .band_top = 80,
     .after_panel = DrawMsAisNote},
    {.sentence = kLtSentence4,
     .panel = DrawVcAisPanel,
     .panel_x = 20,
     .panel_y = 80,
     .path = kLtAisToHovc2,
     .caption_x = 415,
     .caption_y = 360,
     .caption = {"AIS"},
     .band_top = 120,
     .after_panel = DrawLopLabel},
    {.sentence = kLtSentence5,
     .panel = DrawG1FerfPanel,
     .panel_x = 20,
     .panel_y = 70,
     .path = kFerfHovc2ToHovc1,
     .caption_x = 430,
     .caption_y = 385,
     .caption = {"FERF (RDI)"},
     .band_top = 150},
    {.sentence = kLtSentence6,
     .panel = DrawVc12AisPanel,
     .panel_x = 20,
     .panel_y = 70,
     .path = kAisHovc2ToLovc2,
     .caption_x = 495,
     .caption_y = 370,
     .caption = {"AIS"},
     .band_top = 160},
    {.sentence = kLtSentence7,
     .panel = DrawV5FerfPanel,
     .panel_x = 20,
     .panel_y = 80,
     .path = kFerfLovc2ToLovc1,
     .caption_x = 520,
     .caption_y = 395,
     .caption = {"FERF (RDI)"},
     .band_top = 175},
    {.sentence = kLtSentence8,
     .panel = DrawC12AisPanel,
     .panel_x = 20,
     .panel_y = 95,
     .path = kAisOutOfLovc2,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 160},
};

// HOVC

constexpr SentencePart kHovcSentence1[] = {
    {10, 40, "     На входе оборудования HOVC(2) во входящем сигнале может быть обнаружено"_cp866},
    {10, 55, "одно из состояний: LOP (потеря поинтера) или AIS."_cp866},
};
constexpr SentencePart kHovcSentence2[] = {
    {418, 55, "В этом случае HOVC(2)"_cp866},  // two blanks after the sentence before
    {10, 70, "формирует в обратном направлении сигнал FERF."_cp866},
};
constexpr SentencePart kHovcSentence3[] = {
    {380, 70, "В прямом направлении"_cp866},
    {10, 85, "генерируется AIS и передается по тракту до LOVC(2)."_cp866},
};
constexpr SentencePart kHovcSentence4[] = {
    {430, 85, "LOVC(2), обнаружив AIS,"_cp866},
    {10, 100, "посылает в обратном направлении сигнал FERF (RDI)."_cp866},
};
constexpr SentencePart kHovcSentence5[] = {
    {420, 100, "В прямом направлении сигнал"_cp866},
    {10, 115, "AIS передается дальше."_cp866},
};

// The same spot where the AIS path from LT(2) ends on the REG and LT pages, so the shared paths
// out of HOVC(2) join it unchanged.
constexpr PathStep kHovcInputStates[] = {FilledPoint(460, 370)};

// The third step draws the point at (550, 380) from which the paths of the last two start, so it
// has to come before them.
constexpr ScenarioStep kHovcSteps[] = {
    {.sentence = kHovcSentence1,
     .path = kHovcInputStates,
     .caption_x = 430,
     .caption_y = 360,
     .caption = {"LOP", "AIS"},
     .band_top = 150},
    {.sentence = kHovcSentence2,
     .panel = DrawG1FerfPanel,
     .panel_x = 20,
     .panel_y = 50,
     .path = kFerfHovc2ToHovc1,
     .caption_x = 402,
     .caption_y = 385,
     .caption = {"FERF (RDI)"},
     .band_top = 140},
    {.sentence = kHovcSentence3,
     .panel = DrawVc12AisPanel,
     .panel_x = 20,
     .panel_y = 70,
     .path = kAisHovc2ToLovc2,
     .caption_x = 495,
     .caption_y = 370,
     .caption = {"AIS"},
     .band_top = 140},
    {.sentence = kHovcSentence4,
     .panel = DrawV5FerfPanel,
     .panel_x = 20,
     .panel_y = 70,
     .path = kFerfLovc2ToLovc1,
     .caption_x = 520,
     .caption_y = 395,
     .caption = {"FERF (RDI)"},
     .band_top = 155},
    {.sentence = kHovcSentence5,
     .panel = DrawC12AisPanel,
     .panel_x = 20,
     .panel_y = 65,
     .path = kAisOutOfLovc2,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 150},
};

// LOVC

constexpr SentencePart kLovcSentence1[] = {
    {10, 40, "     На входе оборудования LOVC(2) во входящем сигнале может быть обнаружено"_cp866},
    {10, 55, "одно из состояний: LOP или AIS."_cp866},
};
constexpr SentencePart kLovcSentence2[] = {
    {270, 55, "В этом случае LOVC(2) формирует сигнал FERF в"_cp866},
    {10, 70, "обратном направлении."_cp866},
};
// The 21 characters before it end at 10 + 21 * 8 = 178, so x = 190 leaves a gap of a blank and a
// half.
constexpr SentencePart kLovcSentence3[] = {
    {190, 70, "В прямом направлении сигнал AIS передается дальше."_cp866},
};

// Lies where kAisHovc2ToLovc2 would arrive. This page does not draw that path, so the point has to
// come from here for the FERF and AIS paths to start at it.
constexpr PathStep kLovcInputStates[] = {FilledPoint(550, 380)};

constexpr ScenarioStep kLovcSteps[] = {
    {.sentence = kLovcSentence1,
     .path = kLovcInputStates,
     .caption_x = 520,
     .caption_y = 360,
     .caption = {"LOP", "AIS"},
     .band_top = 150},
    {.sentence = kLovcSentence2,
     .panel = DrawV5FerfPanel,
     .panel_x = 20,
     .panel_y = 70,
     .path = kFerfLovc2ToLovc1,
     .caption_x = 520,
     .caption_y = 395,
     .caption = {"FERF (RDI)"},
     .band_top = 155},
    {.sentence = kLovcSentence3,
     .panel = DrawC12AisPanel,
     .panel_x = 20,
     .panel_y = 65,
     .path = kAisOutOfLovc2,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 160,
     .band_left = 40},
};

}  // namespace

// The frame comes first because it clears the screen and draws the chain that the steps then draw
// over.
void ShowRegScenario() {
  DrawScenarioFrame("REG");
  // Each step holds until a key, so the eight steps and the closing wait take nine keys in all.
  for (const auto& step : kRegSteps) RunScenarioStep(step);
  WaitAtScenarioEnd();
}

void ShowLtScenario() {
  DrawScenarioFrame("LT");
  // DrawMsAisNote and DrawLopLabel run from inside RunScenarioStep through the table, so they need
  // no call here.
  for (const auto& step : kLtSteps) RunScenarioStep(step);
  WaitAtScenarioEnd();
}

void ShowHovcScenario() {
  DrawScenarioFrame("HOVC");
  for (const auto& step : kHovcSteps) RunScenarioStep(step);
  WaitAtScenarioEnd();
}

void ShowLovcScenario() {
  DrawScenarioFrame("LOVC");
  for (const auto& step : kLovcSteps) RunScenarioStep(step);
  // Returns with the finished page still showing; whatever comes next has to clear the screen, as
  // DrawScenarioFrame does.
  WaitAtScenarioEnd();
}

}  // namespace faultlab
