/*
 * Checks the pointer functions of pointer.h against words and places worked out by hand, then
 * leads receivers through sequences of frames. The stateless parts come first: splitting a 16-bit
 * word into fields, turning an offset into a place and back, and building the word sent for each
 * event. In the receiver tests the order of calls matters, because a PointerReceiver carries its
 * value, its state and its memory of earlier words from one Receive to the next. Each scenario
 * therefore starts with a receiver of its own.
 */
#include "sdhframe/pointer.h"

#include <gtest/gtest.h>

namespace sdhframe {
namespace {

// Words are written out by hand as NDF'SS'value, value bits 7..16 as I D I D I D I D I D.

TEST(PointerWord, FieldsAndBitNumbers) {
  // 1100001110 is 512 + 256 + 8 + 4 + 2 = 782, the highest AU-4 offset. NormalWord has to supply
  // the 0110 and the 10 in front of it.
  const PointerWord w = 0b0110'10'1100001110;  // 782
  EXPECT_EQ(NdfOf(w), 0b0110);
  EXPECT_EQ(SsOf(w), 0b10);
  EXPECT_EQ(ValueOf(w), 782);
  EXPECT_EQ(NormalWord(782), w);
  const int bits[16] = {0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0};
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(WordBit(w, n), bits[n - 1]) << "bit " << n;
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(IsIBit(n), n == 7 || n == 9 || n == 11 || n == 13 || n == 15) << n;
    EXPECT_EQ(IsDBit(n), n == 8 || n == 10 || n == 12 || n == 14 || n == 16) << n;
  }
  // The SS bits play no part in the answer, as 10 and 00 both pass, while a normal NDF before the
  // same ten ones does not.
  EXPECT_TRUE(IsConcatenationIndication(0b1001'10'1111111111));
  EXPECT_TRUE(IsConcatenationIndication(0b1001'00'1111111111));
  EXPECT_FALSE(IsConcatenationIndication(0b0110'10'1111111111));
}

TEST(PointerOffsets, J1FromTheAu4Pointer) {
  struct Case {
    int p, row, column;
    bool next;
  };
  // Offset 0 at row 4, columns 10-12; 87 offsets a row; 522 and on in rows 1-3 of the next frame.
  const Case cases[] = {
      {0, 4, 10, false},   {1, 4, 13, false},    {86, 4, 268, false},
      {87, 5, 10, false},  {521, 9, 268, false}, {522, 1, 10, true},
      {608, 1, 268, true}, {609, 2, 10, true},   {782, 3, 268, true},
  };
  // An offset stands for three columns, so the column is 10 + 3 * (P mod 87) and the row is P / 87
  // rows on from row 4. 521 = 5 * 87 + 86 gives row 9, column 268; 522 = 6 * 87 runs past row 9
  // into row 1 of the next frame.
  for (const Case& c : cases) {
    const J1Place place = J1FromPointer(c.p);
    EXPECT_EQ(place.row, c.row) << "P=" << c.p;
    EXPECT_EQ(place.column, c.column) << "P=" << c.p;
    EXPECT_EQ(place.next_frame, c.next) << "P=" << c.p;
    // The inverse gets the place from the table, not the computed one, so that matching mistakes
    // in the two functions cannot cancel out.
    EXPECT_EQ(PointerFromJ1({c.row, c.column, c.next}), c.p) << "P=" << c.p;
  }
  for (int p = 0; p <= 782; ++p) EXPECT_EQ(PointerFromJ1(J1FromPointer(p)), p);
  // Places where no offset starts: the SOH, the middle of a triple, a row on the wrong side.
  EXPECT_EQ(PointerFromJ1({4, 9, false}), -1);
  // Column 11 is the middle of the triple 10 to 12, and 271 lies just past the last triple, 268 to
  // 270.
  EXPECT_EQ(PointerFromJ1({4, 11, false}), -1);
  EXPECT_EQ(PointerFromJ1({4, 271, false}), -1);
  // Rows 1 to 3 carry offsets just with next_frame set and rows 4 to 9 just without it; row 0 does
  // not exist.
  EXPECT_EQ(PointerFromJ1({2, 10, false}), -1);
  EXPECT_EQ(PointerFromJ1({5, 10, true}), -1);
  EXPECT_EQ(PointerFromJ1({0, 10, false}), -1);
}

TEST(PointerOffsets, V5FromTheTu12Pointer) {
  struct Case {
    int p, after_v, byte;
    bool next;
  };
  const Case cases[] = {
      {0, 2, 1, false},  {34, 2, 35, false},  {35, 3, 1, false}, {69, 3, 35, false},
      {70, 4, 1, false}, {104, 4, 35, false}, {105, 1, 1, true}, {139, 1, 35, true},
  };
  // Each V byte is followed by 35 offsets: P / 35 counts V bytes on from 2, and P mod 35 + 1 is
  // the byte after it. 104 = 2 * 35 + 34 gives byte 35 after the fourth, while 105 = 3 * 35 wraps
  // to the first of the next multiframe.
  for (const Case& c : cases) {
    const V5Place place = V5FromPointer(c.p);
    EXPECT_EQ(place.after_v, c.after_v) << "P=" << c.p;
    EXPECT_EQ(place.byte_after, c.byte) << "P=" << c.p;
    EXPECT_EQ(place.next_multiframe, c.next) << "P=" << c.p;
    EXPECT_EQ(PointerFromV5({c.after_v, c.byte, c.next}), c.p) << "P=" << c.p;
  }
  for (int p = 0; p <= 139; ++p) EXPECT_EQ(PointerFromV5(V5FromPointer(p)), p);
  // Bytes count from 1 to 35, so 0 and 36 fail. A place after V byte 1 needs next_multiframe,
  // places after 2 to 4 must not have it, and after_v ends at 4.
  EXPECT_EQ(PointerFromV5({2, 0, false}), -1);
  EXPECT_EQ(PointerFromV5({2, 36, false}), -1);
  EXPECT_EQ(PointerFromV5({1, 1, false}), -1);
  EXPECT_EQ(PointerFromV5({3, 1, true}), -1);
  EXPECT_EQ(PointerFromV5({5, 1, false}), -1);
}

TEST(Justification, WordsSentAndValuesAfterOnEveryBoundary) {
  struct Case {
    PointerKind kind;
    int p;
    PointerEvent event;
    int new_value;
    PointerWord word;
    int after;
  };
  using K = PointerKind;
  using E = PointerEvent;
  const Case cases[] = {
      {K::kAu4, 0, E::kPositive, 0, 0b0110'10'1010101010, 1},
      {K::kAu4, 0, E::kNegative, 0, 0b0110'10'0101010101, 782},
      {K::kAu4, 782, E::kPositive, 0, 0b0110'10'0110100100, 0},
      {K::kAu4, 782, E::kNegative, 0, 0b0110'10'1001011011, 781},
      // 86 = 0001010110, 87 = 0001010111, 521 = 1000001001, 522 = 1000001010
      {K::kAu4, 86, E::kPositive, 0, 0b0110'10'1011111100, 87},
      {K::kAu4, 87, E::kNegative, 0, 0b0110'10'0100000010, 86},
      {K::kAu4, 521, E::kPositive, 0, 0b0110'10'0010100011, 522},
      {K::kAu4, 522, E::kNegative, 0, 0b0110'10'1101011111, 521},
      {K::kAu4, 300, E::kNewData, 500, 0b1001'10'0111110100, 500},
      {K::kAu4, 300, E::kNone, 0, 0b0110'10'0100101100, 300},
      // 139 = 0010001011, 34 = 0000100010, 35 = 0000100011
      {K::kTu12, 139, E::kPositive, 0, 0b0110'10'1000100001, 0},
      {K::kTu12, 139, E::kNegative, 0, 0b0110'10'0111011110, 138},
      {K::kTu12, 0, E::kPositive, 0, 0b0110'10'1010101010, 1},
      {K::kTu12, 0, E::kNegative, 0, 0b0110'10'0101010101, 139},
      {K::kTu12, 34, E::kPositive, 0, 0b0110'10'1010001000, 35},
      {K::kTu12, 35, E::kNegative, 0, 0b0110'10'0101110110, 34},
      {K::kTu12, 5, E::kNewData, 120, 0b1001'10'0001111000, 120},
  };
  for (const Case& c : cases) {
    const SentPointer sent = SendPointer(c.kind, c.p, c.event, c.new_value);
    EXPECT_EQ(sent.word, c.word) << "P=" << c.p << " event " << int(c.event);
    EXPECT_EQ(sent.value_after, c.after) << "P=" << c.p << " event " << int(c.event);
  }
  // These steps cross from one row or V byte to the next, where the value must not wrap.
  EXPECT_EQ(PointerIncremented(K::kAu4, 521), 522);
  EXPECT_EQ(PointerDecremented(K::kAu4, 87), 86);
  EXPECT_EQ(PointerIncremented(K::kTu12, 104), 105);
  EXPECT_EQ(PointerDecremented(K::kTu12, 70), 69);
}

TEST(PointerReceiver, NdfVote) {
  struct Case {
    int ndf;
    NdfReading reading;
  };
  // 0110 and 1001 are complements, so a pattern within one bit of one of them is at least three
  // bits from the other. Patterns two bits from both, such as 1100, have no majority and are
  // invalid.
  const Case cases[] = {
      {0b0110, NdfReading::kNormal},  {0b1110, NdfReading::kNormal},
      {0b0111, NdfReading::kNormal},  {0b0010, NdfReading::kNormal},
      {0b1001, NdfReading::kEnabled}, {0b1000, NdfReading::kEnabled},
      {0b0001, NdfReading::kEnabled}, {0b1101, NdfReading::kEnabled},
      {0b1100, NdfReading::kInvalid}, {0b0000, NdfReading::kInvalid},
      {0b1111, NdfReading::kInvalid}, {0b0011, NdfReading::kInvalid},
      {0b0101, NdfReading::kInvalid}, {0b1010, NdfReading::kInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNdf(c.ndf), c.reading) << "NDF " << c.ndf;
}

// One word after another to a receiver holding 300 (0100101100), no operation in the last frames.
TEST(PointerReceiver, OneWordAgainstTheCurrentValue) {
  struct Case {
    const char* what;
    PointerWord word;
    WordReading reading;
    int value;
  };
  using R = WordReading;
  const Case cases[] = {
      {"the current word", 0b0110'10'0100101100, R::kSameValue, 300},
      {"one I bit (15) in error", 0b0110'10'0100101110, R::kNewValue, 300},
      {"one D bit (16) in error", 0b0110'10'0100101101, R::kNewValue, 300},
      {"one I bit (7) in error, out of range", 0b0110'10'1100101100, R::kInvalid, 300},
      {"I bits 7, 9, 11 inverted", 0b0110'10'1110001100, R::kIncrement, 301},
      {"I bits 7, 9, 11, 13 inverted", 0b0110'10'1110000100, R::kIncrement, 301},
      {"D bits 8, 10, 12 inverted", 0b0110'10'0001111100, R::kDecrement, 299},
      {"3 I and 3 D bits inverted", 0b0110'10'1011011100, R::kNewValue, 300},
      {"increment with one D bit in error", 0b0110'10'1110001101, R::kIncrement, 301},
      {"NDF 1001, 500", 0b1001'10'0111110100, R::kNewData, 500},
      {"NDF 1000, 500", 0b1000'10'0111110100, R::kNewData, 500},
      {"NDF 1100", 0b1100'10'0100101100, R::kInvalid, 300},
      {"NDF 0000", 0b0000'10'0100101100, R::kInvalid, 300},
      {"NDF 1110, one N bit in error", 0b1110'10'0100101100, R::kSameValue, 300},
      {"NDF 1001, 800 out of range", 0b1001'10'1100100000, R::kInvalid, 300},
      {"concatenation indication", 0b1001'10'1111111111, R::kInvalid, 300},
      {"all ones", 0xFFFF, R::kAis, 300},
  };
  for (const Case& c : cases) {
    // The stateless reading and a fresh receiver must agree, since a fresh receiver has no recent
    // operation that would hold back another.
    EXPECT_EQ(ReadPointerWord(PointerKind::kAu4, c.word, 300), c.reading) << c.what;
    PointerReceiver receiver(PointerKind::kAu4, 300);
    EXPECT_EQ(receiver.Receive(c.word), c.reading) << c.what;
    EXPECT_EQ(receiver.value(), c.value) << c.what;
    // A single word does not move the state, not even all ones, because AIS takes three of them in
    // a row.
    EXPECT_EQ(receiver.state(), ReceiverState::kNormal) << c.what;
  }
  // TU-12: NDF enabled with 140 is out of range; 139 is not.
  EXPECT_EQ(ReadPointerWord(PointerKind::kTu12, 0b1001'10'0010001100, 5), R::kInvalid);
  EXPECT_EQ(ReadPointerWord(PointerKind::kTu12, 0b1001'10'0010001011, 5), R::kNewData);
}

TEST(PointerReceiver, NewValueTakenOnItsThirdArrivalInARow) {
  const PointerWord five_hundred = 0b0110'10'0111110100;
  PointerReceiver receiver(PointerKind::kAu4, 300);
  receiver.Receive(five_hundred);
  EXPECT_EQ(receiver.value(), 300);
  receiver.Receive(five_hundred);
  EXPECT_EQ(receiver.value(), 300);
  receiver.Receive(five_hundred);
  EXPECT_EQ(receiver.value(), 500);
  EXPECT_EQ(receiver.state(), ReceiverState::kNormal);
  // Broken by another word, the count starts again.
  PointerReceiver broken(PointerKind::kAu4, 300);
  broken.Receive(five_hundred);
  broken.Receive(five_hundred);
  broken.Receive(NormalWord(300));
  broken.Receive(five_hundred);
  broken.Receive(five_hundred);
  // 500 has arrived four times by now, but just twice since the word with 300 broke the run.
  EXPECT_EQ(broken.value(), 300);
  broken.Receive(five_hundred);
  EXPECT_EQ(broken.value(), 500);
}

TEST(PointerReceiver, LossOfPointerAndAis) {
  const PointerWord bad_ndf = 0b0000'10'0100101100;
  const PointerWord ndf_500 = 0b1001'10'0111110100;
  {
    PointerReceiver r(PointerKind::kAu4, 300);
    // Seven invalid words in a row are tolerated; the eighth means loss of pointer.
    for (int i = 0; i < 7; ++i) r.Receive(bad_ndf);
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    r.Receive(bad_ndf);
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
    // NDF does not bring it back; three equal values in a row do.
    r.Receive(ndf_500);
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
    r.Receive(NormalWord(400));
    r.Receive(NormalWord(400));
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
    r.Receive(NormalWord(400));
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    EXPECT_EQ(r.value(), 400);
  }
  {
    PointerReceiver r(PointerKind::kAu4, 300);
    for (int i = 0; i < 7; ++i) r.Receive(bad_ndf);
    // One good word ends the run, so the bad word after it is the eighth in all but not the eighth
    // in a row.
    r.Receive(NormalWord(300));
    r.Receive(bad_ndf);
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
  }
  {
    PointerReceiver r(PointerKind::kAu4, 300);
    // An enabled NDF is obeyed at once, so the value is 500 from the first word on, yet eight such
    // frames running still lead to loss of pointer.
    for (int i = 0; i < 7; ++i) r.Receive(ndf_500);
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    EXPECT_EQ(r.value(), 500);
    r.Receive(ndf_500);
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
  }
  {
    // Changing values without NDF, never the same three in a row, are invalid pointers too:
    // 11 and 8 differ from 10 (0000001010) in one D bit and in one I bit.
    PointerReceiver r(PointerKind::kTu12, 10);
    for (int i = 0; i < 7; ++i) r.Receive(NormalWord(i % 2 ? 8 : 11));
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    // The loop ends on 11 at i = 6, so this 8 keeps the values alternating and is the eighth word.
    r.Receive(NormalWord(8));
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
  }
  {
    PointerReceiver r(PointerKind::kAu4, 300);
    r.Receive(kAllOnesWord);
    r.Receive(kAllOnesWord);
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    r.Receive(kAllOnesWord);
    EXPECT_EQ(r.state(), ReceiverState::kAis);
    // From AIS an NDF enabled pointer is taken at once.
    r.Receive(ndf_500);
    EXPECT_EQ(r.state(), ReceiverState::kNormal);
    EXPECT_EQ(r.value(), 500);
  }
  {
    // All ones are not invalid pointers: a run of them is AIS, never LOP.
    PointerReceiver r(PointerKind::kTu12, 10);
    for (int i = 0; i < 12; ++i) r.Receive(kAllOnesWord);
    EXPECT_EQ(r.state(), ReceiverState::kAis);
    // AIS does not shield the receiver from loss of pointer: eight invalid words lead there from
    // AIS as well.
    for (int i = 0; i < 8; ++i) r.Receive(0b1100'10'0000001010);
    EXPECT_EQ(r.state(), ReceiverState::kLossOfPointer);
  }
}

TEST(PointerReceiver, NoSecondOperationWithinThreeFrames) {
  const PointerWord inc_from_300 = 0b0110'10'1110001100;  // 3 I bits of 300 inverted
  const PointerWord inc_from_301 = NormalWord(301) ^ kIBitsMask;
  PointerReceiver r(PointerKind::kAu4, 300);
  EXPECT_EQ(r.Receive(inc_from_300), WordReading::kIncrement);
  // Soon after an operation the inverted bits are not taken as another one, so the word is judged
  // by its plain value.
  EXPECT_EQ(r.Receive(inc_from_301), WordReading::kInvalid);  // 903, out of range
  // The blocked word and these two fill the three frames of waiting. After them the same inverted
  // word is accepted and 301 becomes 302.
  EXPECT_EQ(r.Receive(NormalWord(301)), WordReading::kSameValue);
  EXPECT_EQ(r.Receive(NormalWord(301)), WordReading::kSameValue);
  EXPECT_EQ(r.value(), 301);
  EXPECT_EQ(r.Receive(inc_from_301), WordReading::kIncrement);
  EXPECT_EQ(r.value(), 302);
}

}  // namespace
}  // namespace sdhframe
