// Exercise 9, the alarm map: its answer key, its tasks per student, the screens a run goes
// through, and its agreement with what faultlab's scenarios show.
#include "exercises/alarm_map.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/dump.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "answer_field.h"
#include "scenarios.h"
#include "task_flow.h"

namespace practicelab {
namespace {

using namespace labscreen;
using namespace labscreen::literals;
namespace lt = labscreen::testing;
using sdhframe::Fault;
using sdhframe::FaultKind;

std::string CpName(const char* utf8) { return labscreen::Utf8ToCp866(utf8); }
std::size_t CpSize(const std::string& cp866) { return cp866.size(); }
std::string Text(std::string_view s) { return std::string(s); }

// The exercise as the shell's table lists it.
const Exercise kAlarmExercise = {9, "    9 - ..."_cp866, "Карта аварий"_cp866, "ShowAlarmMapTask",
                                 3, MakeAlarmMapTask};

// Hand-worked answers, the 14 digits a student types station by station from LOVC(1) (what it
// sends on: 0 none, 1 MS-AIS, 2 AU-AIS, 3 TU-AIS; what back: 0 none, 1 MS-RDI, 2 HP-RDI,
// 3 LP-RDI, 4 MS-REI, 5 HP-REI, 6 LP-REI), keyed by the task line's data.
struct KeyCase {
  const char* data;  // the task line's fields after the exercise and task numbers
  const char* answer;
};
const KeyCase kAnswerKey[] = {
    {"fault=LOS place=REG", "00 00 00 10 21 32 03"},
    {"fault=LOS place=LT(2)", "00 00 00 00 21 32 03"},
    {"fault=LOF place=REG", "00 00 00 10 21 32 03"},
    {"fault=LOF place=LT(2)", "00 00 00 00 21 32 03"},
    {"fault=AU-LOP place=HOVC(2)", "00 00 00 00 00 32 03"},
    {"fault=TU-LOP place=LOVC(2)", "00 00 00 00 00 00 03"},
    {"fault=errors hop=LOVC(1)-HOVC(1)", "00 00 00 00 00 00 06"},
    {"fault=errors hop=HOVC(1)-LT(1)", "00 00 00 00 00 05 06"},
    {"fault=errors hop=LT(1)-REG", "00 00 00 00 04 05 06"},
    {"fault=errors hop=REG-LT(2)", "00 00 00 00 04 05 06"},
    {"fault=errors hop=LT(2)-HOVC(2)", "00 00 00 00 00 05 06"},
    {"fault=errors hop=HOVC(2)-LOVC(2)", "00 00 00 00 00 00 06"},
};

std::string Digits(const char* answer) {
  std::string out;
  for (const char* p = answer; *p; ++p)
    if (*p != ' ') out += *p;
  return out;
}

std::string DataLine(const Task& task) {
  std::string out;
  for (const std::string& d : task.data) out += (out.empty() ? "" : " ") + d;
  return out;
}

const KeyCase* FindKey(const std::string& data) {
  for (const KeyCase& k : kAnswerKey)
    if (data == k.data) return &k;
  return nullptr;
}

// Keys that type the digits into the fields in their order (Tab to the next).
std::string Typing(const std::string& digits) {
  std::string keys;
  for (const char d : digits) keys += std::string(1, d) + "{Tab}";
  return keys;
}

TEST(AlarmMap, EveryFaultsTaskHasTheHandWorkedAnswerKey) {
  ASSERT_EQ(std::size(kAnswerKey), sdhframe::AllFaults().size());
  for (const Fault& f : sdhframe::AllFaults()) {
    const Task task = AlarmMapTaskFor(f);
    const std::string data = DataLine(task);
    SCOPED_TRACE(data);
    const KeyCase* key = FindKey(data);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(task.questions.size(), 1u);
    const Question& q = task.questions[0];
    std::string right;
    for (const AnswerField& field : q.fields) right += field.right;
    EXPECT_EQ(right, Digits(key->answer));
    EXPECT_TRUE(q.point_per_field);
    EXPECT_EQ(q.fields_per_point, 2);
    // The boxes name the choices: on-fields the forward list, back-fields the backward one.
    EXPECT_EQ(ShownText(q.fields[6], "1"), "MS-AIS");
    EXPECT_EQ(ShownText(q.fields[7], "6"), "LP-REI");
    EXPECT_EQ(q.fields[0].high, 3);
    EXPECT_EQ(q.fields[1].high, 6);
  }
}

TEST(AlarmMap, EachTaskOfARunDrawsItsKindOfFaultPerStudent) {
  std::set<std::string> seen[4];
  for (const char* name : {"Иванов", "Ivanov", "Я", "Петрова-Водкина Александра Сергеевна",
                           "student 7", "Ёж", "A", "Сидоров"}) {
    for (int t = 1; t <= 3; ++t) {
      TaskRandom random(CpName(name), 9, t, "");
      const Fault f = DrawAlarmFault(random, t);
      EXPECT_TRUE(sdhframe::CanStand(f));
      const bool line = f.kind == FaultKind::kLos || f.kind == FaultKind::kLof;
      const bool pointer = f.kind == FaultKind::kAuLop || f.kind == FaultKind::kTuLop;
      const bool expected_kind[] = {line, f.kind == FaultKind::kBitErrors, pointer};
      EXPECT_TRUE(expected_kind[t - 1]) << name << " task " << t;
      seen[t].insert(DataLine(AlarmMapTaskFor(f)));
      // The same student draws the same fault again.
      TaskRandom again(CpName(name), 9, t, "");
      EXPECT_EQ(DrawAlarmFault(again, t), f);
    }
  }
  EXPECT_GE(seen[1].size(), 3u);  // names spread over the faults of each kind
  EXPECT_GE(seen[2].size(), 3u);
  EXPECT_EQ(seen[3].size(), 2u);
}

TEST(AlarmMap, EverySentenceAndTextFitsTheScreen) {
  // Texts start at x = 20: 77 cells of 8 pixels end at 636.
  for (const Fault& f : sdhframe::AllFaults()) {
    EXPECT_LE(CpSize(Text("Неисправность: "_cp866) + AlarmFaultText(f) + "."), 77u);
    for (int k = 0; k < sdhframe::kStationCount; ++k) {
      const std::string s = AlarmStationSentence(f, static_cast<sdhframe::Station>(k));
      EXPECT_LE(CpSize(s), 77u) << labscreen::Cp866ToUtf8(s);
    }
  }
}

// Runs exercise 9 for a student, answering each task with answer(task, attempt).
struct AlarmRun {
  RunScore score;
  bool finished = false;
  std::vector<std::string> trace;
};
AlarmRun RunAlarmMap(const char* name,
                     std::function<std::string(const std::string& data, int attempt)> answer) {
  lt::StartHeadless();
  AlarmRun run;
  int attempt = 0, calls = 0;
  std::string data;
  std::size_t seen = 0;
  lt::SetKeyProvider([&]() -> std::string {
    const auto& trace = lt::CapturedTrace();
    for (; seen < trace.size(); ++seen) {
      const std::string& line = trace[seen];
      if (line.rfind("task\t", 0) == 0) {
        // task <ms> 9 <n> fields...
        std::string rest = line;
        for (int i = 0; i < 4; ++i) rest = rest.substr(rest.find('\t') + 1);
        data.clear();
        for (char c : rest) data += c == '\t' ? ' ' : c;
        attempt = 0;
      }
    }
    if (CurrentPageName() != "ShowAlarmMapTask" || ++calls > 200) return "";
    return answer(data, ++attempt);
  });
  try {
    run.finished = RunExerciseTasks(kAlarmExercise, CpName(name), "", run.score);
  } catch (const lt::ScriptExhausted&) {
  }
  lt::SetKeyProvider(nullptr);
  run.trace = lt::CapturedTrace();
  return run;
}

// From any field back to the first (LOVC(1), forward): left along the row, then up.
const std::string kToFirstField = "{Left}{Left}{Left}{Left}{Left}{Left}{Up}";

std::string RightKeys(const std::string& data) {
  const KeyCase* key = FindKey(data);
  return key ? kToFirstField + Typing(Digits(key->answer)) + "{Enter}" : "{Esc}";
}

int Count(const std::vector<std::string>& trace, const std::string& prefix,
          const std::string& end) {
  int n = 0;
  for (const std::string& line : trace)
    n += line.rfind(prefix, 0) == 0 && line.size() >= end.size() &&
         line.compare(line.size() - end.size(), end.size(), end) == 0;
  return n;
}

TEST(AlarmMap, RightAnswersScoreEveryStationAtTheFirstTry) {
  for (const char* name : {"Иванов", "Ivanov", "Я", "Петрова-Водкина Александра Сергеевна"}) {
    SCOPED_TRACE(name);
    const AlarmRun run = RunAlarmMap(name, [](const std::string& data, int attempt) {
      // Keys outside the lists come first and change nothing.
      return attempt == 1 ? "9x{F1}{Bksp}" + RightKeys(data) : std::string("{Enter}");
    });
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.score.tasks, 3);
    EXPECT_EQ(run.score.points, 21);  // seven stations a task
    EXPECT_EQ(run.score.first_try, 21);
    EXPECT_EQ(run.score.second_try, 0);
    EXPECT_EQ(Count(run.trace, "task\t", ""), 3);
    EXPECT_EQ(Count(run.trace, "answer\t", "\tright"), 3);
  }
}

TEST(AlarmMap, EachStationScoresWhereItWasRight) {
  // First try: REG's forward field (the 7th) one off, then all right: six stations a task at
  // the first try, REG at the second.
  const AlarmRun run = RunAlarmMap("Сидоров", [](const std::string& data, int attempt) {
    if (attempt == 2) return RightKeys(data);
    if (attempt > 2) return std::string("{Enter}");
    std::string digits = Digits(FindKey(data)->answer);
    digits[6] = digits[6] == '0' ? '3' : '0';
    return kToFirstField + Typing(digits) + "{Enter}";
  });
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.score.first_try, 18);
  EXPECT_EQ(run.score.second_try, 3);
  EXPECT_EQ(Count(run.trace, "answer\t", "\twrong"), 3);
  EXPECT_EQ(Count(run.trace, "answer\t", "\tright"), 3);
}

