#pragma once
// Typing an answer in place: the fields of one question, the cursor among them, drawing.
#include <labscreen/keys.h>
#include <labscreen/page.h>

#include <string>
#include <vector>

#include "exercise.h"

namespace practicelab {

// Keys as the answer reads them (labscreen::ReadPageKey): a character code, or
// ExtendedKey(scan code) for a key without one.
inline constexpr int kKeyUp = labscreen::ExtendedKey(labscreen::scan::kUp);
inline constexpr int kKeyDown = labscreen::ExtendedKey(labscreen::scan::kDown);
inline constexpr int kKeyLeft = labscreen::ExtendedKey(labscreen::scan::kLeft);
inline constexpr int kKeyRight = labscreen::ExtendedKey(labscreen::scan::kRight);
inline constexpr int kKeyBackspace = labscreen::kBackspace;
inline constexpr int kKeyTab = labscreen::kTab;
inline constexpr int kKeySpace = labscreen::kSpace;
inline int ReadAnswerKey() { return labscreen::ReadPageKey(); }

// What a field's box shows for what is typed: a choice's name where the field has names.
std::string ShownText(const AnswerField& field, const std::string& typed);

// Where a field's cells or box stand once laid out.
struct PlacedField {
  const AnswerField* field;
  int x, y;
};

enum class FieldMark { kNone, kRight, kWrong };

class AnswerEditor {
 public:
  explicit AnswerEditor(std::vector<PlacedField> fields);

  // Handles one key; true when it was Enter with every field filled (the answer is given).
  bool Key(int key);
  void Draw() const;
  // After a check: marks each field; a wrong one keeps its answer, to be mended in the next try.
  void Mark(const std::vector<bool>& right);

  // What is typed, field by field.
  std::vector<std::string> Typed() const;
  std::vector<bool> RightFields() const;

 private:
  struct State {
    PlacedField placed;
    std::string typed;  // kBits: one char per cell, ' ' for empty
    int cursor = 0;     // kBits: the cell, 0..length (length: past the last)
    FieldMark mark = FieldMark::kNone;
  };
  bool Complete(const State& s) const;
  void DrawField(const State& s, bool active) const;
  void NextField();
  // For the arrows on fields without cells: the nearest field that way, -1 when none.
  int NearestField(int arrow) const;

  std::vector<State> fields_;
  int active_ = 0;
};

}  // namespace practicelab
