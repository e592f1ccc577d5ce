// BIP-N, BIP-8, BIP-24: parity errors and FEBE.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include "panels.h"
#include "scenario_frame.h"
#include "scenarios.h"

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// BIP-N

constexpr SentencePart kBipNSentence1[] = {
    {10, 40, "     Результат обработки сигнала по алгоритму BIP-8 в LT-1 передается до REG."_cp866},
};
// Starts a new line because the first sentence, 77 characters with its indent, ends at 10 + 77 * 8
// = 626 and leaves no room for another word.
constexpr SentencePart kBipNSentence2[] = {
    {10, 55, "Результат обработки BIP-8 в регенераторе REG передается далее до LT-2."_cp866},
};
constexpr SentencePart kBipNSentence3[] = {
    {10, 70, "Результат обработки сигнала по BIP-2 в LOVC-1 передается в прямом направлении"_cp866},
    {10, 85, "до приемника LOVC-2."_cp866},
};
// Follows the 20 characters of "до приемника LOVC-2.", which end at 10 + 20 * 8 = 170.
constexpr SentencePart kBipNSentence4[] = {
    {180, 85, "В обратном направлении LOVC-2 формирует сигнал FEBE."_cp866},
};

// The line runs from edge to edge of the two radius-3 circles, 220 + 3 = 223 to 280 - 3 = 277, so
// it does not cross either of them.
constexpr PathStep kBipNLt1ToReg[] = {
    PathLine(223, 370, 277, 370),
    Head(277, 370, 274, 373, 367),
    FilledPoint(280, 370),
    OpenPoint(220, 370),
};
// Starts at a new open point at x = 310 instead of going on from the arrival at 280, because the
// regenerator computes its own BIP-8 for the next section. The gap between the two points is the
// regenerator itself.
constexpr PathStep kBipNRegToLt2[] = {
    PathLine(313, 370, 367, 370),
    Head(367, 370, 364, 373, 367),
    FilledPoint(370, 370),
    OpenPoint(310, 370),
};
// Runs the whole length of the chain at y = 390, 20 pixels below the BIP-8 paths, because BIP-2 is
// evaluated only at the far end, in LOVC-2.
constexpr PathStep kBipNLovc1ToLovc2[] = {
    PathLine(43, 390, 547, 390),
    Head(547, 390, 544, 387, 393),
    FilledPoint(550, 390),
    OpenPoint(40, 390),
};
// The line is given from left to right although the signal travels the other way; the arrowhead at
// x = 43 and the filled point at 40 show the direction. The bend of radius 9 around y = 400 covers
// 391 to 409 and so links the forward level 390 with the return level 410.
constexpr PathStep kBipNFebe[] = {
    Turn(553, 400, 9),           FilledPoint(40, 410),        OpenPoint(550, 410),
    PathLine(43, 410, 547, 410), Head(43, 410, 46, 407, 413),
};

// The first two steps show the same panel for two different sections: the band clears it and the
// second step draws it again. The captions lie 10 pixels above their path, for example y = 360
// over the line at 370, so the 8-pixel text stays off the line.
constexpr ScenarioStep kBipNSteps[] = {
    {.sentence = kBipNSentence1,
     .panel = DrawB1Panel,
     .panel_x = 10,
     .panel_y = 170,
     .path = kBipNLt1ToReg,
     .caption_x = 225,
     .caption_y = 360,
     .caption = {"BIP-8"},
     .band_top = 160,
     .band_left = 40},
    {.sentence = kBipNSentence2,
     .panel = DrawB1Panel,
     .panel_x = 10,
     .panel_y = 170,
     .path = kBipNRegToLt2,
     .caption_x = 315,
     .caption_y = 360,
     .caption = {"BIP-8"},
     .band_top = 160,
     .band_left = 40},
    {.sentence = kBipNSentence3,
     .panel = DrawV5Bip2Panel,
     .panel_x = 10,
     .panel_y = 50,
     .path = kBipNLovc1ToLovc2,
     .caption_x = 495,
     .caption_y = 380,
     .caption = {"BIP-2"},
     .band_top = 135},
    {.sentence = kBipNSentence4,
     .panel = DrawV5FebePanel,
     .panel_x = 10,
     .panel_y = 50,
     .path = kBipNFebe,
     .caption_x = 420,
     .caption_y = 400,
     .caption = {"FEBE (REI)"},
     .band_top = 135},
};

