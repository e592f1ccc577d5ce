#pragma once
// The pointer exercises' right answers worked out on paper from the `task` data alone: the
// frame and the multiframe walked byte by byte, pointer words read as strings of digits,
// never with the frame model.
#include <map>
#include <string>
#include <vector>

namespace practicelab::on_paper {

inline int Int(const std::string& s) { return std::stoi(s); }

// The AU-4 offsets in the order they are sent: from row 4, column 10 along the rows of this
// frame, three columns each, then rows 1-3 of the next frame.
struct FramePlace {
  int row, column;
  bool next;
};
inline std::vector<FramePlace> WalkAu4Offsets() {
  std::vector<FramePlace> offsets;
  for (int frame = 0; frame < 2; ++frame)
    for (int row = frame == 0 ? 4 : 1; row <= (frame == 0 ? 9 : 3); ++row)
      for (int column = 10; column <= 270; column += 3)
        offsets.push_back({row, column, frame == 1});
  return offsets;
}

// The TU-12 multiframe after V2: 35 bytes, V3, 35 bytes, V4, 35 bytes, V1 (next multiframe),
// 35 bytes. For each offset: the V byte last passed and the count of bytes since it.
struct AfterV {
  int v, byte;
};
inline std::vector<AfterV> WalkTu12Offsets() {
  std::vector<AfterV> offsets;
  for (const int v : {2, 3, 4, 1})
    for (int byte = 1; byte <= 35; ++byte) offsets.push_back({v, byte});
  return offsets;
}

inline std::string Binary10(int value) {
  std::string bits;
  for (int weight = 512; weight >= 1; weight /= 2) bits += (value & weight) ? '1' : '0';
  return bits;
}

inline int FromBinary(const std::string& bits) {
  int value = 0;
  for (const char c : bits) value = 2 * value + (c - '0');
  return value;
}

inline char Flip(char c) { return c == '0' ? '1' : '0'; }

// The right answers of a pointer exercise's task (per question, per field, as typed) from its
// `task` data alone.
inline std::vector<std::vector<std::string>> PointerAnswersOnPaper(
    int exercise, std::map<std::string, std::string> d) {
  std::vector<std::vector<std::string>> answers;
  switch (exercise) {
    case 5: {
      const auto offsets = WalkAu4Offsets();
      if (d["ask"] == "J1") {
        const FramePlace f = offsets.at(static_cast<size_t>(Int(d["P"])));
        answers = {{std::to_string(f.column), std::to_string(f.row), f.next ? "2" : "1"}};
      } else {
        for (size_t p = 0; p < offsets.size(); ++p)
          if (offsets[p].row == Int(d["row"]) && offsets[p].column == Int(d["column"]) &&
              offsets[p].next == (d["frame"] == "next"))
            answers = {{std::to_string(p)}};
      }
      break;
    }
    case 6: {
      const AfterV a = WalkTu12Offsets().at(static_cast<size_t>(Int(d["P"])));
      answers = {{std::to_string(a.byte), std::to_string(a.v)}};
      break;
    }
    case 7: {
      const int count = d["unit"] == "AU-4" ? 783 : 140;
      const int p = Int(d["P"]);
      std::string word =
          "0110"
          "10" +
          Binary10(p);
      int after = p;
      if (d["event"] == "positive") {
        for (int n = 7; n <= 15; n += 2) word[n - 1] = Flip(word[n - 1]);
        after = (p + 1) % count;
      } else if (d["event"] == "negative") {
        for (int n = 8; n <= 16; n += 2) word[n - 1] = Flip(word[n - 1]);
        after = (p + count - 1) % count;
      } else {
        word =
            "1001"
            "10" +
            Binary10(Int(d["new"]));
        after = Int(d["new"]);
      }
      answers = {{word}, {std::to_string(after)}};
      break;
    }
    case 8: {
      const int count = d["unit"] == "AU-4" ? 783 : 140;
      const int p = Int(d["P"]);
      std::string word = d["word"];
      word.erase(8, 1);  // the blank between the bytes
      const std::string current = Binary10(p);
      auto agree = [&](const std::string& pattern) {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += word[k] == pattern[k];
        return n;
      };
      int i_inverted = 0, d_inverted = 0;
      for (int k = 0; k < 10; ++k)
        if (word[6 + k] != current[k]) (k % 2 == 0 ? i_inverted : d_inverted)++;
      const int value = FromBinary(word.substr(6));
      int action = 1, held = p;
      if (agree("1001") >= 3 && value < count) {
        action = 4;
        held = value;
      } else if (agree("0110") >= 3 && i_inverted >= 3 && d_inverted < 3) {
        action = 2;
        held = (p + 1) % count;
      } else if (agree("0110") >= 3 && d_inverted >= 3 && i_inverted < 3) {
        action = 3;
        held = (p + count - 1) % count;
      }
      answers = {{std::to_string(held), std::to_string(action)}};
      break;
    }
  }
  return answers;
}

}  // namespace practicelab::on_paper