TEST(AlarmMap, TwoWrongTriesShowTheSolutionASentencePerStation) {
  std::vector<std::string> data_seen;
  const AlarmRun run = RunAlarmMap("Ivanov", [&](const std::string& data, int attempt) {
    if (attempt == 1) data_seen.push_back(data);
    // "nothing anywhere" twice, then Enter through the solution
    return attempt <= 2 ? kToFirstField + Typing(std::string(14, '0')) + "{Enter}"
                        : std::string("{Enter}");
  });
  EXPECT_TRUE(run.finished);
  ASSERT_EQ(data_seen.size(), 3u);
  // Stations where "nothing" is right score at the first try (counted by hand from the key).
  int quiet = 0;
  for (const std::string& data : data_seen) {
    const std::string digits = Digits(FindKey(data)->answer);
    for (int k = 0; k < 7; ++k) quiet += digits.compare(2 * k, 2, "00") == 0;
  }
  EXPECT_EQ(run.score.first_try, quiet);
  EXPECT_EQ(run.score.second_try, 0);
  // Every station's sentence was drawn.
  std::set<std::string> texts;
  for (const lt::TextCall& t : lt::CapturedTexts()) texts.insert(t.text);
  int sentences = 0;
  for (const std::string& line : texts)
    for (const char* who :
         {"LOVC(1): ", "HOVC(1): ", "LT(1): ", "REG: ", "LT(2): ", "HOVC(2): ", "LOVC(2): "})
      sentences += line.rfind(who, 0) == 0;
  EXPECT_GE(sentences, 7);
}

