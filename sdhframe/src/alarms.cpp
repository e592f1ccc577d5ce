/*
 * Derives from a single fault what each of the seven stations finds, inserts forward and sends
 * back. MapOf turns away a fault that CanStand refuses, then visits the sinks in signal order,
 * because what one station inserts is what the next one finds. Bit errors raise no AIS, so they go
 * through a table of parity trails instead. The remaining functions are lookups on the
 * enumerations, and nothing here keeps state between calls.
 */
#include "sdhframe/alarms.h"

namespace sdhframe {

namespace {

// Station numbers run from 0 in signal order, and the same number serves as array index, fault
// place and hop bound. Reordering the enumeration would break all three uses.
constexpr int Index(Station s) { return static_cast<int>(s); }

// A trail whose far end checks a parity code: bit errors on a hop between its ends are found
// there and answered by its REI (the regenerator sections answer nothing).
struct ParityTrail {
  Station source, sink;
  Finding errors;
  Backward rei;
};
// LT(2) is the sink of two rows, B1 and B2, so whoever walks this table must add findings together
// rather than overwrite them.
constexpr ParityTrail kParityTrails[] = {
    {Station::kLt1, Station::kReg, kFoundB1Errors, Backward::kNone},
    {Station::kReg, Station::kLt2, kFoundB1Errors, Backward::kNone},
    {Station::kLt1, Station::kLt2, kFoundB2Errors, Backward::kMsRei},
    {Station::kHovc1, Station::kHovc2, kFoundB3Errors, Backward::kHpRei},
    {Station::kLovc1, Station::kLovc2, kFoundBip2Errors, Backward::kLpRei},
};

// AllFaults hands out this array as it stands, so its order is the promised one. CanStand states
// the same set separately; a change to one needs the same change in the other.
constexpr Fault kAllFaults[] = {
    {FaultKind::kLos, Index(Station::kReg)},
    {FaultKind::kLos, Index(Station::kLt2)},
    {FaultKind::kLof, Index(Station::kReg)},
    {FaultKind::kLof, Index(Station::kLt2)},
    {FaultKind::kAuLop, Index(Station::kHovc2)},
    {FaultKind::kTuLop, Index(Station::kLovc2)},
    {FaultKind::kBitErrors, 0},
    {FaultKind::kBitErrors, 1},
    {FaultKind::kBitErrors, 2},
    {FaultKind::kBitErrors, 3},
    {FaultKind::kBitErrors, 4},
    {FaultKind::kBitErrors, 5},
};

// The fault at a station's input, as a finding (0 where none stands there).
std::uint16_t FaultFoundAt(const Fault& fault, Station station) {
  // For bit errors the place is a hop, not a station: errors on hop 3 would otherwise match REG,
  // which is station 3.
  if (fault.kind == FaultKind::kBitErrors || fault.place != Index(station)) return 0;
  switch (fault.kind) {
    case FaultKind::kLos:
      return kFoundLos;
    case FaultKind::kLof:
      return kFoundLof;
    case FaultKind::kAuLop:
      return kFoundAuLop;
    case FaultKind::kTuLop:
      return kFoundTuLop;
    case FaultKind::kBitErrors:
      break;
  }
  return 0;
}

}  // namespace

bool CanStand(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::kLos:
    case FaultKind::kLof:
      return fault.place == Index(Station::kReg) || fault.place == Index(Station::kLt2);
    case FaultKind::kAuLop:
      return fault.place == Index(Station::kHovc2);
    case FaultKind::kTuLop:
      return fault.place == Index(Station::kLovc2);
    case FaultKind::kBitErrors:
      return fault.place >= 0 && fault.place < kHopCount;
  }
  // Reached when the kind is a number outside the enumeration, such as a cast 99; MapOf then
  // returns the quiet map.
  return false;
}

// The span views a static array, so it stays valid for the whole run.
std::span<const Fault> AllFaults() { return kAllFaults; }

