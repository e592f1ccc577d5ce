#include "shell.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <string>

#include "pages.h"
#include "questions.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kEnter = 13;
constexpr int kEsc = 27;

constexpr SectionPage kSection1[] = {{ShowPdhSdhIntro, true},
                                     {ShowSdhLevels, false},
                                     {ShowSdhMuxPrinciples, false},
                                     {ShowMuxStructureElements, false}};
constexpr SectionPage kSection2[] = {{ShowC12Intro, false},
                                     {ShowC12Multiframe, false},
                                     {ShowC12Structure, false},
                                     {ShowC12FrameMatrix, false},
                                     {ShowC12SerialLayout, false},
                                     {ShowC12BitPlacement, false},
                                     {ShowC12Justification, false},
                                     {ShowC12JustificationBits, false},
                                     {ShowC12PositiveJustification, false},
                                     {ShowC12MappingModes, false},
                                     {ShowC12BitSynchronous, false},
                                     {ShowC12ByteSynchronous, false}};
constexpr SectionPage kSection3[] = {
    {ShowVc12Intro, false},         {ShowVc12Formation, true}, {ShowVc12OverheadPositions, false},
    {ShowVc12OverheadBytes, false}, {ShowV5Bits, false},       {ShowBip2SecondStage, false},
    {ShowV5Indications, false},     {ShowVc12Summary, false}};
constexpr SectionPage kSection4[] = {{ShowTu12Intro, false},
                                     {ShowTu12Formation, false},
                                     {ShowTu12VcPosition, false},
                                     {ShowTuPayloadShift, false},
                                     {ShowTuPointerBits, false},
                                     {ShowTuPointerIncrease, false},
                                     {ShowTuPointerDecrease, false},
                                     {ShowTuPointerMajority, false},
                                     {ShowNdfExampleStart, false},
                                     {ShowNdfExampleFrames, false},
                                     {ShowNdfExampleShift, false},
                                     {ShowNdfExampleNewPointer, false},
                                     {ShowV3AndByte35, false},
                                     {ShowPayloadAndTransferCycles, false},
                                     {ShowNoJustification, false},
                                     {ShowPositiveJustification, false},
                                     {ShowNegativeJustification, false}};
constexpr SectionPage kSection5[] = {{ShowTug2Title, false},        {ShowTug2Intro, false},
                                     {ShowTu12Frames, false},       {ShowTu12ColumnNumbers, false},
                                     {ShowTug2Interleaving, false}, {ShowTug2Frame, false}};
constexpr SectionPage kSection6[] = {{ShowTug3Intro, false},
                                     {ShowTug2Frame, false},
                                     {ShowTug3Formation, false},
                                     {ShowTug3NpiBytes, false}};
constexpr SectionPage kSection7[] = {{ShowVc4Intro, false}, {ShowVc4Formation, false},
                                     {ShowPohJ1, false},    {ShowPohB3, false},
                                     {ShowPohG1, false},    {ShowPohOtherBytes, false}};
constexpr SectionPage kSection8[] = {{ShowAu4Intro, false},       {ShowAuohBytes, false},
                                     {ShowAuPointer, false},      {ShowAuTriadNumbering, false},
                                     {ShowAuPayloadShift, false}, {ShowAuNewDataExample, false},
                                     {ShowAuNdfStep1, false},     {ShowAuNdfStep2, false},
                                     {ShowAuNdfStep3, false},     {ShowAuJustificationBytes, false},
                                     {ShowAuNegativeRule, false}, {ShowAuNegativeExample, false},
                                     {ShowAuPositiveRule, false}, {ShowAuPositiveExample, false}};
constexpr SectionPage kSection9[] = {{ShowStm1Intro, false}, {ShowSohContents, false},
                                     {ShowRsohBytes, false}, {ShowRsohBytesMore, false},
                                     {ShowMsohBytes, false}, {ShowMsohBytesMore, false},
                                     {ShowStm1Rate, false}};

template <int N>
constexpr Section Of(const SectionPage (&pages)[N]) {
  return {pages, N};
}

// Reads one key; a key without a character (0, scan code) comes back as -1.
int ReadPlainKey() {
  const int k = ReadKey();
  if (k != 0) return k;
  ReadKey();
  return -1;
}

}  // namespace