// ---- What faultlab's scenarios show, read from the screen as they run ----------------------

// A signal an arrow carries: sender and receiver stations (7: LOVC(2)'s tributary) and its
// name ("MS-AIS", "HP-RDI", "LP-REI"; "AIS" out to the tributary).
struct Signal {
  int from, to;
  std::string name;
  auto operator<=>(const Signal&) const = default;
};
// A parity code checked along a trail: "B1", "B2", "B3" or "BIP-2".
struct CodeTrail {
  int from, to;
  std::string code;
  auto operator<=>(const CodeTrail&) const = default;
};
struct ScenarioShows {
  std::set<Signal> signals;
  // Where the errors cross the threshold of excessive errors (EXC), and what follows from it.
  int exc_at = -1;
  std::set<Signal> after_exc;
  std::set<CodeTrail> codes;
  std::map<int, std::set<std::string>> found;  // station: the states named at its input
  std::vector<std::string> unread;             // steps the reader could not place
};

std::string SignalText(const Signal& s) {
  return s.name + " " + std::to_string(s.from) + "->" + std::to_string(s.to);
}
void PrintTo(const CodeTrail& c, std::ostream* out) {
  *out << c.code << " " << c.from << "->" << c.to;
}
std::string SetText(const std::set<Signal>& signals) {
  std::string out;
  for (const Signal& s : signals) out += SignalText(s) + "; ";
  return out;
}