// LOS at REG shows the full chain: REG inserts MS-AIS, LT(2) answers MS-RDI and inserts AU-AIS,
// HOVC(2) answers HP-RDI and inserts TU-AIS, LOVC(2) answers LP-RDI and puts AIS on its tributary.
AlarmMap MapOf(const Fault& fault) {
  AlarmMap map;
  if (!CanStand(fault)) return map;

  // The signal failures travel forward: at each sink the AIS of the layer above ends and
  // the station's own consequent actions start.
  bool ms_ais = false, au_ais = false, tu_ais = false;
  auto& reg = map.stations[Index(Station::kReg)];
  reg.found = FaultFoundAt(fault, Station::kReg);
  if (reg.found != 0) {
    reg.on = Forward::kMsAis;
    ms_ais = true;
  }
  auto& lt2 = map.stations[Index(Station::kLt2)];
  // A fault has one place, so a station finds either its own fault or the AIS from upstream, and
  // the two bits never meet.
  lt2.found = FaultFoundAt(fault, Station::kLt2) | (ms_ais ? kFoundMsAis : 0);
  if (lt2.found != 0) {
    lt2.back = Backward::kMsRdi;
    lt2.on = Forward::kAuAis;
    au_ais = true;
  }
  auto& hovc2 = map.stations[Index(Station::kHovc2)];
  hovc2.found = FaultFoundAt(fault, Station::kHovc2) | (au_ais ? kFoundAuAis : 0);
  if (hovc2.found != 0) {
    hovc2.back = Backward::kHpRdi;
    hovc2.on = Forward::kTuAis;
    tu_ais = true;
  }
  auto& lovc2 = map.stations[Index(Station::kLovc2)];
  lovc2.found = FaultFoundAt(fault, Station::kLovc2) | (tu_ais ? kFoundTuAis : 0);
  if (lovc2.found != 0) {
    lovc2.back = Backward::kLpRdi;
    map.tributary_ais = true;
  }

  // For bit errors the steps above found nothing, so an REI written here cannot replace an RDI.
  if (fault.kind == FaultKind::kBitErrors) {
    const int hop = fault.place;  // joins station hop and hop + 1
    for (const ParityTrail& t : kParityTrails) {
      // A trail counts when it spans the hop. For hop 3 the LT(1)-REG trail drops out, since 3 + 1
      // lies beyond its sink 3, while the other four stay.
      if (Index(t.source) > hop || hop + 1 > Index(t.sink)) continue;
      auto& sink = map.stations[Index(t.sink)];
      sink.found |= t.errors;
      // The guard keeps a B1 row from clearing an REI already set at LT(2), whatever the order of
      // the rows.
      if (t.rei != Backward::kNone) sink.back = t.rei;
    }
  }
  return map;
}

std::optional<Station> FarEndOf(Backward signal) {
  switch (signal) {
    case Backward::kMsRdi:
    case Backward::kMsRei:
      return Station::kLt1;
    case Backward::kHpRdi:
    case Backward::kHpRei:
      return Station::kHovc1;
    case Backward::kLpRdi:
    case Backward::kLpRei:
      return Station::kLovc1;
    case Backward::kNone:
      break;
  }
  return std::nullopt;
}

std::string_view NameOf(Station station) {
  constexpr std::string_view kNames[kStationCount] = {
      "LOVC(1)", "HOVC(1)", "LT(1)", "REG", "LT(2)", "HOVC(2)", "LOVC(2)",
  };
  const int i = Index(station);
  // An enumeration can hold a cast value such as 7 or -1, so the index is checked before the table
  // is read.
  return i >= 0 && i < kStationCount ? kNames[i] : "?";
}

std::string_view NameOf(Forward signal) {
  constexpr std::string_view kNames[kForwardCount] = {"-", "MS-AIS", "AU-AIS", "TU-AIS"};
  const int i = static_cast<int>(signal);
  return i >= 0 && i < kForwardCount ? kNames[i] : "?";
}

std::string_view NameOf(Backward signal) {
  constexpr std::string_view kNames[kBackwardCount] = {
      "-", "MS-RDI", "HP-RDI", "LP-RDI", "MS-REI", "HP-REI", "LP-REI",
  };
  const int i = static_cast<int>(signal);
  return i >= 0 && i < kBackwardCount ? kNames[i] : "?";
}

std::string_view NameOf(FaultKind kind) {
  switch (kind) {
    case FaultKind::kLos:
      return "LOS";
    case FaultKind::kLof:
      return "LOF";
    case FaultKind::kAuLop:
      return "AU-LOP";
    case FaultKind::kTuLop:
      return "TU-LOP";
    case FaultKind::kBitErrors:
      return "errors";
  }
  return "?";
}

}  // namespace sdhframe
