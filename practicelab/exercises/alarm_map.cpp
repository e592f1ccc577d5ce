// Exercise 9, the alarm map.
#include "exercises/alarm_map.h"

#include <labscreen/catalogue.h>
#include <labscreen/cp866.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string_view>
#include <vector>

#include "network_model.h"
#include "scenario_frame.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::Backward;
using sdhframe::Fault;
using sdhframe::FaultKind;
using sdhframe::Forward;
using sdhframe::Station;

namespace {

// faultlab's chain, higher up than on its scenario pages: blocks from y = 45 to 200, the
// forward line at 80, the backward line at 165; block k spans x = 10 + 90k ... 40 + 90k.
constexpr int kChainA = 10;
// Vertical offset handed to DrawNetworkModel and added to the path levels below, so chain and
// arrows move together. The answer rows at 206 and 226 are fixed and do not follow it.
constexpr int kChainB = -20;
constexpr int BlockLeft(int k) { return kChainA + 90 * k; }
// Block 2 ends at 220 and block 3 starts at 280, which leaves 60 pixels between neighbours for
// links and arrows.
constexpr int BlockRight(int k) { return kChainA + 90 * k + 30; }
constexpr int kForwardLineY = kChainB + 100;

// The answer fields under the chain, one column per station.
constexpr int kOnRowY = 206;
constexpr int kBackRowY = 226;
constexpr int FieldX(int k) { return BlockLeft(k) - 2; }

// Levels of the solution's paths (faultlab's levels, moved with the chain): forward signals
// by layer, then the backward ones by the trail they answer for.
constexpr int LevelOf(Forward f) {
  // With the present offset the levels are 87 for MS-AIS, 95 for AU-AIS and 105 for TU-AIS. kNone
  // is a valid argument here: DrawStationArrows passes it for the AIS that leaves for the
  // tributary, which gets 115.
  switch (f) {
    case Forward::kMsAis:
      return kChainB + 107;
    case Forward::kAuAis:
      return kChainB + 115;
    case Forward::kTuAis:
      return kChainB + 125;
    case Forward::kNone:
      break;
  }
  return kChainB + 135;  // the tributary's AIS out of LOVC(2)
}
constexpr int LevelOf(Backward b) {
  // RDI and REI of one trail share a level: 110 for MS, 120 for HP, 130 for LP. A station has a
  // single back value, so it cannot draw both. kNone would get the LP level, but DrawStationArrows
  // skips it before asking.
  switch (b) {
    case Backward::kMsRdi:
    case Backward::kMsRei:
      return kChainB + 130;
    case Backward::kHpRdi:
    case Backward::kHpRei:
      return kChainB + 140;
    case Backward::kLpRdi:
    case Backward::kLpRei:
    case Backward::kNone:
      break;
  }
  return kChainB + 150;
}

constexpr std::string_view kNoneName = "ничего"_cp866;
constexpr std::string_view kRowsLine =
    "Поля: верхний ряд - что станция передает вперед, нижний - что назад."_cp866;
// The digits printed here have to equal the numeric values of Forward and Backward, because the
// right answers are made by casting those enums to int. If an enum is reordered, these lines must
// change with it.
constexpr std::string_view kListLines[] = {
    "Вперед: 0 - ничего  1 - MS-AIS  2 - AU-AIS  3 - TU-AIS"_cp866,
    "Назад:  0 - ничего  1 - MS-RDI  2 - HP-RDI  3 - LP-RDI"_cp866,
    "        4 - MS-REI  5 - HP-REI  6 - LP-REI   ранее: FERF = RDI, FEBE = REI"_cp866,
};
constexpr std::string_view kQuestionLine =
    "Что передает каждая станция вперед и назад? Стрелки - поле, цифра - выбор."_cp866;

// ShowAlarmMapTask takes no arguments, so the fault reaches it through this variable. The
// question's draw closure sets it just before the call, and drawing another task overwrites it.
Fault g_fault = {FaultKind::kLos, 3};  // the fault ShowAlarmMapTask draws

std::string Text(std::string_view s) { return std::string(s); }
std::string Name(Station s) { return Text(sdhframe::NameOf(s)); }
int Index(Station s) { return static_cast<int>(s); }

// Hop h joins station h to station h + 1, so h must stay below the last station index.
std::string HopText(int hop) {
  return Name(static_cast<Station>(hop)) + " - " + Name(static_cast<Station>(hop + 1));
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// The figure of the task: the chain, the fault on its link, the rows and the lists.
void DrawAlarmFigure(const Fault& fault) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(LightGray);
  OutTextXY(20, 26, kRowsLine);
  faultlab::DrawNetworkModel(kChainA, kChainB);

  // The link the fault stands on: into the station, or the hop.
  const int to = fault.kind == FaultKind::kBitErrors ? fault.place + 1 : fault.place;
  // For bit errors place is a hop, for the other kinds the receiving station; "to" brings both to
  // the station at the right end of the link. LOS at station 3 gives x1 = 220, x2 = 280 and mid =
  // 250. "to" must be at least 1, because the link starts at the block before it.
  const int x1 = BlockRight(to - 1), x2 = BlockLeft(to), mid = (x1 + x2) / 2;
  const int y = kForwardLineY;
  SetColor(LightRed);
  Line(x1, y, x2, y);
  std::string label;
  if (fault.kind == FaultKind::kBitErrors) {
    Line(mid - 12, y, mid - 8, y - 4);
    Line(mid - 8, y - 4, mid - 4, y + 4);
    Line(mid - 4, y + 4, mid, y - 4);
    Line(mid, y - 4, mid + 4, y + 4);
    Line(mid + 4, y + 4, mid + 8, y - 4);
    Line(mid + 8, y - 4, mid + 12, y);
    label = Text("ошибки"_cp866);
  } else {
    Line(mid - 5, y - 5, mid + 5, y + 5);
    Line(mid - 5, y + 5, mid + 5, y - 5);
    label = Text(sdhframe::NameOf(fault.kind));
  }
  SetColor(Yellow);
  OutTextXY(mid - TextWidth(label) / 2, y - 18, label);

  SetColor(LightCyan);
  DrawTextColumn(20, 250, 12, kListLines);
}

// faultlab's arrows: an open point at the sender, the line, the head and a filled point at
// the receiver; a backward path first turns down from the forward level.
std::vector<faultlab::PathStep> ForwardPath(int from, Forward signal) {
  using namespace faultlab;
  const int y = LevelOf(signal);
  const int x = BlockRight(from);
  // The last station has no next block to point at, so its arrow runs a fixed distance to the
  // right and has no filled end point.
  if (from + 1 >= sdhframe::kStationCount)  // out of LOVC(2), to its tributary
    return {OpenPoint(x, y), PathLine(x + 3, y, x + 40, y), Head(x + 40, y, x + 37, y + 3, y - 3)};
  const int end = BlockLeft(from + 1);
  return {OpenPoint(x, y), PathLine(x + 3, y, end - 3, y), Head(end - 3, y, end - 6, y + 3, y - 3),
          FilledPoint(end, y)};
}

std::vector<faultlab::PathStep> BackwardPath(int from, Backward signal) {
  using namespace faultlab;
  const int y = LevelOf(signal);
  const int x = BlockLeft(from);
  // FarEndOf gives an optional; a signal without a far end would be drawn to LOVC(1), the leftmost
  // block. DrawStationArrows filters out kNone before it gets here.
  const int end = BlockRight(Index(sdhframe::FarEndOf(signal).value_or(Station::kLovc1)));
  return {OpenPoint(x, y), Turn(x + 3, y - 12, 12), PathLine(x - 3, y, end + 3, y),
          Head(end + 3, y, end + 6, y - 3, y + 3), FilledPoint(end, y)};
}

// Captions: a forward signal's under its line, clear of the chain's forward line; a backward
// signal's above its line, left of the sender.
void DrawStationArrows(const sdhframe::AlarmMap& map, int k) {
  const sdhframe::StationAlarms& s = map.stations[static_cast<std::size_t>(k)];
  SetTextStyle(DefaultFont, HorizDir, 1);
  if (s.on != Forward::kNone) {
    faultlab::DrawPath(ForwardPath(k, s.on), LightMagenta);
    SetColor(Yellow);
    OutTextXY(BlockRight(k) + 6, LevelOf(s.on) + 4, sdhframe::NameOf(s.on));
  }
  // The tributary's AIS is a flag of the map and not a Forward value, so it is tested apart from
  // s.on. kNone serves only as the key to its level.
  if (k == Index(Station::kLovc2) && map.tributary_ais) {
    faultlab::DrawPath(ForwardPath(k, Forward::kNone), LightMagenta);
    SetColor(Yellow);
    OutTextXY(BlockRight(k) + 6, LevelOf(Forward::kNone) + 4, "AIS");
  }
  if (s.back != Backward::kNone) {
    faultlab::DrawPath(BackwardPath(k, s.back), LightMagenta);
    SetColor(Yellow);
    OutTextXY(BlockLeft(k) - 54, LevelOf(s.back) - 10, sdhframe::NameOf(s.back));
  }
}

int SentenceY(int k) { return kSolutionTop + 12 * k; }

void DrawSolutionStep(const Fault& fault, int step) {
  // A step is a station index, starting from LOVC(1). Each step repaints the sentence before it
  // from white to light cyan, then adds its own arrows and sentence. Older lines are not drawn
  // again, so the steps have to run in order on the same screen.
  const sdhframe::AlarmMap map = sdhframe::MapOf(fault);
  // This check must stay ahead of DrawStationArrows, which uses the step as an index into
  // map.stations without a test of its own.
  if (step < 0 || step >= sdhframe::kStationCount) return;
  SetTextStyle(DefaultFont, HorizDir, 1);
  if (step > 0) {
    SetColor(LightCyan);
    OutTextXY(20, SentenceY(step - 1), AlarmStationSentence(fault, static_cast<Station>(step - 1)));
  }
  DrawStationArrows(map, step);
  SetColor(White);
  OutTextXY(20, SentenceY(step), AlarmStationSentence(fault, static_cast<Station>(step)));
}

std::vector<std::string> ForwardChoices() {
  std::vector<std::string> out;
  // Entry i has to describe enum value i, because the right answer is stored as that value's
  // digit. Value 0 shows kNoneName in place of its NameOf text.
  for (int i = 0; i < sdhframe::kForwardCount; ++i)
    out.push_back(i == 0 ? Text(kNoneName) : Text(sdhframe::NameOf(static_cast<Forward>(i))));
  return out;
}
std::vector<std::string> BackwardChoices() {
  std::vector<std::string> out;
  for (int i = 0; i < sdhframe::kBackwardCount; ++i)
    out.push_back(i == 0 ? Text(kNoneName) : Text(sdhframe::NameOf(static_cast<Backward>(i))));
  return out;
}

// The task's data for the trace: the fault's kind and where it stands.
std::vector<std::string> TraceData(const Fault& fault) {
  // Bit errors are recorded by hop, with the stations at both ends; the other faults are recorded
  // by the one station where they stand.
  if (fault.kind == FaultKind::kBitErrors)
    return {"fault=errors", "hop=" + Name(static_cast<Station>(fault.place)) + "-" +
                                Name(static_cast<Station>(fault.place + 1))};
  return {"fault=" + Text(sdhframe::NameOf(fault.kind)),
          "place=" + Name(static_cast<Station>(fault.place))};
}

// The backward signals that pass station k on their way (sent further right, ending further
// left), and those that end there.
std::vector<std::string> BackwardThrough(const sdhframe::AlarmMap& map, int k, bool ending) {
  std::vector<std::string> out;
  // Starts at k + 1, since a backward signal travels left and can reach k only from a station to
  // its right. What k itself sends is left out.
  for (int j = k + 1; j < sdhframe::kStationCount; ++j) {
    const Backward b = map.stations[static_cast<std::size_t>(j)].back;
    if (b == Backward::kNone) continue;
    const int end = Index(sdhframe::FarEndOf(b).value_or(Station::kLovc1));
    // A signal that ends at station 1 counts as ending for k = 1 and as passing for k = 2 and on
    // up to its sender. One that ends to the right of k is in neither list.
    if (ending ? end == k : end < k) out.push_back(Text(sdhframe::NameOf(b)));
  }
  return out;
}

}  // namespace