// Block of the chain nearest to x on a scenario page (centres 25 + 90k); 7 past LOVC(2).
int BlockAt(int x) { return std::clamp(static_cast<int>(std::lround((x - 25) / 90.0)), 0, 7); }

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The layer's name from the caption when it names one, else from the sender: a regenerator's
// AIS is MS-AIS, an LT's AU-AIS, an HOVC's TU-AIS; an LT answers for the multiplex section,
// an HOVC for the higher-order path, an LOVC for the lower-order path.
std::string SignalName(const std::string& caption, int sender, bool forward) {
  for (const char* name :
       {"MS-AIS", "AU-AIS", "TU-AIS", "MS-RDI", "HP-RDI", "LP-RDI", "MS-REI", "HP-REI", "LP-REI"})
    if (Has(caption, name)) return name;
  static const char* const kForwardBy[] = {"?-AIS",  "TU-AIS", "AU-AIS", "MS-AIS",
                                           "AU-AIS", "TU-AIS", "AIS"};
  static const char* const kLayerBy[] = {"LP", "HP", "MS", "RS", "MS", "HP", "LP"};
  if (forward) return kForwardBy[sender];
  const bool rei = Has(caption, "REI") || Has(caption, "FEBE");
  return std::string(kLayerBy[sender]) + (rei ? "-REI" : "-RDI");
}