// BIP-8: the high-order path between HOVC(1) and HOVC(2). From the EXC defect (errors over the
// higher threshold) on, every path is Cyan. EXC sends no FERF back: errors go back as FEBE only.

constexpr SentencePart kBip8Sentence1[] = {
    {10, 40, "Результат обработки сигнала по алгоритму BIP-8 в HOVC-1 передается в прямом"_cp866},
    {10, 55, "направлении до HOVC-2."_cp866},
};
// One line made of three parts, because a part has a single settled colour. They must join without
// a gap: "сообщает HOVC-1 " has 16 characters with its trailing blank and ends at 10 + 128 = 138,
// and the 49 characters of the emphasis end at 138 + 392 = 530, where the full stop goes. The
// emphasis settles in the colour of the FEBE path, which links the words to the drawing.
constexpr SentencePart kBip8Sentence2[] = {
    {200, 55, "В обратном направлении формируется сигнал FEBE, который"_cp866},
    {10, 70, "сообщает HOVC-1 "_cp866},
    {138, 70, "число ошибок, обнаруженных в HOVC-2 по коду BIP-8"_cp866, kPathColour},
    {530, 70, "."_cp866},
};
// The emphasis crosses a line break and so takes two parts, at (590, 70) and (10, 85). The 34
// characters of the second end at 10 + 272 = 282, where the comma follows at once. At first the
// whole sentence is White; the Cyan appears when it settles.
constexpr SentencePart kBip8Sentence3[] = {
    {550, 70, "Если "_cp866},
    {590, 70, "BER"_cp866, kThresholdColour},
    {10, 85, "превышает установленный порог 1E-4"_cp866, kThresholdColour},
    {282, 85, ", то HOVC(2) фиксирует дефект EXC; FERF при"_cp866},
    {10, 100, "этом не формируется."_cp866},
};
constexpr SentencePart kBip8Sentence4[] = {
    {182, 100, "HOVC(2) может передать AIS вплоть до LOVC(2)."_cp866},
};
constexpr SentencePart kBip8Sentence5[] = {
    {554, 100, "LOVC(2),"_cp866},
    {10, 115, "обнаружив AIS, посылает в обратном направлении сигнал FERF (RDI)."_cp866},
};
// The 12 characters of the first part end at 542 + 96 = 638, right at the edge of the screen.
constexpr SentencePart kBip8Sentence6[] = {
    {542, 115, "Сигнал AIS в"_cp866},
    {10, 130, "прямом направлении передается дальше."_cp866},
};

// Its filled point at (460, 390) is used again: the EXC step redraws that circle in Cyan, and the
// AIS path starts at its right edge. The three coordinates have to change together.
constexpr PathStep kBip8Hovc1ToHovc2[] = {
    PathLine(133, 390, 457, 390),
    Head(457, 390, 454, 387, 393),
    FilledPoint(460, 390),
    OpenPoint(130, 390),
};
// Returns at y = 410, 20 pixels below the forward line, with a bend of radius 9 between the two
// levels.
constexpr PathStep kBip8Febe[] = {
    OpenPoint(460, 410),           Turn(463, 400, 9),     PathLine(133, 410, 457, 410),
    Head(133, 410, 136, 407, 413), FilledPoint(130, 410),
};
// EXC found where the BIP-8 path arrives: its point turns Cyan.
constexpr PathStep kBip8Exc[] = {FilledPoint(460, 390)};
// Leaves the EXC point at x = 463 and drops from 390 to 400, the level on which it reaches
// LOVC(2).
constexpr PathStep kBip8AisToLovc2[] = {
    PathLine(463, 390, 487, 400),  OpenPoint(490, 400),   PathLine(493, 400, 547, 400),
    Head(547, 400, 544, 403, 397), FilledPoint(550, 400),
};
// Returns at y = 455, well below the FEBE line at 410 and the EXC caption at 423, which are both
// still on the screen. The bend therefore needs radius 27: around y = 426 it spans 399 to 453.
constexpr PathStep kBip8FerfLovc2ToLovc1[] = {
    OpenPoint(550, 455),         Turn(553, 426, 27),   PathLine(547, 455, 43, 455),
    Head(43, 455, 46, 452, 458), FilledPoint(40, 455),
};
// Goes on from the LOVC(2) point at (550, 400) and ends in a bare arrowhead, since the signal
// leaves the chain.
constexpr PathStep kBip8AisOutOfLovc2[] = {
    PathLine(553, 400, 577, 410),
    OpenPoint(580, 410),
    PathLine(583, 410, 620, 410),
    Head(620, 410, 617, 413, 407),
};

