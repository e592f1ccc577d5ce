#include "sdhframe/alarms.h"

#include <gtest/gtest.h>

#include <string>

namespace sdhframe {
namespace {

// Short names for the hand-written maps below.
constexpr Forward NoOn = Forward::kNone, MsAis = Forward::kMsAis, AuAis = Forward::kAuAis,
                  TuAis = Forward::kTuAis;
constexpr Backward NoBack = Backward::kNone, MsRdi = Backward::kMsRdi, HpRdi = Backward::kHpRdi,
                   LpRdi = Backward::kLpRdi, MsRei = Backward::kMsRei, HpRei = Backward::kHpRei,
                   LpRei = Backward::kLpRei;
constexpr std::uint16_t LOS = kFoundLos, LOF = kFoundLof, MSAIS = kFoundMsAis, AUAIS = kFoundAuAis,
                        AULOP = kFoundAuLop, TUAIS = kFoundTuAis, TULOP = kFoundTuLop,
                        B1 = kFoundB1Errors, B2 = kFoundB2Errors, B3 = kFoundB3Errors,
                        BIP2 = kFoundBip2Errors;
constexpr StationAlarms Quiet = {};

struct MapCase {
  const char* what;
  Fault fault;
  // LOVC(1), HOVC(1), LT(1), REG, LT(2), HOVC(2), LOVC(2): on, back, found
  std::array<StationAlarms, kStationCount> stations;
  bool tributary_ais;
};

// Worked by hand from the consequent actions of G.783: a regenerator on LOS/LOF inserts
// MS-AIS; the multiplex section sink on LOS/LOF/MS-AIS answers MS-RDI and inserts AU-AIS; the
// higher-order path sink on AU-AIS/AU-LOP answers HP-RDI and inserts TU-AIS; the lower-order
// path sink on TU-AIS/TU-LOP answers LP-RDI and sends AIS to its tributary. Errors are found
// by every code whose trail spans the hop: B1 per regenerator section (nothing back), B2
// LT(1)-LT(2) (MS-REI), B3 HOVC(1)-HOVC(2) (HP-REI), BIP-2 LOVC(1)-LOVC(2) (LP-REI).
const MapCase kMapCases[] = {
    {"LOS at REG",
     {FaultKind::kLos, 3},
     {Quiet,
      Quiet,
      Quiet,
      {MsAis, NoBack, LOS},
      {AuAis, MsRdi, MSAIS},
      {TuAis, HpRdi, AUAIS},
      {NoOn, LpRdi, TUAIS}},
     true},
    {"LOS at LT(2)",
     {FaultKind::kLos, 4},
     {Quiet, Quiet, Quiet, Quiet, {AuAis, MsRdi, LOS}, {TuAis, HpRdi, AUAIS}, {NoOn, LpRdi, TUAIS}},
     true},
    {"LOF at REG",
     {FaultKind::kLof, 3},
     {Quiet,
      Quiet,
      Quiet,
      {MsAis, NoBack, LOF},
      {AuAis, MsRdi, MSAIS},
      {TuAis, HpRdi, AUAIS},
      {NoOn, LpRdi, TUAIS}},
     true},
    {"LOF at LT(2)",
     {FaultKind::kLof, 4},
     {Quiet, Quiet, Quiet, Quiet, {AuAis, MsRdi, LOF}, {TuAis, HpRdi, AUAIS}, {NoOn, LpRdi, TUAIS}},
     true},
    {"AU-LOP at HOVC(2)",
     {FaultKind::kAuLop, 5},
     {Quiet, Quiet, Quiet, Quiet, Quiet, {TuAis, HpRdi, AULOP}, {NoOn, LpRdi, TUAIS}},
     true},
    {"TU-LOP at LOVC(2)",
     {FaultKind::kTuLop, 6},
     {Quiet, Quiet, Quiet, Quiet, Quiet, Quiet, {NoOn, LpRdi, TULOP}},
     true},
    {"errors between LOVC(1) and HOVC(1)",
     {FaultKind::kBitErrors, 0},
     {Quiet, Quiet, Quiet, Quiet, Quiet, Quiet, {NoOn, LpRei, BIP2}},
     false},
    {"errors between HOVC(1) and LT(1)",
     {FaultKind::kBitErrors, 1},
     {Quiet, Quiet, Quiet, Quiet, Quiet, {NoOn, HpRei, B3}, {NoOn, LpRei, BIP2}},
     false},
    {"errors between LT(1) and REG",
     {FaultKind::kBitErrors, 2},
     {Quiet,
      Quiet,
      Quiet,
      {NoOn, NoBack, B1},
      {NoOn, MsRei, B2},
      {NoOn, HpRei, B3},
      {NoOn, LpRei, BIP2}},
     false},
    {"errors between REG and LT(2)",
     {FaultKind::kBitErrors, 3},
     {Quiet, Quiet, Quiet, Quiet, {NoOn, MsRei, B1 | B2}, {NoOn, HpRei, B3}, {NoOn, LpRei, BIP2}},
     false},
    {"errors between LT(2) and HOVC(2)",
     {FaultKind::kBitErrors, 4},
     {Quiet, Quiet, Quiet, Quiet, Quiet, {NoOn, HpRei, B3}, {NoOn, LpRei, BIP2}},
     false},
    {"errors between HOVC(2) and LOVC(2)",
     {FaultKind::kBitErrors, 5},
     {Quiet, Quiet, Quiet, Quiet, Quiet, Quiet, {NoOn, LpRei, BIP2}},
     false},
};

std::string Describe(const StationAlarms& s) {
  return std::string(NameOf(s.on)) + " / " + std::string(NameOf(s.back)) + " / found " +
         std::to_string(s.found);
}

TEST(Alarms, EveryFaultAtEveryPlaceGivesTheHandWorkedMap) {
  for (const MapCase& c : kMapCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CanStand(c.fault));
    const AlarmMap map = MapOf(c.fault);
    for (int k = 0; k < kStationCount; ++k)
      EXPECT_EQ(map.stations[k], c.stations[k])
          << NameOf(static_cast<Station>(k)) << ": got " << Describe(map.stations[k])
          << ", expected " << Describe(c.stations[k]);
    EXPECT_EQ(map.tributary_ais, c.tributary_ais);
  }
}

TEST(Alarms, TheTableCoversEveryFaultThatCanStandAndNothingElse) {
  ASSERT_EQ(AllFaults().size(), std::size(kMapCases));
  for (std::size_t i = 0; i < AllFaults().size(); ++i) {
    EXPECT_EQ(AllFaults()[i], kMapCases[i].fault) << kMapCases[i].what;
  }
  // Every kind at every station (or hop, for errors), and the places just outside.
  int standing = 0;
  for (FaultKind kind : {FaultKind::kLos, FaultKind::kLof, FaultKind::kAuLop, FaultKind::kTuLop,
                         FaultKind::kBitErrors}) {
    for (int place = -1; place <= kStationCount; ++place) {
      const Fault f{kind, place};
      bool listed = false;
      for (const Fault& g : AllFaults()) listed = listed || g == f;
      EXPECT_EQ(CanStand(f), listed) << NameOf(kind) << " at " << place;
      if (CanStand(f)) ++standing;
    }
  }
  EXPECT_EQ(standing, 12);
}

TEST(Alarms, AFaultThatCannotStandGivesTheQuietMap) {
  for (const Fault f :
       {Fault{FaultKind::kLos, 0}, Fault{FaultKind::kLof, 2}, Fault{FaultKind::kAuLop, 4},
        Fault{FaultKind::kTuLop, 5}, Fault{FaultKind::kBitErrors, 6},
        Fault{FaultKind::kBitErrors, -1}, Fault{static_cast<FaultKind>(99), 3}}) {
    EXPECT_FALSE(CanStand(f));
    EXPECT_EQ(MapOf(f), AlarmMap{});
  }
}

TEST(Alarms, NothingIsEverSentByTheStationsUpstreamOrBackByTheRegenerator) {
  // The sources (LOVC(1), HOVC(1), LT(1)) only receive answers; a regenerator section has no
  // signal back; no LT inserts MS-AIS; no station sends AIS and REI back at once.
  for (const Fault& f : AllFaults()) {
    const AlarmMap m = MapOf(f);
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(m.stations[k], StationAlarms{}) << k;
    EXPECT_EQ(m.stations[3].back, Backward::kNone);
    EXPECT_NE(m.stations[4].on, Forward::kMsAis);
  }
}

TEST(Alarms, AnswersGoToTheStartOfTheirTrail) {
  EXPECT_EQ(FarEndOf(Backward::kNone), std::nullopt);
  EXPECT_EQ(FarEndOf(Backward::kMsRdi), Station::kLt1);
  EXPECT_EQ(FarEndOf(Backward::kMsRei), Station::kLt1);
  EXPECT_EQ(FarEndOf(Backward::kHpRdi), Station::kHovc1);
  EXPECT_EQ(FarEndOf(Backward::kHpRei), Station::kHovc1);
  EXPECT_EQ(FarEndOf(Backward::kLpRdi), Station::kLovc1);
  EXPECT_EQ(FarEndOf(Backward::kLpRei), Station::kLovc1);
}

TEST(Alarms, NamesAreTheItuTNames) {
  EXPECT_EQ(NameOf(Station::kLovc1), "LOVC(1)");
  EXPECT_EQ(NameOf(Station::kReg), "REG");
  EXPECT_EQ(NameOf(Station::kHovc2), "HOVC(2)");
  EXPECT_EQ(NameOf(Forward::kNone), "-");
  EXPECT_EQ(NameOf(Forward::kMsAis), "MS-AIS");
  EXPECT_EQ(NameOf(Forward::kTuAis), "TU-AIS");
  EXPECT_EQ(NameOf(Backward::kMsRdi), "MS-RDI");
  EXPECT_EQ(NameOf(Backward::kLpRei), "LP-REI");
  EXPECT_EQ(NameOf(FaultKind::kAuLop), "AU-LOP");
  EXPECT_EQ(NameOf(static_cast<Station>(7)), "?");
  EXPECT_EQ(NameOf(static_cast<Backward>(-1)), "?");
}

}  // namespace
}  // namespace sdhframe
