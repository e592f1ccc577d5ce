#pragma once
// Alarms on the practice network: where a fault can stand, and what each station then sends
// forward and back, by the consequent actions of ITU-T G.783.
//
// The network, left to right: LOVC(1), HOVC(1), LT(1), REG, LT(2), HOVC(2), LOVC(2). The
// signal runs forward (left to right); answers go back (right to left) to the station where
// their trail starts. Hop h joins station h and station h + 1. The trails:
//   regenerator sections  LT(1)-REG and REG-LT(2)  B1, checked and made anew at each end;
//                                                  nothing goes back
//   multiplex section     LT(1)-LT(2)              B2 (BIP-24); MS-RDI and MS-REI in K2, M1
//   higher-order path     HOVC(1)-HOVC(2)          B3; HP-RDI and HP-REI in G1
//   lower-order path      LOVC(1)-LOVC(2)          BIP-2 in V5; LP-RDI and LP-REI in V5
// Consequent actions at the far end of each trail:
//   REG      LOS or LOF at its input: MS-AIS on (all ones except the RSOH, K2 bits 6-8 = 111);
//            an MS-AIS it receives it passes on unchanged.
//   LT(2)    LOS or LOF at its input, or MS-AIS received: MS-RDI back (K2 bits 6-8 = 110) and
//            AU-AIS on; B2 errors: MS-REI back.
//   HOVC(2)  AU-AIS or AU-LOP: HP-RDI back (G1 bit 5) and TU-AIS on; B3 errors: HP-REI back
//            (G1 bits 1-4).
//   LOVC(2)  TU-AIS or TU-LOP: LP-RDI back (V5 bit 8) and AIS on its 2 Mbit/s tributary;
//            BIP-2 errors: LP-REI back (V5 bit 3).
// An AIS ends at the sink of its own layer, which replaces it by the actions above. A station
// passes on unchanged whatever it does not terminate; the map gives what each station itself
// inserts.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace sdhframe {

enum class Station { kLovc1, kHovc1, kLt1, kReg, kLt2, kHovc2, kLovc2 };
inline constexpr int kStationCount = 7;
inline constexpr int kHopCount = 6;

// What a station inserts forward; the order is that of the exercise's list.
enum class Forward { kNone, kMsAis, kAuAis, kTuAis };
inline constexpr int kForwardCount = 4;
// What a station sends back; the order is that of the exercise's list.
enum class Backward { kNone, kMsRdi, kHpRdi, kLpRdi, kMsRei, kHpRei, kLpRei };
inline constexpr int kBackwardCount = 7;

enum class FaultKind { kLos, kLof, kAuLop, kTuLop, kBitErrors };

struct Fault {
  FaultKind kind = FaultKind::kLos;
  // The station (0..6) at whose input the fault stands; for kBitErrors the hop (0..5).
  int place = 0;
  friend bool operator==(const Fault&, const Fault&) = default;
};

// LOS and LOF stand only at an STM-1 input (REG, LT(2)), AU-LOP only at HOVC(2), TU-LOP only
// at LOVC(2); bit errors on any hop.
bool CanStand(const Fault& fault);
// Every fault that can stand, in a fixed order: LOS at REG and LT(2), LOF at REG and LT(2),
// AU-LOP, TU-LOP, then bit errors on hops 0..5.
std::span<const Fault> AllFaults();

// What a station finds in the signal it receives forward (bits of StationAlarms::found).
enum Finding : std::uint16_t {
  kFoundLos = 1 << 0,
  kFoundLof = 1 << 1,
  kFoundMsAis = 1 << 2,  // K2 bits 6-8 = 111
  kFoundAuAis = 1 << 3,
  kFoundAuLop = 1 << 4,
  kFoundTuAis = 1 << 5,
  kFoundTuLop = 1 << 6,
  kFoundB1Errors = 1 << 7,
  kFoundB2Errors = 1 << 8,
  kFoundB3Errors = 1 << 9,
  kFoundBip2Errors = 1 << 10,
};

struct StationAlarms {
  Forward on = Forward::kNone;
  Backward back = Backward::kNone;
  std::uint16_t found = 0;  // Finding bits
  friend bool operator==(const StationAlarms&, const StationAlarms&) = default;
};

struct AlarmMap {
  std::array<StationAlarms, kStationCount> stations{};
  bool tributary_ais = false;  // LOVC(2) sends AIS on its 2 Mbit/s output
  friend bool operator==(const AlarmMap&, const AlarmMap&) = default;
};

// The map of a fault; a fault that cannot stand gives the quiet map (nothing anywhere).
AlarmMap MapOf(const Fault& fault);

// The station a backward signal goes to, where its trail starts: LT(1) for the multiplex
// section, HOVC(1) for the higher-order path, LOVC(1) for the lower-order path; none for kNone.
std::optional<Station> FarEndOf(Backward signal);

// Latin names as the screens and the trace write them: "LT(2)", "MS-AIS", "HP-REI", "LOS";
// kNone gives "-".
std::string_view NameOf(Station station);
std::string_view NameOf(Forward signal);
std::string_view NameOf(Backward signal);
std::string_view NameOf(FaultKind kind);  // kBitErrors gives "errors"

}  // namespace sdhframe