const Section kSectionTable[10] = {{nullptr, 0},  Of(kSection1), Of(kSection2), Of(kSection3),
                                   Of(kSection4), Of(kSection5), Of(kSection6), Of(kSection7),
                                   Of(kSection8), Of(kSection9)};

bool StartGraphics() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  const int result = GraphResult();
  if (result == grOk) return false;
  WriteLn(std::string("Ошибка инициализации графики:"_cp866) + GraphErrorMsg(result));
  std::string ignored;
  ReadLn(ignored);  // ends at Enter, or when standard input is closed
  return true;
}

void ShowTitlePage() {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightRed);
  OutTextXY(160, 120, "лабораторная работа"_cp866);
  OutTextXY(240, 160, "по курсу "_cp866);
  SetColor(LightCyan);
  OutTextXY(110, 210, " Цифровые системы передачи "_cp866);
  OutTextXY(110, 250, "плезиохронной и синхронной "_cp866);
  OutTextXY(110, 290, "        иерархии "_cp866);
  SetColor(White);
  OutTextXY(100, 450, "Для продолжения нажмите Enter"_cp866);
  std::string ignored;
  ReadLn(ignored);
}

void ShowContentsMenu() {
  static constexpr std::string_view kItems[] = {
      "    1 - Описание сети SDH."_cp866,
      "    2 - Формирование контейнера С12"_cp866,
      "    3 - Формирование виртуального контейнера VC12"_cp866,
      "    4 - Формирование транспортного блока ТU12"_cp866,
      "    5 - Формирование группы транспортных блоков ТUG2"_cp866,
      "    6 - Формирование группы транспортных блоков ТUG3"_cp866,
      "    7 - Формирование виртуального контейнера VC4"_cp866,
      "    8 - Формирование административного блока AU4"_cp866,
      "    9 - Формирование синхронного транспортного модуля STM-1"_cp866,
      "    0 - Задачи"_cp866,
      "Enter - Контрольные вопросы"_cp866,
      "  Esc - Выход"_cp866,
  };
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(Yellow);
  OutTextXY(200, 70, "Содержание"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  int y = 110;
  for (const auto item : kItems) {
    OutTextXY(70, y, item);
    y += 20;
  }
  SetColor(White);
  OutTextXY(100, 380, "Введите номер пункта"_cp866);
}

int ReadMenuKey() {
  for (;;) {
    const int k = ReadPlainKey();
    if (k == kEnter || k == kEsc || (k >= '0' && k <= '9')) return k;
  }
}

int ReadKeyInRange(int low, int high) {
  for (;;) {
    const int k = ReadPlainKey();
    if (k >= 0 && static_cast<unsigned char>(k) >= static_cast<unsigned char>(low) &&
        static_cast<unsigned char>(k) <= static_cast<unsigned char>(high))
      return k;
  }
}

bool AskContinue() {
  SetColor(LightGreen);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(20, 470, "Нажмите ENTER для продолжения, или 0 для выхода в главное меню"_cp866);
  for (;;) {
    const int k = ReadPlainKey();
    if (k == kEnter) return false;
    if (k == '0') return true;
  }
}

void RunSection(int number) {
  const Section& section = kSectionTable[number];
  for (int i = 0; i < section.count; ++i) {
    if (section.pages[i].clear_first) ClearDevice();
    section.pages[i].show();
    if (AskContinue() && i + 1 < section.count) return;
  }
}

void RunContentsLoop() {
  ShowTitlePage();
  for (;;) {
    ShowContentsMenu();
    const int k = ReadMenuKey();
    if (k == kEsc) return;
    if (k >= '1' && k <= '9') {
      RunSection(k - '0');
    } else if (k == '0') {
      StartTasks();
      AskContinue();
    } else if (k == kEnter) {
      StartControlQuestions();
      AskContinue();
    }
  }
}

int RunMuxlab() {
  // A failed start is a failure: exit status 1 after the message.
  if (StartGraphics()) return 1;
  Randomize();
  RunContentsLoop();
  CloseGraph();
  return 0;
}

}  // namespace muxlab