// The first two steps keep the default path colour and the rest set kThresholdColour, so the
// normal BIP-8 and FEBE exchange stays LightMagenta beside the consequences of EXC. The second
// step clears down to 317 instead of 310, which is still above the blocks at y = 320; a larger
// value would cut into the chain.
constexpr ScenarioStep kBip8Steps[] = {
    {.sentence = kBip8Sentence1,
     .panel = DrawB3Panel,
     .panel_x = 10,
     .panel_y = 50,
     .path = kBip8Hovc1ToHovc2,
     .caption_x = 315,
     .caption_y = 380,
     .caption = {"BIP-8"},
     .band_top = 130},
    {.sentence = kBip8Sentence2,
     .panel = DrawG1FebePanel,
     .panel_x = 10,
     .panel_y = 50,
     .path = kBip8Febe,
     .caption_x = 320,
     .caption_y = 400,
     .caption = {"FEBE (REI)"},
     .band_top = 120,
     .band_bottom = 317},
    {.sentence = kBip8Sentence3,
     .panel = DrawB3Panel,
     .panel_x = 10,
     .panel_y = 50,
     .path = kBip8Exc,
     .path_colour = kThresholdColour,
     .caption_x = 430,
     .caption_y = 423,
     .caption = {"EXC"},
     .band_top = 135},
    {.sentence = kBip8Sentence4,
     .panel = DrawVc12AisPanel,
     .panel_x = 10,
     .panel_y = 80,
     .path = kBip8AisToLovc2,
     .path_colour = kThresholdColour,
     .caption_x = 495,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 160},
    {.sentence = kBip8Sentence5,
     .panel = DrawV5FerfPanel,
     .panel_x = 10,
     .panel_y = 80,
     .path = kBip8FerfLovc2ToLovc1,
     .path_colour = kThresholdColour,
     .caption_x = 520,
     .caption_y = 425,
     .caption = {"FERF (RDI)"},
     .band_top = 165},
    {.sentence = kBip8Sentence6,
     .panel = DrawC12AisPanel,
     .panel_x = 10,
     .panel_y = 75,
     .path = kBip8AisOutOfLovc2,
     .path_colour = kThresholdColour,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 165},
};

// BIP-24: the multiplex section between LT(1) and LT(2). From the EXC defect (errors over the
// higher threshold) on, every path is Cyan. EXC sends no FERF back: errors go back as FEBE only.

constexpr SentencePart kBip24Sentence1[] = {
    {10, 45, "   Результат обработки сигнала по алгоритму BIP-24 в LT-1 передается до LT-2."_cp866},
};
// The emphasis is split over two lines. The first part has 72 characters with its trailing blank,
// so "число" starts at 10 + 72 * 8 = 586. The 47 characters on the next line end at 10 + 376 =
// 386, where the full stop stands.
constexpr SentencePart kBip24Sentence2[] = {
    {10, 60, "LT-2 посылает в обратном направлении сигнал FEBE, который сообщает LT-1 "_cp866},
    {586, 60, "число"_cp866, kPathColour},
    {10, 75, "ошибок, обнаруженных в приемнике LT-2 по BIP-24"_cp866, kPathColour},
    {386, 75, "."_cp866},
};
// The 8 characters of "Если же " put the emphasis at 410 + 64 = 474, and the 4 characters of
// "1E-3" put the comma at 10 + 32 = 42. Changing the threshold text to another length means moving
// the part after it.
constexpr SentencePart kBip24Sentence3[] = {
    {410, 75, "Если же "_cp866},
    {474, 75, "BER превышает порог"_cp866, kThresholdColour},
    {10, 90, "1E-3"_cp866, kThresholdColour},
    {42, 90, ", то в LT(2) фиксируется дефект EXC, а FERF (RDI) при этом не формируется."_cp866},
};
// Takes a new line because the sentence before ends at 42 + 74 * 8 = 634.
constexpr SentencePart kBip24Sentence4[] = {
    {10, 105, "В прямом направлении LT(2) может передать AU-AIS."_cp866},
};
constexpr SentencePart kBip24Sentence5[] = {
    {414, 105, "HOVC(2), обнаружив AIS на"_cp866},
    {10, 120, "своем входе, формирует FERF, передаваемый в обратном направлении."_cp866},
};
constexpr SentencePart kBip24Sentence6[] = {
    {545, 120, "В прямом"_cp866},
    {10, 135, "направлении сигнал AIS пропускается до LOVC(2)."_cp866},
};
constexpr SentencePart kBip24Sentence7[] = {
    {400, 135, "LOVC(2), обнаружив AIS,"_cp866},
    {10, 150, "отправляет в обратном направлении сигнал FERF."_cp866},
};
// The last line of narration. At y = 150 it ends at 158, so the band of its step may not start
// higher than that; it starts at 165.
constexpr SentencePart kBip24Sentence8[] = {
    {390, 150, "Далее AIS передается вперед."_cp866},
};

