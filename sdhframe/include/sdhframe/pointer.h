#pragma once
// AU-4 and TU-12 pointers: the word H1 H2 (V1 V2), where its value puts J1 (V5), justification
// at the sender, and the receiver's reading of a word with its majority votes.
//
// The word's bits are numbered 1..16 from the first sent (bit 1 = most significant bit of H1):
// bits 1-4 NDF, bits 5-6 SS, bits 7-16 the value, I bits 7, 9, 11, 13, 15 and D bits 8, 10, 12,
// 14, 16. For a TU-12 every "frame" below is a 500 us multiframe: its pointer comes once in it.
#include <cstdint>

namespace sdhframe {

enum class PointerKind { kAu4, kTu12 };

// The largest pointer value: 782 for AU-4, 139 for TU-12.
int MaxPointer(PointerKind kind);
bool PointerInRange(PointerKind kind, int value);

using PointerWord = std::uint16_t;

inline constexpr int kNdfNormal = 0b0110;
inline constexpr int kNdfEnabled = 0b1001;
inline constexpr int kSsAu4Tu12 = 0b10;
inline constexpr PointerWord kAllOnesWord = 0xFFFF;
// The ten value bits' I positions (7, 9, ... 15) and D positions (8, 10, ... 16).
inline constexpr PointerWord kIBitsMask = 0b0000'0010'1010'1010;
inline constexpr PointerWord kDBitsMask = 0b0000'0001'0101'0101;

// ndf 0..15, ss 0..3, value 0..1023.
PointerWord MakePointerWord(int ndf, int ss, int value);
int NdfOf(PointerWord word);
int SsOf(PointerWord word);
int ValueOf(PointerWord word);
// Bit n (1..16) of the word, 0 or 1.
int WordBit(PointerWord word, int n);
bool IsIBit(int n);
bool IsDBit(int n);
// The normal word (NDF 0110, SS 10) carrying value.
PointerWord NormalWord(int value);
// AU-4 only: NDF 1001 with ten ones; never a pointer of its own.
bool IsConcatenationIndication(PointerWord word);

// AU-4: where J1 is in the 9x270 STM-1 frame. Rows 1..9, columns 1..270. Offset 0 is row 4,
// columns 10-12 (right after the last H3); offsets 522-782 lie in rows 1-3 of the next frame.
// J1 is the first of its offset's three bytes.
struct J1Place {
  int row = 0;
  int column = 0;
  bool next_frame = false;
};
J1Place J1FromPointer(int value);
// The value that puts J1 at this place, or -1 when no offset starts there.
int PointerFromJ1(J1Place place);

// TU-12: V5 follows the V byte after_v (1..4) at byte byte_after (1..35) after it; after V1 it
// is in the next multiframe. Offset 0 is the byte right after V2.
struct V5Place {
  int after_v = 0;
  int byte_after = 0;
  bool next_multiframe = false;
};
V5Place V5FromPointer(int value);
int PointerFromV5(V5Place place);

// The value after a positive (+1) or negative (-1) justification, wrapping 782<->0 (139<->0).
int PointerIncremented(PointerKind kind, int value);
int PointerDecremented(PointerKind kind, int value);

enum class PointerEvent { kNone, kPositive, kNegative, kNewData };
struct SentPointer {
  PointerWord word = 0;  // sent in the frame of the event
  int value_after = 0;   // carried by the following frames
};
// What the sender sends for current value and an event; new_value is used by kNewData only.
SentPointer SendPointer(PointerKind kind, int current, PointerEvent event, int new_value = 0);

// The receiver's reading of the NDF bits: at least three of four bits decide.
enum class NdfReading { kNormal, kEnabled, kInvalid };
NdfReading ReadNdf(int ndf);
// How many of the four NDF bits agree with pattern (0110 or 1001).
int NdfMatches(int ndf, int pattern);
// How many of the five I (D) bits of the received word are inverted against the current value.
int InvertedIBits(PointerWord received, int current);
int InvertedDBits(PointerWord received, int current);

// One received word, read against the current value (the receiver in its normal state).
enum class WordReading {
  kSameValue,  // NDF normal, the current value
  kIncrement,  // NDF normal, I bits inverted by majority, D bits not
  kDecrement,  // the mirror case
  kNewData,    // NDF enabled, value in range: taken at once
  kNewValue,   // NDF normal, another value in range: taken only after three in a row
  kInvalid,    // anything else: NDF invalid, both majorities, value out of range
  kAis,        // the all-ones word
};
// operation_allowed: the last increment, decrement or NDF lies more than three frames back;
// when it does not, an increment or decrement word is not taken as one.
WordReading ReadPointerWord(PointerKind kind, PointerWord received, int current,
                            bool operation_allowed = true);

enum class ReceiverState { kNormal, kLossOfPointer, kAis };

// The pointer interpreter, frame by frame. A new value in range without NDF counts as invalid
// too while it waits for its third arrival.
class PointerReceiver {
 public:
  PointerReceiver(PointerKind kind, int value);
  // Takes one frame's word; returns how it was read.
  WordReading Receive(PointerWord word);
  int value() const { return value_; }
  ReceiverState state() const { return state_; }

  static constexpr int kLossOfPointerCount = 8;
  static constexpr int kAisCount = 3;
  static constexpr int kNewValueCount = 3;

 private:
  PointerKind kind_;
  int value_;
  ReceiverState state_ = ReceiverState::kNormal;
  int frames_since_operation_ = 4;
  int invalid_run_ = 0;
  int ndf_run_ = 0;
  int ais_run_ = 0;
  int new_value_ = -1;
  int new_value_run_ = 0;
};

}  // namespace sdhframe
