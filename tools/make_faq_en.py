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
cq(1, "STM-1", ["How many rows and columns has an STM-1 frame?"],
   "9 rows, 270 columns", "9 rows, 261 columns", "4 rows, 36 columns")
cq(1, "STM-1", ["How long is an STM-1 frame?"], "125 us", "500 us", "250 us")
cq(1, "C-12", ["Which signal is mapped into a C-12?"],
   "2.048 Mbit/s", "34.368 Mbit/s", "139.264 Mbit/s")
cq(1, "VC-12", ["Which bytes form the path overhead of a VC-12?"],
   "V5, J2, Z6, Z7", "V1, V2, V3, V4", "J1, B3, C2, G1")
cq(1, "TUG-2", ["How many TU-12 are multiplexed into one TUG-2?"], "3", "7", "4")
cq(1, "VC-4", ["How many columns and rows has a VC-4?"],
   "261 columns, 9 rows", "270 columns, 9 rows", "86 columns, 9 rows")
cq(1, "AU-4", ["In which row of the AU-4 frame are the 9 AUOH bytes?"],
   "row 4", "row 1", "row 9")
cq(1, "RSOH", ["How many bytes has the regenerator section overhead RSOH?"],
   "27", "45", "81")
cq(1, "V5", ["Which bits of the byte V5 carry the BIP-2 error check?"],
   "bits 1, 2 (B1, B2)", "bits 5, 6, 7 (L1, L2, L3)", "bit 8 (FERF)")

# --- Variant 2: containers and VC-12
cq(2, "VC-12", ["How many bytes has the multiframe of a virtual container VC-12?"],
   "140", "136", "144")
cq(2, "C-12", ["How long is the multiframe of a container C-12?"],
   "500 us", "125 us", "1 ms")
cq(2, "C-12", ["How many frames of 125 us make up a C-12 multiframe?"], "4", "3", "9")
cq(2, "C-12", ["Which bits tell whether a C-12 needs justification?"],
   "C1, C2", "S1, S2", "B1, B2")
cq(2, "C-12", ["Which bit of the C-12 carries the extra data bit",
               "in negative justification?"], "S1", "S2", "C1")
cq(2, "C-12", ["What are the R bits of a C-12?"],
   "fixed stuff", "justification", "overhead")
cq(2, "VC-12", ["Which bytes of the VC-12 multiframe are V5, J2, Z6, Z7?"],
   "0, 35, 70, 105", "1, 36, 71, 106", "0, 36, 72, 108")
cq(2, "VC-12", ["How many bytes has a VC-12 frame (125 us)?"], "35", "36", "34")
cq(2, "VC-12", ["What is the payload of a virtual container VC-12?"],
   "container C-12", "unit TU-12", "group TUG-2")
cq(2, "VC-12", ["Where does the container's payload start in a VC-12?"],
   "after byte V5", "after byte V1", "after byte J1")

# --- Variant 3: V5 and BIP-2
cq(3, "V5", ["Which bit of the byte V5 carries FEBE?"], "bit 3", "bit 4", "bit 8")
cq(3, "V5", ["Which bit of the byte V5 carries FERF?"], "bit 8", "bit 3", "bit 1")
cq(3, "V5", ["Which bits of V5 form the signal label?"],
   "bits 5, 6, 7 (L1, L2, L3)", "bits 1, 2 (B1, B2)", "bits 3, 4 (FEBE, RFI)")
cq(3, "V5", ["What is the RFI bit of V5 for?"],
   "remote failure indication", "parity check",
   "signal label")
cq(3, "BIP-2", ["In BIP-2, modulo what are the bits of a VC-12 added?"],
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
   "receiving station", "sending station", "regenerator")

# --- Variant 4: TU-12 and its pointer
cq(4, "TU-12", ["How many bytes has a TU-12 multiframe?"], "144", "140", "108")
cq(4, "TU-12", ["Which bytes form the overhead TUOH of a TU-12?"],
   "V1, V2, V3, V4", "V5, J2, Z6, Z7", "H1, H2, H3")
cq(4, "TU PTR", ["Which bytes hold the TU-12 pointer?"],
   "V1, V2", "V3, V4", "V5, J2")
cq(4, "TU PTR", ["How many bits carry the value of the pointer TU PTR?"],
   "10", "16", "8")
cq(4, "NDF", ["What are the NDF bits in normal operation?"],
   "0110", "1001", "1111")
