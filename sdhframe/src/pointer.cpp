#include "sdhframe/pointer.h"

#include <bit>

namespace sdhframe {

namespace {

// Columns 10-270 are 261 bytes, three to an offset, hence 87; nine rows give the 783 values
// 0..782.
constexpr int kAu4OffsetsPerRow = 87;
constexpr int kAu4FirstOffsetRow = 4;
constexpr int kAu4FirstPayloadColumn = 10;
constexpr int kTu12OffsetsPerVByte = 35;

// Offsets 0-34 follow V2, 35-69 V3, 70-104 V4, 105-139 V1 of the next multiframe.
constexpr int kVByteOfQuarter[4] = {2, 3, 4, 1};

}  // namespace

int MaxPointer(PointerKind kind) { return kind == PointerKind::kAu4 ? 782 : 139; }

bool PointerInRange(PointerKind kind, int value) { return value >= 0 && value <= MaxPointer(kind); }

PointerWord MakePointerWord(int ndf, int ss, int value) {
  return static_cast<PointerWord>(((ndf & 0xF) << 12) | ((ss & 0x3) << 10) | (value & 0x3FF));
}

int NdfOf(PointerWord word) { return (word >> 12) & 0xF; }
int SsOf(PointerWord word) { return (word >> 10) & 0x3; }
int ValueOf(PointerWord word) { return word & 0x3FF; }
int WordBit(PointerWord word, int n) { return (word >> (16 - n)) & 1; }
bool IsIBit(int n) { return n >= 7 && n <= 15 && n % 2 == 1; }
bool IsDBit(int n) { return n >= 8 && n <= 16 && n % 2 == 0; }

PointerWord NormalWord(int value) { return MakePointerWord(kNdfNormal, kSsAu4Tu12, value); }

bool IsConcatenationIndication(PointerWord word) {
  return NdfOf(word) == kNdfEnabled && ValueOf(word) == 0x3FF;
}

// Value 522 is 6 full rows, so row 10 wraps to row 1 of the next frame, column 10. Value 782 lands
// in row 3, column 268.
J1Place J1FromPointer(int value) {
  J1Place place;
  place.row = kAu4FirstOffsetRow + value / kAu4OffsetsPerRow;
  place.column = kAu4FirstPayloadColumn + 3 * (value % kAu4OffsetsPerRow);
  if (place.row > 9) {
    place.row -= 9;
    place.next_frame = true;
  }
  return place;
}

int PointerFromJ1(J1Place place) {
  if (place.row < 1 || place.row > 9 || place.column < kAu4FirstPayloadColumn ||
      place.column > 270 || (place.column - kAu4FirstPayloadColumn) % 3 != 0)
    return -1;
  // Rows 1-3 of this frame belong to the previous pointer; rows 4-9 of the next to the next one.
  if (place.next_frame != (place.row < kAu4FirstOffsetRow)) return -1;
  // Adding 9 undoes the wrap: row 1 of the next frame gives 1 - 4 + 9 = 6, and 6 * 87 = 522.
  const int row_from_offset_0 = place.row - kAu4FirstOffsetRow + (place.next_frame ? 9 : 0);
  return row_from_offset_0 * kAu4OffsetsPerRow + (place.column - kAu4FirstPayloadColumn) / 3;
}

// Value 105 is quarter 3, remainder 0: the first byte after V1, in the next multiframe.
V5Place V5FromPointer(int value) {
  V5Place place;
  place.after_v = kVByteOfQuarter[(value / kTu12OffsetsPerVByte) % 4];
  place.byte_after = value % kTu12OffsetsPerVByte + 1;
  place.next_multiframe = place.after_v == 1;
  return place;
}

int PointerFromV5(V5Place place) {
  if (place.byte_after < 1 || place.byte_after > kTu12OffsetsPerVByte) return -1;
  if (place.next_multiframe != (place.after_v == 1)) return -1;
  for (int quarter = 0; quarter < 4; ++quarter)
    if (kVByteOfQuarter[quarter] == place.after_v)
      return quarter * kTu12OffsetsPerVByte + place.byte_after - 1;
  return -1;
}

int PointerIncremented(PointerKind kind, int value) {
  return value >= MaxPointer(kind) ? 0 : value + 1;
}

int PointerDecremented(PointerKind kind, int value) {
  return value <= 0 ? MaxPointer(kind) : value - 1;
}

// The inverted bits are applied to the old value, since that is what the receiver still holds and
// votes against. The changed value goes into value_after for the frames that follow.
SentPointer SendPointer(PointerKind kind, int current, PointerEvent event, int new_value) {
  const PointerWord normal = NormalWord(current);
  switch (event) {
    case PointerEvent::kPositive:
      return {static_cast<PointerWord>(normal ^ kIBitsMask), PointerIncremented(kind, current)};
    case PointerEvent::kNegative:
      return {static_cast<PointerWord>(normal ^ kDBitsMask), PointerDecremented(kind, current)};
    case PointerEvent::kNewData:
      return {MakePointerWord(kNdfEnabled, kSsAu4Tu12, new_value), new_value};
    case PointerEvent::kNone:
      break;
  }
  return {normal, current};
}

int NdfMatches(int ndf, int pattern) { return 4 - std::popcount(unsigned((ndf ^ pattern) & 0xF)); }

// The two patterns are complements, so their matches add up to 4 and at most one can reach 3. 0111
// reads as normal; 0000 splits two and two and is invalid.
NdfReading ReadNdf(int ndf) {
  if (NdfMatches(ndf, kNdfNormal) >= 3) return NdfReading::kNormal;
  if (NdfMatches(ndf, kNdfEnabled) >= 3) return NdfReading::kEnabled;
  return NdfReading::kInvalid;
}

// The mask removes NDF and SS, so a whole received word can be compared with a bare value.
int InvertedIBits(PointerWord received, int current) {
  return std::popcount(unsigned((received ^ current) & kIBitsMask));
}

int InvertedDBits(PointerWord received, int current) {
  return std::popcount(unsigned((received ^ current) & kDBitsMask));
}

WordReading ReadPointerWord(PointerKind kind, PointerWord received, int current,
                            bool operation_allowed) {
  // Tested first because NDF 1111 agrees with each pattern in two bits and would otherwise read as
  // invalid.
  if (received == kAllOnesWord) return WordReading::kAis;
  const int value = ValueOf(received);
  switch (ReadNdf(NdfOf(received))) {
    case NdfReading::kInvalid:
      return WordReading::kInvalid;
    case NdfReading::kEnabled:
      return PointerInRange(kind, value) ? WordReading::kNewData : WordReading::kInvalid;
    case NdfReading::kNormal:
      break;
  }
  // The votes must come before the range check. With current value 0, an AU-4 increment word
  // carries 682, which is in range and would pass for a new value. If both groups have a majority,
  // neither operation is taken.
  if (operation_allowed) {
    const bool i_majority = InvertedIBits(received, current) >= 3;
    const bool d_majority = InvertedDBits(received, current) >= 3;
    if (i_majority && !d_majority) return WordReading::kIncrement;
    if (d_majority && !i_majority) return WordReading::kDecrement;
  }
  if (value == current) return WordReading::kSameValue;
  return PointerInRange(kind, value) ? WordReading::kNewValue : WordReading::kInvalid;
}

PointerReceiver::PointerReceiver(PointerKind kind, int value) : kind_(kind), value_(value) {}

WordReading PointerReceiver::Receive(PointerWord word) {
  // Counting before reading makes the three frames after an operation 1, 2 and 3, all refused; the
  // fourth is allowed again. The counter starts at 4, so the very first word may already be a
  // justification.
  ++frames_since_operation_;
  WordReading reading = ReadPointerWord(kind_, word, value_, frames_since_operation_ > 3);
  if (state_ != ReceiverState::kNormal) {
    // Out of the normal state there is no current value to vote against: a word with NDF
    // normal and a value in range only proposes that value.
    const bool normal_ndf = word != kAllOnesWord && ReadNdf(NdfOf(word)) == NdfReading::kNormal;
    if (normal_ndf && PointerInRange(kind_, ValueOf(word))) reading = WordReading::kNewValue;
    // Eight NDF words in a row lead to loss of pointer; if NDF were still obeyed there, the ninth
    // would end that state at once. In the AIS state a single NDF word with a value in range does
    // restore the pointer.
    if (state_ == ReceiverState::kLossOfPointer && reading == WordReading::kNewData)
      reading = WordReading::kInvalid;
  }

  // Accepting a value clears every run, so earlier bad words no longer count towards a change of
  // state.
  const auto settle = [this](int value) {
    value_ = value;
    state_ = ReceiverState::kNormal;
    invalid_run_ = ndf_run_ = ais_run_ = new_value_run_ = 0;
    new_value_ = -1;
  };

  // These runs must be unbroken, so a different reading resets them. The invalid run is not reset
  // here: invalid words and waiting new values add up in it together.
  if (reading != WordReading::kAis) ais_run_ = 0;
  if (reading != WordReading::kNewData) ndf_run_ = 0;
  if (reading != WordReading::kNewValue) {
    new_value_ = -1;
    new_value_run_ = 0;
  }
  switch (reading) {
    case WordReading::kSameValue:
      settle(value_);
      break;
    case WordReading::kIncrement:
      settle(PointerIncremented(kind_, value_));
      frames_since_operation_ = 0;
      break;
    case WordReading::kDecrement:
      settle(PointerDecremented(kind_, value_));
      frames_since_operation_ = 0;
      break;
    case WordReading::kNewData: {
      // settle clears the NDF run, so the count is saved before the call and put back after it.
      const int run = ndf_run_ + 1;
      settle(ValueOf(word));
      frames_since_operation_ = 0;
      ndf_run_ = run;
      if (ndf_run_ >= kLossOfPointerCount) state_ = ReceiverState::kLossOfPointer;
      break;
    }
    case WordReading::kNewValue:
      // The idle value -1 never equals a received value, which is 0..1023, so a first arrival
      // starts a run of 1.
      if (ValueOf(word) == new_value_) {
        ++new_value_run_;
      } else {
        new_value_ = ValueOf(word);
        new_value_run_ = 1;
      }
      // Checked before the invalid count, so a third arrival wins even as the eighth word: after
      // five invalid words, two arrivals raise the count to 7 and the third settles.
      if (new_value_run_ >= kNewValueCount) {
        settle(new_value_);
        break;
      }
      if (++invalid_run_ >= kLossOfPointerCount) state_ = ReceiverState::kLossOfPointer;
      break;
    case WordReading::kInvalid:
      if (++invalid_run_ >= kLossOfPointerCount) state_ = ReceiverState::kLossOfPointer;
      break;
    case WordReading::kAis:
      // All-ones words break the invalid run, so they lead to AIS and not to loss of pointer.
      // Until the third one, state and value stay as they were.
      invalid_run_ = 0;
      if (++ais_run_ >= kAisCount) state_ = ReceiverState::kAis;
      break;
  }
  return reading;
}

}  // namespace sdhframe