// Passes the regenerator without a point there, unlike the BIP-8 paths of the BIP-N page, because
// this parity covers the whole section from LT-1 to LT-2.
constexpr PathStep kBip24Lt1ToLt2[] = {
    PathLine(223, 370, 367, 370),
    Head(367, 370, 364, 373, 367),
    FilledPoint(370, 370),
    OpenPoint(220, 370),
};
// The bend of radius 10 around y = 380 spans 370 to 390 and leads from the arrival point down to
// the return line at 391.
constexpr PathStep kBip24Febe[] = {
    OpenPoint(370, 391),           Turn(373, 380, 10),    PathLine(223, 391, 367, 391),
    Head(223, 391, 226, 389, 394), FilledPoint(220, 391),
};
// EXC found where the BIP-24 path arrives: its point turns Cyan.
constexpr PathStep kBip24Exc[] = {FilledPoint(370, 370)};
// Starts at the right edge of the EXC point, x = 373, and drops by 10 pixels. The paths to LOVC(2)
// and out of it drop by 10 more each, so the forward levels are 380, 390 and 400.
constexpr PathStep kBip24AisToHovc2[] = {
    PathLine(373, 370, 397, 380), OpenPoint(400, 380),           PathLine(400, 380, 457, 380),
    FilledPoint(460, 380),        Head(457, 380, 454, 383, 377),
};
// Returns at y = 425, between the FEBE line at 391 and the later FERF line at 445, so the three
// backward paths can be told apart at the end of the page.
constexpr PathStep kBip24FerfHovc2ToHovc1[] = {
    OpenPoint(460, 425),           Turn(460, 402, 22),    PathLine(457, 425, 133, 425),
    Head(133, 425, 136, 422, 428), FilledPoint(130, 425),
};
constexpr PathStep kBip24AisToLovc2[] = {
    PathLine(463, 380, 487, 390),  OpenPoint(490, 390),   PathLine(493, 390, 547, 390),
    Head(547, 390, 544, 393, 387), FilledPoint(550, 390),
};
// The bend of radius 27 around y = 416 spans 389 to 443, from the forward level 390 to the return
// line at 445.
constexpr PathStep kBip24FerfLovc2ToLovc1[] = {
    OpenPoint(550, 445),         Turn(553, 416, 27),   PathLine(547, 445, 43, 445),
    Head(43, 445, 46, 442, 448), FilledPoint(40, 445),
};
constexpr PathStep kBip24AisOutOfLovc2[] = {
    PathLine(553, 390, 577, 400),
    OpenPoint(580, 400),
    PathLine(583, 400, 620, 400),
    Head(620, 400, 617, 403, 397),
};

// The breaks and hyphens are set by hand for 8-pixel characters from x = 10, so a line may have at
// most 78 characters before it passes x = 640.
constexpr std::string_view kB2CheckLines[] = {
    "Байты контроля ошибок B2 выделяются из MSOH. По принятому циклу STM-N"_cp866,
    "вычисляется код BIP-24, который сравнивается с байтами B2, выделенными из"_cp866,
    "следующего цикла. Число найденных ошибок уходит обратно в сообщении \"FEBE\""_cp866,
    "(байт M1), а кроме того формируются сигналы дефектов: ухудшение качества"_cp866,
    "сигнала (SD) и чрезмерные ошибки (EXC). Дефект EXC формируется при коэффици-"_cp866,
    "енте ошибок больше 1E-3, а дефект SD - в диапазоне от 1E-5 до 1E-9. Эти сиг-"_cp866,
    "налы служат для автоматического переключения на резерв и передаются по кана-"_cp866,
    "лам сети управления TMN."_cp866,
};