cq(4, "NDF", ["How does the TU-12 pointer announce new data?"],
   "NDF bits inverted (1001)", "SS bits inverted", "V4 set to 0")
cq(4, "TU PTR", ["Which bits of the pointer are inverted in positive",
                 "justification (pointer incremented)?"],
   "I bits", "D bits", "NDF bits")
cq(4, "TU PTR", ["Which bits of the pointer are inverted in negative",
                 "justification (pointer decremented)?"],
   "D bits", "I bits", "SS bits")
cq(4, "TU PTR", ["What does the TU-12 pointer value give?"],
   "the offset of the VC-12 start (V5)",
   "errors in the VC-12", "TU-12 number in the group")
cq(4, "TU-12", ["Which TU-12 byte carries data in negative justification?"],
   "V3", "V4", "V1")

# --- Variant 5: TUG-2 and TUG-3
cq(5, "TUG-2", ["How many bytes has a TUG-2 multiframe (500 us)?"],
   "432", "144", "774")
cq(5, "TUG-2", ["How is a TUG-2 made of 3 TU-12?"],
   "byte by byte", "bit by bit", "frame by frame")
cq(5, "TUG-2", ["How many rows and columns has a TUG-2?"],
   "9 rows, 12 columns", "9 rows, 4 columns", "9 rows, 86 columns")
cq(5, "TUG-2", ["How many bytes has a TUG-2 (125 us)?"], "108", "36", "432")
cq(5, "TUG-3", ["How many TUG-2 form one TUG-3?"], "7", "3", "21")
cq(5, "TUG-3", ["What size (bytes) is a TUG-3?"],
   "9 x 86", "9 x 84", "9 x 261")
cq(5, "TUG-3", ["How many bytes has a TUG-3 frame?"], "774", "756", "2349")
cq(5, "TUG-3", ["The first two columns of a TUG-3 frame hold 18 bytes, 3 of them NPI.",
                "How many bytes of fixed stuff has a TUG-3 frame?"],
   "15", "18", "9")
cq(5, "TUG-3", ["Which columns of a TUG-3 hold the NPI and the fixed stuff?"],
   "first two", "last two", "first and last")
cq(5, "NPI", ["What is the byte x = 1001nn11 for in a TUG-3?"],
   "null pointer indication (NPI)", "signal label",
   "parity check")

# --- Variant 6: VC-4 and its POH
cq(6, "VC-4", ["How many TUG-3 form one VC-4?"], "3", "7", "4")
cq(6, "VC-4", ["How many bytes has a VC-4?"], "2349", "2430", "774")
cq(6, "VC-4", ["What are the 261 columns of a VC-4?"],
   "86 x 3 + 2 stuff + POH", "84 x 3 + POH", "86 x 3 + 3 stuff")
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
   "F2, F3 (Z3)", "K3, N1 (Z4, Z5)", "B3, G1")
cq(6, "J1", ["How many bytes has the J1 path trace multiframe whose first",
             "byte carries a CRC-7 check?"], "16", "15", "8")

# --- Variant 7: AU-4 and the AU pointer
cq(7, "AU-4", ["How many AUOH overhead bytes has an AU-4?"], "9", "27", "45")
cq(7, "AU PTR", ["Which AUOH bytes hold the pointer AU PTR?"],
   "H1, H2", "H3", "Y, U")
cq(7, "AU PTR", ["Which AU-4 pointer values are valid?"],
   "0 to 782", "0 to 1023", "0 to 139")
cq(7, "AU PTR", ["What does the AU PTR count?"],
   "triads of 3 bytes", "single bytes", "frame rows")
cq(7, "AU PTR", ["How many triads has an AU-4 payload?"], "783", "2349", "522")
cq(7, "AU PTR", ["Where does triad 0 stand?"],
   "right after H3 in row 4", "at the start of row 1",
   "at the end of row 9")
cq(7, "AU PTR", ["How many triads has one row of the AU-4 payload?"],
   "87", "261", "90")
cq(7, "AU-4", ["Which AUOH bytes carry data in negative justification?"],
   "H3", "H1, H2", "Y")
cq(7, "AU-4", ["What is the value of the U bytes in the AUOH?"],
   "11111111", "1001nn11", "00000000")
cq(7, "AU-4", ["Which two causes move the start of the VC-4 in the AU-4?"],
   "new data and justification", "BIP-8 errors, AIS",
   "FEBE and FERF")

# --- Variant 8: STM-1 section overhead
cq(8, "SOH", ["How many bytes has the multiplex section overhead MSOH?"],
   "45", "27", "9")