Fault DrawAlarmFault(TaskRandom& random, int task_number) {
  const std::span<const Fault> all = sdhframe::AllFaults();
  switch (task_number) {
    case 1: {
      // Places 3 and 4 are REG and LT(2), written as bare indexes. The bound in Below(4) has to
      // match the number of entries.
      constexpr Fault kLineFaults[] = {
          {FaultKind::kLos, 3}, {FaultKind::kLos, 4}, {FaultKind::kLof, 3}, {FaultKind::kLof, 4}};
      return kLineFaults[random.Below(4)];
    }
    case 2:
      // Here place is a hop number and not a station, so the bound is kHopCount.
      return {FaultKind::kBitErrors, random.Below(sdhframe::kHopCount)};
    case 3:
      return random.Below(2) == 0 ? Fault{FaultKind::kAuLop, Index(Station::kHovc2)}
                                  : Fault{FaultKind::kTuLop, Index(Station::kLovc2)};
    default:
      return all[static_cast<std::size_t>(random.Below(static_cast<int>(all.size())))];
  }
}

std::string AlarmFaultText(const Fault& fault) {
  // Built ahead of the switch for the four kinds that stand at a station. Bit errors leave it
  // unused, because their place is a hop, and take HopText instead.
  const std::string at =
      Text(TextPiece(" на входе "_cp866)) + Name(static_cast<Station>(fault.place));
  switch (fault.kind) {
    case FaultKind::kLos:
      return Text(TextPiece("потеря сигнала (LOS)"_cp866)) + at;
    case FaultKind::kLof:
      return Text(TextPiece("потеря цикла (LOF)"_cp866)) + at;
    case FaultKind::kAuLop:
      return Text(TextPiece("потеря указателя AU-4 (AU-LOP)"_cp866)) + at;
    case FaultKind::kTuLop:
      return Text(TextPiece("потеря указателя TU-12 (TU-LOP)"_cp866)) + at;
    case FaultKind::kBitErrors:
      return Text(TextPiece("ошибки в битах VC-12 на участке "_cp866)) + HopText(fault.place);
  }
  return {};
}