// Runs a scenario headless, one key at each wait, and reads each step from the screen: the
// pixels of the path colours (LightMagenta, Cyan) that step added over the chain, and its
// caption as first drawn (Green). The path's ends give the stations; its caption the signal.
ScenarioShows RunScenario(void (*show)()) {
  constexpr int kTop = 318;  // the chain and its paths; the panels end above
  lt::StartHeadless();
  ScenarioShows shows;
  std::vector<int> before(640 * (480 - kTop), 0);
  std::size_t texts_seen = 0;
  auto read_step = [&] {
    int lo = 640, hi = -1;
    std::vector<int> now(before.size());
    for (int y = kTop; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::size_t i = static_cast<std::size_t>((y - kTop) * 640 + x);
        now[i] = GetPixel(x, y);
        if (now[i] != before[i] && (now[i] == LightMagenta || now[i] == Cyan)) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    before = now;
    const std::vector<lt::TextCall> texts = lt::CapturedTexts();
    std::string caption;
    for (std::size_t i = texts_seen; i < texts.size(); ++i)
      if (texts[i].y >= kTop && texts[i].colour == Green) caption += texts[i].text + " ";
    texts_seen = texts.size();
    if (hi < 0) return;
    const int from = BlockAt(lo), to = BlockAt(hi);
    std::set<Signal>& signals = shows.exc_at < 0 ? shows.signals : shows.after_exc;
    if (from == to && Has(caption, "EXC")) {
      shows.exc_at = from;
    } else if (from == to) {  // a point: the states found at that station's input
      for (const char* state : {"LOS", "LOF", "LOP", "AIS"})
        if (Has(caption, state)) shows.found[from].insert(state);
    } else if (Has(caption, "BIP-24")) {
      shows.codes.insert({from, to, "B2"});
    } else if (Has(caption, "BIP-2")) {
      shows.codes.insert({from, to, "BIP-2"});
    } else if (Has(caption, "BIP-8")) {
      shows.codes.insert({from, to, from == 1 ? "B3" : "B1"});
    } else if (Has(caption, "AIS")) {
      signals.insert({from, to, SignalName(caption, from, true)});
    } else if (Has(caption, "RDI") || Has(caption, "FERF") || Has(caption, "REI") ||
               Has(caption, "FEBE")) {
      signals.insert({to, from, SignalName(caption, to, false)});
    } else {
      shows.unread.push_back(caption);
    }
  };
  lt::SetKeyProvider([&] {
    read_step();
    return std::string(" ");
  });
  show();
  lt::SetKeyProvider(nullptr);
  return shows;
}

// ---- The exercise's solution of a fault, read from its task -------------------------------

// The signals of the exercise's answer key: each station's pair of fields, in list order.
std::set<Signal> ExerciseSignals(const Fault& fault) {
  const Task task = AlarmMapTaskFor(fault);
  const std::vector<AnswerField>& fields = task.questions.at(0).fields;
  std::set<Signal> out;
  for (int k = 0; k < sdhframe::kStationCount; ++k) {
    const auto on = static_cast<sdhframe::Forward>(std::stoi(fields.at(2 * k).right));
    const auto back = static_cast<sdhframe::Backward>(std::stoi(fields.at(2 * k + 1).right));
    if (on != sdhframe::Forward::kNone) out.insert({k, k + 1, std::string(sdhframe::NameOf(on))});
    if (back != sdhframe::Backward::kNone)
      out.insert(
          {k, static_cast<int>(*sdhframe::FarEndOf(back)), std::string(sdhframe::NameOf(back))});
  }
  // LOVC(2)'s AIS to its tributary is a sentence of the solution, not a field.
  const std::string lovc2 = AlarmStationSentence(fault, sdhframe::Station::kLovc2);
  if (Has(lovc2, "AIS.")) out.insert({6, 7, "AIS"});
  return out;
}

bool Includes(const std::set<Signal>& big, const std::set<Signal>& small) {
  return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// The faultlab scenario of a fault at a station: it shows everything the exercise's solution
// sends for that fault and may show the cause of its input state too (the AIS that arrives),
// so nothing beyond the solution of the fault one station upstream.
struct FaultScenario {
  const char* name;
  void (*show)();
  std::vector<Fault> faults;
  Fault upstream;                // the fault whose solution bounds what the scenario may show
  std::set<std::string> states;  // what the scenario may name at the station's input
};

const FaultScenario kFaultScenarios[] = {
    {"REG",
     faultlab::ShowRegScenario,
     {{FaultKind::kLos, 3}, {FaultKind::kLof, 3}},
     {FaultKind::kLos, 3},
     {"LOS", "LOF"}},
    {"LT",
     faultlab::ShowLtScenario,
     {{FaultKind::kLos, 4}, {FaultKind::kLof, 4}},
     {FaultKind::kLos, 3},
     {"LOS", "LOF", "AIS"}},
    {"HOVC",
     faultlab::ShowHovcScenario,
     {{FaultKind::kAuLop, 5}},
     {FaultKind::kLos, 4},
     {"LOP", "AIS"}},
    {"LOVC",
     faultlab::ShowLovcScenario,
     {{FaultKind::kTuLop, 6}},
     {FaultKind::kAuLop, 5},
     {"LOP", "AIS"}},
};

TEST(AlarmMapAgreesWithFaultlab, EachLossScenarioShowsTheExercisesSolutionOfItsFault) {
  for (const FaultScenario& sc : kFaultScenarios) {
    SCOPED_TRACE(sc.name);
    const ScenarioShows shows = RunScenario(sc.show);
    EXPECT_TRUE(shows.unread.empty()) << "unread step: " << shows.unread.front();
    EXPECT_TRUE(shows.codes.empty());
    const std::set<Signal> bound = ExerciseSignals(sc.upstream);
    EXPECT_TRUE(Includes(bound, shows.signals)) << "faultlab shows " << SetText(shows.signals)
                                                << "\nthe exercise allows " << SetText(bound);
    for (const Fault& f : sc.faults) {
      const std::set<Signal> solution = ExerciseSignals(f);
      EXPECT_TRUE(Includes(shows.signals, solution))
          << sdhframe::NameOf(f.kind) << ": faultlab shows " << SetText(shows.signals)
          << "\nthe exercise's solution " << SetText(solution);
      // The scenario names the fault at the station where the exercise puts it.
      ASSERT_EQ(shows.found.size(), 1u);
      EXPECT_EQ(shows.found.begin()->first, f.place);
    }
    for (const std::string& state : shows.found.begin()->second)
      EXPECT_TRUE(sc.states.count(state)) << state;
  }
}

// The parity scenarios: each code drawn over its trail, and the answers it causes. Errors on
// a hop are seen by every code whose trail covers it, so the map faultlab shows for errors on
// a hop is what its parity scenarios send for the codes covering that hop.
TEST(AlarmMapAgreesWithFaultlab, ErrorsOnEveryHopGiveWhatTheParityScenariosShow) {
  struct Shown {
    const char* name;
    ScenarioShows shows;
  };
  const Shown scenarios[] = {{"BIP-N", RunScenario(faultlab::ShowBipNScenario)},
                             {"BIP-8", RunScenario(faultlab::ShowBip8Scenario)},
                             {"BIP-24", RunScenario(faultlab::ShowBip24Scenario)}};
  // The trails as G.707 gives them (worked by hand): B1 per regenerator section, B2 over the
  // multiplex section, B3 over the VC-4 path, BIP-2 over the VC-12 path.
  const std::set<CodeTrail> kExpectedCodes[] = {
      {{2, 3, "B1"}, {3, 4, "B1"}, {0, 6, "BIP-2"}}, {{1, 5, "B3"}}, {{2, 4, "B2"}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(scenarios[i].name);
    EXPECT_EQ(scenarios[i].shows.codes, kExpectedCodes[i]);
    EXPECT_TRUE(scenarios[i].shows.unread.empty())
        << "unread step: " << scenarios[i].shows.unread.front();
    EXPECT_TRUE(scenarios[i].shows.found.empty());
  }
  // Past the threshold of excessive errors the sink of the code inserts the AIS of the layer
  // below (G.783: dEXC may raise aTSF, whose consequent is AIS, never RDI); from there on the
  // map is the exercise's solution of a loss at that station, without that station's RDI.
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(scenarios[i].name);
    const ScenarioShows& sh = scenarios[i].shows;
    if (sh.exc_at < 0) {
      EXPECT_TRUE(sh.after_exc.empty());
      continue;
    }
    const CodeTrail& code = *sh.codes.begin();
    EXPECT_EQ(sh.exc_at, code.to);
    const bool lt2 = sh.exc_at == static_cast<int>(sdhframe::Station::kLt2);
    std::set<Signal> expected =
        ExerciseSignals(lt2 ? Fault{FaultKind::kLos, 4} : Fault{FaultKind::kAuLop, 5});
    expected.erase(lt2 ? Signal{4, 2, "MS-RDI"} : Signal{5, 1, "HP-RDI"});
    EXPECT_EQ(sh.after_exc, expected) << "faultlab shows " << SetText(sh.after_exc)
                                      << "\nthe exercise's AIS chain " << SetText(expected);
  }
  for (int hop = 0; hop < sdhframe::kHopCount; ++hop) {
    SCOPED_TRACE("errors on hop " + std::to_string(hop));
    // Every signal of a scenario one of whose codes covers the hop.
    std::set<Signal> shown;
    for (const Shown& sc : scenarios) {
      for (const Signal& s : sc.shows.signals) {
        bool covers = false;
        for (const CodeTrail& c : sc.shows.codes) {
          // An answer belongs to the code checked where it starts, over the trail it goes back
          // along.
          const bool its_code = s.from == c.to && (s.to == c.from || !Has(s.name, "REI"));
          covers = covers || (its_code && c.from <= hop && hop < c.to);
        }
        if (covers) shown.insert(s);
      }
    }
    const std::set<Signal> solution = ExerciseSignals({FaultKind::kBitErrors, hop});
    EXPECT_EQ(shown, solution) << "faultlab shows " << SetText(shown)
                               << "\nthe exercise's solution " << SetText(solution);
  }
}

}  // namespace
}  // namespace practicelab