cq(8, "RSOH", ["Which RSOH bytes form the frame alignment signal?"],
   "A1, A2", "B1, E1", "D1, D2, D3")
cq(8, "RSOH", ["What is the value of A1?"], "11110110", "00101000", "11111111")
cq(8, "RSOH", ["Which RSOH byte checks the regenerator section errors",
               "by BIP-8?"], "B1", "B2", "B3")
cq(8, "MSOH", ["Which MSOH bytes carry the parity over the previous",
               "STM-1 frame (without SOH rows 1, 2 and 3)?"], "B2", "B1", "M1")
cq(8, "MSOH", ["Which MSOH byte carries the far end block errors (FEBE)?"],
   "M1", "K2", "S1")
cq(8, "MSOH", ["Which MSOH bytes are the channels of automatic",
               "protection switching?"], "K1, K2", "D4, D5", "E1, E2")
cq(8, "RSOH", ["Which RSOH byte is the user channel (for the operator's use)?"],
   "F1", "D1", "J0")
cq(8, "MSOH", ["At which bit rate do channels D4...D12 carry data?"],
   "576 kbit/s (9 x 64 kbit/s)", "192 kbit/s", "64 kbit/s")
cq(8, "RSOH", ["What is the byte J0 for?"],
   "regenerator section trace (access point identifier)",
   "section error check", "orderwire channel")

# --- Task 1: frames and rates of STM-1 and VC-4
task(1, "STM-1", ["An STM-1 frame has 9 rows of 270 bytes.",
                  "How many bytes in all?"], "2430")
task(1, "STM-1", ["An STM-1 frame holds 2430 bytes.",
                  "How many bits is that?"], "19440")
task(1, "STM-1", ["An STM-1 frame (19440 bits) repeats every 125 us.",
                  "What is its bit rate in kbit/s?"], "155520")
task(1, "STM-1", ["How many STM-1 frames are sent in one second",
                  "if a frame lasts 125 us?"], "8000")
task(1, "STM-1", ["A channel takes one byte of every 125 us frame.",
                  "What is its bit rate in kbit/s?"], "64")
task(1, "VC-4", ["A VC-4 frame has 9 rows of 261 bytes.",
                 "How many bytes in all?"], "2349")
task(1, "VC-4", ["Of the 261 columns of a VC-4 one column is the POH.",
                 "How many bytes has it without POH?"], "2340")
task(1, "RSOH", ["The RSOH takes 3 rows of 9 bytes.",
                 "How many bytes in all?"], "27")
task(1, "MSOH", ["The MSOH takes 5 rows of 9 bytes.",
                 "How many bytes in all?"], "45")
task(1, "STM-4", ["An STM-4 frame is made of 4 STM-1 frames of 2430 bytes.",
                  "How many bytes in all?"], "9720")

# --- Task 2: TU-12, TUG-2, TUG-3 and the AU pointer
task(2, "TU-12", ["A TU-12 multiframe is 4 frames of 36 bytes.",
                  "How many bytes in all?"], "144")
task(2, "TU-12", ["A TU-12 frame (36 bytes) repeats every 125 us.",
                  "What is its bit rate in kbit/s?"], "2304")
task(2, "VC-12", ["A VC-12 frame (35 bytes) repeats every 125 us.",
                  "What is its bit rate in kbit/s?"], "2240")
task(2, "TUG-2", ["Three TU-12 of 144 bytes each form a TUG-2.",
                  "How many bytes has its multiframe?"], "432")
task(2, "TUG-2", ["A TUG-2 frame has 9 rows of 12 bytes.",
                  "How many bytes in all?"], "108")
task(2, "TUG-3", ["A TUG-3 frame has 9 rows of 86 bytes.",
                  "How many bytes in all?"], "774")
task(2, "VC-4", ["A VC-4 carries 3 TUG-3, a TUG-3 7 TUG-2, a TUG-2 3 TU-12.",
                 "How many TU-12 (2 Mbit/s signals) has a VC-4?"], "63")
task(2, "AU PTR", ["The AU-4 payload (2349 bytes) is divided into triads",
                   "of 3 bytes. How many triads is that?"], "783")
task(2, "AU PTR", ["The AU-4 pointer is 123 (triad 0 stands right after H3).",
                   "How many AU-4 payload bytes lie between H3 and",
                   "the VC-4 start?"], "369")
task(2, "C-12", ["A C-12 multiframe is 4 frames of 125 us.",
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