std::string AlarmStationSentence(const Fault& fault, Station station) {
  // The sentence is chosen from the map and not from the fault, so it agrees with the arrows,
  // which use the same map. A station that inserts a signal returns from its case; the rest break
  // out to the general sentence at the end.
  const sdhframe::AlarmMap map = sdhframe::MapOf(fault);
  const int k = Index(station);
  const sdhframe::StationAlarms& s = map.stations[static_cast<std::size_t>(k)];
  const std::string who = Name(station) + ": ";
  // Names the fault only at the station where it stands; bit errors are excluded because their
  // place would be mistaken for a station. Where this is empty, the RDI branches name the arriving
  // AIS instead: with LOS at LT(2) that station says LOS, with LOS at REG it says MS-AIS.
  const std::string input = fault.kind == FaultKind::kBitErrors || fault.place != k
                                ? std::string()
                                : Text(sdhframe::NameOf(fault.kind));
  switch (station) {
    case Station::kReg:
      if (s.on == Forward::kMsAis)
        return who + Text(TextPiece("на входе "_cp866)) + input +
               Text(TextPiece(" - вперед MS-AIS (все единицы, кроме RSOH), назад ничего."_cp866));
      if ((s.found & sdhframe::kFoundB1Errors) != 0)
        // clang-format off
        return who + Text(TextPiece("ошибки по B1 только учитывает, B1 считает заново; назад ничего."_cp866));
      // clang-format on
      break;
    case Station::kLt2:
      if (s.back == Backward::kMsRdi)
        return who +
               (input.empty() ? Text("MS-AIS (K2 = 111)"_cp866)
                              : Text(TextPiece("на входе "_cp866)) + input) +
               Text(TextPiece(" - назад MS-RDI (FERF, K2 = 110), вперед AU-AIS."_cp866));
      if (s.back == Backward::kMsRei)
        return who +
               ((s.found & sdhframe::kFoundB1Errors) != 0
                    ? Text(TextPiece("ошибки по B1 и B2"_cp866))
                    : Text(TextPiece("ошибки по B2"_cp866))) +
               Text(TextPiece(" - назад MS-REI (FEBE) в байте M1."_cp866));
      break;
    case Station::kHovc2:
      if (s.back == Backward::kHpRdi)
        return who + (input.empty() ? std::string("AU-AIS") : input) +
               Text(TextPiece(" - назад HP-RDI (FERF, G1 бит 5), вперед TU-AIS."_cp866));
      if (s.back == Backward::kHpRei)
        return who + Text(TextPiece("ошибки по B3 - назад HP-REI (FEBE, G1 биты 1-4)."_cp866));
      break;
    case Station::kLovc2:
      if (s.back == Backward::kLpRdi)
        return who + (input.empty() ? std::string("TU-AIS") : input) +
               Text(TextPiece(" - назад LP-RDI (FERF, V5 бит 8), на выход 2 Мбит/с AIS."_cp866));
      if (s.back == Backward::kLpRei)
        return who + Text(TextPiece("ошибки по BIP-2 - назад LP-REI (FEBE, V5 бит 3)."_cp866));
      break;
    case Station::kLovc1:
    case Station::kHovc1:
    case Station::kLt1:
      break;
  }
  // A station that inserts nothing: what ends there, what it passes back unchanged.
  const std::vector<std::string> ending = BackwardThrough(map, k, true);
  const std::vector<std::string> passing = BackwardThrough(map, k, false);
  // Signals that end here come first. A comma follows them if passing ones are still to come,
  // otherwise a semicolon leads into the closing clause.
  std::string out = who;
  if (!ending.empty())
    out += Text(TextPiece("принимает "_cp866)) + Joined(ending) + (passing.empty() ? "; " : ", ");
  if (!passing.empty()) out += Text(TextPiece("пропускает "_cp866)) + Joined(passing) + "; ";
  if (ending.empty() && passing.empty())
    return out + Text(TextPiece("ничего не обнаруживает и ничего не передает."_cp866));
  return out + Text(TextPiece("сам ничего не передает."_cp866));
}