// After the first step: how the B2 check works, read at a key of its own.
void ShowB2CheckNote() {
  // Called as after_step, when the first step has cleared its band and taken its prompt away, so
  // the note has to put up a prompt of its own and wait for a key.
  RunPageStep({.draw =
                   [] {
                     SetColor(LightRed);
                     // Eight lines at a pitch of 15 reach from y = 140 to 245, inside the area
                     // that the key clears.
                     DrawTextColumn(10, 140, 15, kB2CheckLines);
                     // OutTextXY takes no colour argument, so the colour has to change between the
                     // note and the prompt.
                     SetColor(LightGreen);
                     OutTextXY(500, 20, "Press any key");
                   },
               .keys = {{kAnyKey, Go::kNext, [] { ClearRect(0, 60, 640, 310); }}}});
}

// The first step clears from y = 60 so that the note in its after_step finds an empty area. The
// second and third steps share one panel, since EXC adds a threshold to the same error count, and
// from the third on the paths are Cyan. Any new step must keep band_top below its last line of
// narration, as the cleared text would not be drawn again before the sentence settles.
constexpr ScenarioStep kBip24Steps[] = {
    {.sentence = kBip24Sentence1,
     .panel = DrawB2Panel,
     .panel_x = 10,
     .panel_y = 170,
     .path = kBip24Lt1ToLt2,
     .caption_x = 320,
     .caption_y = 360,
     .caption = {"BIP-24"},
     .band_top = 60,
     .band_left = 40,
     .after_step = ShowB2CheckNote},
    {.sentence = kBip24Sentence2,
     .panel = DrawM1Panel,
     .panel_x = 10,
     .panel_y = 110,
     .path = kBip24Febe,
     .caption_x = 320,
     .caption_y = 380,
     .caption = {"FEBE (REI)"},
     .band_top = 135},
    {.sentence = kBip24Sentence3,
     .panel = DrawM1Panel,
     .panel_x = 10,
     .panel_y = 110,
     .path = kBip24Exc,
     .path_colour = kThresholdColour,
     .caption_x = 340,
     .caption_y = 403,
     .caption = {"EXC"},
     .band_top = 135},
    {.sentence = kBip24Sentence4,
     .panel = DrawAu4AisPanel,
     .panel_x = 10,
     .panel_y = 150,
     .path = kBip24AisToHovc2,
     .path_colour = kThresholdColour,
     .caption_x = 415,
     .caption_y = 370,
     .caption = {"AIS"},
     .band_top = 150},
    {.sentence = kBip24Sentence5,
     .panel = DrawVcAisPanel,
     .panel_x = 10,
     .panel_y = 80,
     .path = kBip24FerfHovc2ToHovc1,
     .path_colour = kThresholdColour,
     .caption_x = 420,
     .caption_y = 415,
     .caption = {"FERF (RDI)"},
     .band_top = 140},
    {.sentence = kBip24Sentence6,
     .panel = DrawVc12AisPanel,
     .panel_x = 10,
     .panel_y = 80,
     .path = kBip24AisToLovc2,
     .path_colour = kThresholdColour,
     .caption_x = 495,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 160},
    {.sentence = kBip24Sentence7,
     .panel = DrawV5FerfPanel,
     .panel_x = 10,
     .panel_y = 80,
     .path = kBip24FerfLovc2ToLovc1,
     .path_colour = kThresholdColour,
     .caption_x = 520,
     .caption_y = 425,
     .caption = {"FERF (RDI)"},
     .band_top = 165},
    {.sentence = kBip24Sentence8,
     .panel = DrawC12AisPanel,
     .panel_x = 10,
     .panel_y = 85,
     .path = kBip24AisOutOfLovc2,
     .path_colour = kThresholdColour,
     .caption_x = 585,
     .caption_y = 380,
     .caption = {"AIS"},
     .band_top = 165},
};

}  // namespace

void ShowBipNScenario() {
  DrawScenarioFrame("BIP-N");
  // Four steps and the closing wait take five keys.
  for (const auto& step : kBipNSteps) RunScenarioStep(step);
  WaitAtScenarioEnd();
}

void ShowBip8Scenario() {
  DrawScenarioFrame("BIP-8");
  for (const auto& step : kBip8Steps) RunScenarioStep(step);
  WaitAtScenarioEnd(LightCyan);  // the colour the last sentence leaves
}

void ShowBip24Scenario() {
  DrawScenarioFrame("BIP-24");
  // The eight steps, the B2 note after the first and the closing wait take ten keys in all. The
  // note runs from the table, so the loop is the same as for the other pages.
  for (const auto& step : kBip24Steps) RunScenarioStep(step);
  WaitAtScenarioEnd();
}

}  // namespace faultlab
