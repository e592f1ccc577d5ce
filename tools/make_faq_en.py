#!/usr/bin/env python3
"""Writes muxlab/data/FAQ-EN.RES, the English question bank (ASCII in CP866, CR LF).

The same 100 questions as tools/make_faq.py, in the same order and with the same right
answers, under the labels the English edition asks for: "Variant 1".."Variant 8" and
"Task 1", "Task 2". Ten blocks a label; the first option is the right one.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_faq  # noqa: E402  (the writer both banks share)

Q = []  # (label, caption, lines, answers)


def cq(v, caption, lines, right, *wrong):
    Q.append((f"Variant {v}", caption, lines, [right, *wrong]))


# The lab's pages write large numbers with blanks ("155 520"); the answer has none.
TASK_HINT = "Type the number only, without blanks or units."


def task(t, caption, lines, answer):
    Q.append((f"Task {t}", caption, [*lines, TASK_HINT], [answer]))


# --- Variant 1: overview and STM-1
cq(1, "SDH", ["Which bit rate is the first level of SDH (STM-1)?"],
   "155.520 Mbit/s", "139.264 Mbit/s", "51.84 Mbit/s")
cq(1, "STM-1", ["How many rows and columns of bytes has an STM-1 frame?"],
   "9 rows and 270 columns", "9 rows and 261 columns", "4 rows and 36 columns")
cq(1, "STM-1", ["How long does an STM-1 frame last?"], "125 us", "500 us", "250 us")
cq(1, "C-12", ["Which signal is mapped into the container C-12?"],
   "2.048 Mbit/s", "34.368 Mbit/s", "139.264 Mbit/s")
cq(1, "VC-12", ["Which bytes form the path overhead of a VC-12?"],
   "V5, J2, Z6, Z7", "V1, V2, V3, V4", "J1, B3, C2, G1")
cq(1, "TUG-2", ["How many TU-12 are multiplexed into one TUG-2?"], "3", "7", "4")
cq(1, "VC-4", ["How many columns and rows has a VC-4 frame?"],
   "261 columns and 9 rows", "270 columns and 9 rows", "86 columns and 9 rows")
cq(1, "AU-4", ["In which row of the AU-4 frame are the 9 bytes of the AUOH?"],
   "in the fourth", "in the first", "in the ninth")
cq(1, "RSOH", ["How many bytes has the regenerator section overhead RSOH?"],
   "27", "45", "81")
cq(1, "V5", ["Which bits of the byte V5 carry the BIP-2 error check?"],
   "bits 1 and 2 (B1, B2)", "bits 5, 6 and 7 (L1, L2, L3)", "bit 8 (FERF)")

# --- Variant 2: containers and VC-12
cq(2, "VC-12", ["How many bytes has the multiframe of a virtual container VC-12?"],
   "140", "136", "144")
cq(2, "C-12", ["How long is the multiframe of a container C-12?"],
   "500 us", "125 us", "1 ms")
cq(2, "C-12", ["Of how many frames of 125 us is a C-12 multiframe made?"], "4", "3", "9")
cq(2, "C-12", ["Which bits tell whether a C-12 needs justification?"],
   "C1 and C2", "S1 and S2", "B1 and B2")
cq(2, "C-12", ["Which bit of the C-12 carries the extra data bit",
               "in negative justification?"], "S1", "S2", "C1")
cq(2, "C-12", ["What are the R bits of the container C-12?"],
   "fixed stuff bits", "justification bits", "overhead bits")
cq(2, "VC-12", ["At which bytes of the VC-12 multiframe stand V5, J2, Z6 and Z7?"],
   "0, 35, 70 and 105", "1, 36, 71 and 106", "0, 36, 72 and 108")
cq(2, "VC-12", ["How many bytes has one frame of a VC-12 (125 us)?"], "35", "36", "34")
cq(2, "VC-12", ["What is the payload of a virtual container VC-12?"],
   "the container C-12", "the unit TU-12", "the group TUG-2")
cq(2, "VC-12", ["Where does the container's payload start in a VC-12?"],
   "after the byte V5", "after the byte V1", "after the byte J1")

# --- Variant 3: V5 and BIP-2
cq(3, "V5", ["Which bit of the byte V5 carries FEBE?"], "bit 3", "bit 4", "bit 8")
cq(3, "V5", ["Which bit of the byte V5 carries FERF?"], "bit 8", "bit 3", "bit 1")
cq(3, "V5", ["Which bits of the byte V5 form the signal label?"],
   "bits 5, 6, 7 (L1, L2, L3)", "bits 1, 2 (B1, B2)", "bits 3, 4 (FEBE, RFI)")
cq(3, "V5", ["What is the bit RFI of the byte V5 for?"],
   "remote failure indication", "parity check",
   "signal label")
cq(3, "BIP-2", ["By which modulus are the bits of a VC-12 added in the BIP-2 check?"],
   "modulo 2", "modulo 8", "modulo 10")
cq(3, "BIP-2", ["How many bits of the byte V5 carry the BIP-2 check?"], "2", "1", "8")
cq(3, "BIP-2", ["Over which time is the BIP-2 of a VC-12 computed?"],
   "a 500 us multiframe", "a 125 us frame", "1 second")
cq(3, "FEBE", ["What does FEBE stand for?"],
   "far end block error", "far end receive failure",
   "alarm indication signal")
cq(3, "FERF", ["What does FERF stand for?"],
   "far end receive failure", "far end block error",
   "new data in the pointer")
cq(3, "FEBE", ["Which station sends FEBE after a BIP-2 error?"],
   "the receiving station", "the sending station", "a regenerator")

# --- Variant 4: TU-12 and its pointer
cq(4, "TU-12", ["How many bytes has the multiframe of a TU-12?"], "144", "140", "108")
cq(4, "TU-12", ["Which bytes form the overhead TUOH of a TU-12?"],
   "V1, V2, V3, V4", "V5, J2, Z6, Z7", "H1, H2, H3")
cq(4, "TU PTR", ["Which bytes hold the TU-12 pointer?"],
   "V1 and V2", "V3 and V4", "V5 and J2")
cq(4, "TU PTR", ["How many bits carry the value of the pointer TU PTR?"],
   "10", "16", "8")
cq(4, "NDF", ["What is the value of the NDF bits in normal operation?"],
   "0110", "1001", "1111")
cq(4, "NDF", ["How does the TU-12 pointer announce new data?"],
   "by inverting the NDF bits (1001)", "by inverting the SS bits", "by V4 set to 0")
cq(4, "TU PTR", ["Which bits of the pointer are inverted in positive",
                 "justification (the pointer incremented)?"],
   "the I bits", "the D bits", "the NDF bits")
cq(4, "TU PTR", ["Which bits of the pointer are inverted in negative",
                 "justification (the pointer decremented)?"],
   "the D bits", "the I bits", "the SS bits")
cq(4, "TU PTR", ["What does the value of the TU-12 pointer give?"],
   "the offset of the byte where the VC-12 (V5) starts",
   "the number of errors in the VC-12", "the number of the TU-12 in its group")
cq(4, "TU-12", ["Which byte of the TU-12 carries data in negative justification?"],
   "V3", "V4", "V1")

# --- Variant 5: TUG-2 and TUG-3
cq(5, "TUG-2", ["How many bytes has the multiframe of a TUG-2 (500 us)?"],
   "432", "144", "774")
cq(5, "TUG-2", ["How are three TU-12 multiplexed into a TUG-2?"],
   "byte by byte", "bit by bit", "frame by frame")
cq(5, "TUG-2", ["How many rows and columns has a TUG-2 frame?"],
   "9 rows and 12 columns", "9 rows and 4 columns", "9 rows and 86 columns")
cq(5, "TUG-2", ["How many bytes has a TUG-2 frame (125 us)?"], "108", "36", "432")
cq(5, "TUG-3", ["How many TUG-2 are multiplexed into a TUG-3?"], "7", "3", "21")
cq(5, "TUG-3", ["What is the size of a TUG-3 frame?"],
   "9 x 86 bytes", "9 x 84 bytes", "9 x 261 bytes")
cq(5, "TUG-3", ["How many bytes has a TUG-3 frame?"], "774", "756", "2349")
cq(5, "TUG-3", ["The first two columns of a TUG-3 frame hold 18 bytes, 3 of them NPI.",
                "How many bytes of fixed stuff has a TUG-3 frame?"],
   "15", "18", "9")
cq(5, "TUG-3", ["Which columns of a TUG-3 hold the NPI and the fixed stuff?"],
   "the first two", "the last two", "the first and the last")
cq(5, "NPI", ["What is the byte x = 1001nn11 for in a TUG-3?"],
   "null pointer indication (NPI)", "signal label",
   "parity check")

# --- Variant 6: VC-4 and its POH
cq(6, "VC-4", ["How many TUG-3 are multiplexed into a VC-4?"], "3", "7", "4")
cq(6, "VC-4", ["How many bytes has a VC-4 frame?"], "2349", "2430", "774")
cq(6, "VC-4", ["What do the 261 columns of a VC-4 consist of?"],
   "86 x 3 + 2 fixed stuff + POH", "84 x 3 + POH", "86 x 3 + 3 fixed stuff")
cq(6, "POH", ["Which POH byte checks the errors of the VC-4 path",
              "by BIP-8?"], "B3", "J1", "C2")
cq(6, "POH", ["Which POH byte carries the path trace?"],
   "J1", "B3", "H4")
cq(6, "POH", ["Which POH byte is the signal label?"],
   "C2", "G1", "F2")
cq(6, "POH", ["Which POH byte carries the path status?"],
   "G1", "C2", "F3 (Z3)")
cq(6, "POH", ["Which POH byte is the multiframe indicator of a VC-4",
              "made of TUs?"], "H4", "F2", "J1")
cq(6, "POH", ["Which POH bytes give two user channels of 64 kbit/s?"],
   "F2 and F3 (Z3)", "K3 and N1 (Z4, Z5)", "B3 and G1")
cq(6, "J1", ["How many bytes has the multiframe of the path trace J1 whose first",
             "byte carries a CRC-7 check?"], "16", "15", "8")

# --- Variant 7: AU-4 and the AU pointer
cq(7, "AU-4", ["How many bytes of overhead AUOH has an AU-4?"], "9", "27", "45")
cq(7, "AU PTR", ["Which bytes of the AUOH hold the pointer AU PTR?"],
   "H1 and H2", "H3", "Y and U")
cq(7, "AU PTR", ["Which values of the AU-4 pointer are valid?"],
   "0 to 782", "0 to 1023", "0 to 139")
cq(7, "AU PTR", ["What does the AU-4 pointer count?"],
   "triads of 3 bytes", "single bytes", "rows of the frame")
cq(7, "AU PTR", ["How many triads has the payload of an AU-4?"], "783", "2349", "522")
cq(7, "AU PTR", ["Where does the triad numbered 0 stand?"],
   "right after H3 in the fourth row", "at the start of the first row",
   "at the end of the ninth row")
cq(7, "AU PTR", ["How many triads has one row of the AU-4 payload?"],
   "87", "261", "90")
cq(7, "AU-4", ["Which AUOH bytes carry data in negative justification?"],
   "H3", "H1 and H2", "Y")
cq(7, "AU-4", ["What is the value of the U bytes in the AUOH?"],
   "11111111", "1001nn11", "00000000")
cq(7, "AU-4", ["For which two reasons may the start of the VC-4 move in the AU-4?"],
   "new data and justification", "BIP-8 errors and AIS",
   "FEBE and FERF")

# --- Variant 8: STM-1 section overhead
cq(8, "SOH", ["How many bytes has the multiplex section overhead MSOH?"],
   "45", "27", "9")
cq(8, "RSOH", ["Which RSOH bytes form the frame alignment signal?"],
   "A1 and A2", "B1 and E1", "D1, D2, D3")
cq(8, "RSOH", ["What is the value of the byte A1?"], "11110110", "00101000", "11111111")
cq(8, "RSOH", ["Which RSOH byte checks the errors of the regenerator",
               "section by BIP-8?"], "B1", "B2", "B3")
cq(8, "MSOH", ["Which MSOH bytes carry the parity over the previous",
               "STM-1 frame (without the SOH bytes of rows 1, 2 and 3)?"], "B2", "B1", "M1")
cq(8, "MSOH", ["Which MSOH byte carries the far end block errors (FEBE)?"],
   "M1", "K2", "S1")
cq(8, "MSOH", ["Which MSOH bytes are the channels of automatic",
               "protection switching?"], "K1 and K2", "D4 and D5", "E1 and E2")
cq(8, "RSOH", ["Which RSOH byte is the user channel (for the operator's use)?"],
   "F1", "D1", "J0")
cq(8, "MSOH", ["At which bit rate do the channels D4...D12 carry data?"],
   "576 kbit/s (9 x 64 kbit/s)", "192 kbit/s", "64 kbit/s")
cq(8, "RSOH", ["What is the byte J0 for?"],
   "regenerator section trace (access point identifier)",
   "section error check", "orderwire channel")

# --- Task 1: frames and rates of STM-1 and VC-4
task(1, "STM-1", ["An STM-1 frame has 9 rows and 270 columns of bytes.",
                  "How many bytes has an STM-1 frame?"], "2430")
task(1, "STM-1", ["An STM-1 frame holds 2430 bytes.",
                  "How many bits has an STM-1 frame?"], "19440")
task(1, "STM-1", ["An STM-1 frame (19440 bits) repeats every 125 us.",
                  "What is the bit rate of STM-1 in kbit/s?"], "155520")
task(1, "STM-1", ["How many STM-1 frames are sent in one second",
                  "when a frame lasts 125 us?"], "8000")
task(1, "STM-1", ["One byte in every frame of 125 us.",
                  "What is the bit rate of such a channel in kbit/s?"], "64")
task(1, "VC-4", ["A VC-4 frame has 9 rows and 261 columns.",
                 "How many bytes has a VC-4 frame?"], "2349")
task(1, "VC-4", ["Of the 261 columns of a VC-4 one column is the POH.",
                 "How many bytes has a VC-4 frame without its POH?"], "2340")
task(1, "RSOH", ["The RSOH takes 3 rows of 9 bytes.",
                 "How many bytes has the RSOH?"], "27")
task(1, "MSOH", ["The MSOH takes 5 rows of 9 bytes.",
                 "How many bytes has the MSOH?"], "45")
task(1, "STM-4", ["An STM-4 frame is made of 4 STM-1 frames of 2430 bytes.",
                  "How many bytes has an STM-4 frame?"], "9720")

# --- Task 2: TU-12, TUG-2, TUG-3 and the AU pointer
task(2, "TU-12", ["A TU-12 multiframe is made of 4 frames of 36 bytes.",
                  "How many bytes has a TU-12 multiframe?"], "144")
task(2, "TU-12", ["A TU-12 frame (36 bytes) repeats every 125 us.",
                  "What is the bit rate of a TU-12 in kbit/s?"], "2304")
task(2, "VC-12", ["A VC-12 frame (35 bytes) repeats every 125 us.",
                  "What is the bit rate of a VC-12 in kbit/s?"], "2240")
task(2, "TUG-2", ["Three TU-12 of 144 bytes are multiplexed into a TUG-2.",
                  "How many bytes has a TUG-2 multiframe?"], "432")
task(2, "TUG-2", ["A TUG-2 frame has 9 rows and 12 columns.",
                  "How many bytes has a TUG-2 frame?"], "108")
task(2, "TUG-3", ["A TUG-3 frame has 9 rows and 86 columns.",
                  "How many bytes has a TUG-3 frame?"], "774")
task(2, "VC-4", ["A VC-4 carries 3 TUG-3, a TUG-3 7 TUG-2, a TUG-2 3 TU-12.",
                 "How many TU-12 (2 Mbit/s signals) does a VC-4 carry?"], "63")
task(2, "AU PTR", ["The payload of an AU-4 (2349 bytes) is divided into triads",
                   "of 3 bytes. How many triads are there?"], "783")
task(2, "AU PTR", ["The AU-4 pointer is 123 (triad 0 stands right after H3).",
                   "How many bytes of AU-4 payload stand between H3",
                   "and the start of the VC-4?"], "369")
task(2, "C-12", ["A C-12 multiframe is made of 4 frames of 125 us.",
                 "How long is the multiframe in us?"], "500")


def bank_bytes():
    """The file's bytes, written as the Russian bank is."""
    return make_faq.encode(Q, [f"Variant {v}" for v in range(1, 9)] + ["Task 1", "Task 2"])


TARGET = Path(__file__).resolve().parent.parent / "muxlab/data/FAQ-EN.RES"


def main():
    TARGET.write_bytes(bank_bytes())
    print("wrote", TARGET, len(Q), "blocks")


if __name__ == "__main__":
    main()