// The map is worked out once, and the closures hold copies of the fault and the map, so the task
// can be drawn long after this function has returned.
Task AlarmMapTaskFor(const Fault& fault) {
  const sdhframe::AlarmMap map = sdhframe::MapOf(fault);
  Task task;
  task.data = TraceData(fault);
  task.given = {Text(TextPiece("Неисправность: "_cp866)) + AlarmFaultText(fault) + "."};

  Question q;
  q.text = {Text(TextPiece("Неисправность: "_cp866)) + AlarmFaultText(fault) + ".",
            Text(kQuestionLine)};
  const std::vector<std::string> on_choices = ForwardChoices();
  const std::vector<std::string> back_choices = BackwardChoices();
  for (int k = 0; k < sdhframe::kStationCount; ++k) {
    const sdhframe::StationAlarms& s = map.stations[static_cast<std::size_t>(k)];
    AnswerField on;
    on.kind = FieldKind::kChoice;
    on.high = sdhframe::kForwardCount - 1;
    on.right = std::to_string(static_cast<int>(s.on));
    on.x = FieldX(k);
    on.y = kOnRowY;
    on.choices = on_choices;
    on.label = Name(static_cast<Station>(k));  // for practicekey; the figure names the stations
    // Kind, x and label carry over from the forward field. Range, right digit, row and choices
    // differ and have to be set again. The two pushes must stay in this order, since the fields
    // are promised in pairs, forward first.
    AnswerField back = on;
    back.high = sdhframe::kBackwardCount - 1;
    back.right = std::to_string(static_cast<int>(s.back));
    back.y = kBackRowY;
    back.choices = back_choices;
    q.fields.push_back(on);
    q.fields.push_back(back);
  }
  q.key_label = Text("Карта аварий: цифры полей по станциям, вперед и назад"_cp866);
  q.point_per_field = true;
  q.fields_per_point = kAlarmFieldsPerStation;
  q.draw = [fault] {
    g_fault = fault;
    ShowAlarmMapTask();
  };
  // A right map is drawn as faultlab draws its signals.
  q.draw_answered = [map] {
    for (int k = 0; k < sdhframe::kStationCount; ++k) DrawStationArrows(map, k);
  };
  // One step per station, which is exactly the range DrawSolutionStep accepts.
  q.solution_steps = sdhframe::kStationCount;
  q.draw_solution = [fault](int step) { DrawSolutionStep(fault, step); };
  task.questions.push_back(std::move(q));
  return task;
}

Task MakeAlarmMapTask(TaskRandom& random, int task_number) {
  return AlarmMapTaskFor(DrawAlarmFault(random, task_number));
}

void ShowAlarmMapTask() { DrawAlarmFigure(g_fault); }

}  // namespace practicelab
