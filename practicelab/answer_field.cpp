/*
 * Lets a student fill in the fields of one question from the keyboard and draws them with their
 * marks. Key changes the active field's text or moves between fields, and returns true once Enter
 * finds every field complete. The caller can then compare through RightFields, hand the verdicts
 * to Mark and go on sending keys for another try. Key, Mark and Draw share the field list and the
 * active index, and nothing is redrawn until Draw is called. The editor keeps pointers to the
 * AnswerField objects, so these must outlive it.
 */
#include "answer_field.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <algorithm>

#include "frame_figure.h"

namespace practicelab {

using namespace labscreen;

std::string ShownText(const AnswerField& field, const std::string& typed) {
  if (field.kind != FieldKind::kChoice || typed.size() != 1) return typed;
  // Turns the digit into an index: with low = 1, a typed "2" gives 1, the second name. An index
  // outside the names falls back to the typed text.
  const int i = typed[0] - '0' - field.low;
  if (i < 0 || i >= static_cast<int>(field.choices.size())) return typed;
  return field.choices[static_cast<std::size_t>(i)];
}

AnswerEditor::AnswerEditor(std::vector<PlacedField> fields) {
  for (const PlacedField& p : fields) {
    State s{p, "", 0, FieldMark::kNone};
    // Bit fields start as one blank per cell and keep that length, so the cursor can index the
    // string directly.
    if (p.field->kind == FieldKind::kBits)
      s.typed.assign(static_cast<std::size_t>(p.field->length), ' ');
    fields_.push_back(s);
  }
}

bool AnswerEditor::Complete(const State& s) const {
  if (s.placed.field->kind == FieldKind::kBits) return s.typed.find(' ') == std::string::npos;
  return !s.typed.empty();
}

int AnswerEditor::NearestField(int arrow) const {
  const PlacedField& from = fields_[static_cast<std::size_t>(active_)].placed;
  int best = -1, best_score = 0;
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    const PlacedField& p = fields_[static_cast<std::size_t>(i)].placed;
    const int dx = p.x - from.x, dy = p.y - from.y;
    // Distance along the arrow's direction, and how far off its line (weighted).
    int along = 0, across = 0;
    if (arrow == kKeyRight) along = dx, across = dy;
    if (arrow == kKeyLeft) along = -dx, across = dy;
    if (arrow == kKeyDown) along = dy, across = dx;
    if (arrow == kKeyUp) along = -dy, across = dx;
    // Drops fields behind or level with the start, and also the active field itself, whose
    // distance is 0.
    if (along <= 0) continue;
    // Being off the line costs four times as much: a field 100 to the right scores 100, while one
    // 40 right and 20 down scores 120 and loses. On a tie the earlier field stays.
    const int score = along + 4 * (across < 0 ? -across : across);
    if (best < 0 || score < best_score) best = i, best_score = score;
  }
  return best;
}

void AnswerEditor::NextField() {
  if (!fields_.empty()) active_ = (active_ + 1) % static_cast<int>(fields_.size());
}

bool AnswerEditor::Key(int key) {
  // Without fields there is nothing to complete, so Enter alone ends the question.
  if (fields_.empty()) return key == kEnter;
  State& s = fields_[static_cast<std::size_t>(active_)];
  const AnswerField& f = *s.placed.field;
  const int n = static_cast<int>(fields_.size());
  if (key == kEnter) {
    for (int i = 0; i < n; ++i) {
      State& open = fields_[static_cast<std::size_t>(i)];
      if (!Complete(open)) {
        // Enter before the answer is whole: to the first empty place.
        active_ = i;
        if (open.placed.field->kind == FieldKind::kBits)
          open.cursor = static_cast<int>(open.typed.find(' '));
        return false;
      }
    }
    return true;
  }
  const bool arrow = key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight;
  // Bit fields skip this: their Left and Right move between cells, and Up and Down follow the list
  // order below.
  if (arrow && f.kind != FieldKind::kBits) {  // to the nearest field that way, if any
    const int nearest = NearestField(key);
    if (nearest >= 0) active_ = nearest;
    return false;
  }
  if (key == kKeyTab || key == kKeyDown) {
    NextField();
    return false;
  }
  if (key == kKeyUp) {
    // Adding n keeps the value from going negative: with three fields, going up from 0 gives 2.
    active_ = (active_ + n - 1) % n;
    return false;
  }
  // Any key that gets this far clears the field's mark, even if it changes no text.
  s.mark = FieldMark::kNone;
  switch (f.kind) {
    case FieldKind::kBits:
      if ((key == '0' || key == '1') && s.cursor < f.length) {
        s.typed[static_cast<std::size_t>(s.cursor)] = static_cast<char>(key);
        ++s.cursor;
      } else if (key == kKeyLeft && s.cursor > 0) {
        --s.cursor;
      } else if (key == kKeyRight && s.cursor < f.length) {
        ++s.cursor;
      } else if (key == kKeyBackspace && s.cursor > 0) {
        // Steps back first, then blanks that cell; erasing the character would shift the later
        // bits.
        s.typed[static_cast<std::size_t>(--s.cursor)] = ' ';
      }
      break;
    case FieldKind::kNumber:
      if (key >= '0' && key <= '9' && static_cast<int>(s.typed.size()) < f.length)
        s.typed += static_cast<char>(key);
      else if (key == kKeyBackspace && !s.typed.empty())
        s.typed.pop_back();
      break;
    case FieldKind::kChoice:
      // A new digit replaces the old one, so a choice holds at most one character, as ShownText
      // expects.
      if (key >= '0' + f.low && key <= '0' + f.high)
        s.typed = std::string(1, static_cast<char>(key));
      else if (key == kKeyBackspace)
        s.typed.clear();
      break;
  }
  return false;
}

// If the lengths differ, the surplus entries are ignored and fields without a verdict keep their
// earlier mark.
void AnswerEditor::Mark(const std::vector<bool>& right) {
  for (std::size_t i = 0; i < fields_.size() && i < right.size(); ++i) {
    State& s = fields_[i];
    s.mark = right[i] ? FieldMark::kRight : FieldMark::kWrong;
  }
  // The next try starts at the first wrong field, its old answer still there to mend.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].mark == FieldMark::kWrong) {
      active_ = static_cast<int>(i);
      // The cells are still full, so typing from the first one overwrites the old bits.
      fields_[i].cursor = 0;
      break;
    }
  }
}

std::vector<std::string> AnswerEditor::Typed() const {
  std::vector<std::string> out;
  for (const State& s : fields_) out.push_back(s.typed);
  return out;
}

std::vector<bool> AnswerEditor::RightFields() const {
  std::vector<bool> out;
  // Compares exact strings, not values: "05" does not match "5".
  for (const State& s : fields_) out.push_back(s.typed == s.placed.field->right);
  return out;
}

void AnswerEditor::DrawField(const State& s, bool active) const {
  const AnswerField& f = *s.placed.field;
  const int x = s.placed.x, y = s.placed.y;
  // A mark outranks the active colour, so a wrong field stays light red until a key clears its
  // mark.
  const int frame = s.mark == FieldMark::kWrong   ? LightRed
                    : s.mark == FieldMark::kRight ? LightGreen
                    : active                      ? Yellow
                                                  : LightGray;
  SetTextStyle(DefaultFont, HorizDir, 1);
  if (f.kind == FieldKind::kBits) {
    const int right = x + f.length * kCellWidth;
    // Reaches 3 pixels below the cells to wipe the old cursor bar as well.
    ClearRect(x, y, right, y + kCellHeight + 3);
    for (int i = 0; i < f.length; ++i) {
      const int cx = x + i * kCellWidth;
      SetColor(frame);
      Rectangle(cx, y, cx + kCellWidth, y + kCellHeight);
      const char c = s.typed[static_cast<std::size_t>(i)];
      if (c != ' ') {
        SetColor(Yellow);
        OutTextXY(cx + kCellWidth / 2 - 3, y + kCellHeight / 2 - 3, std::string(1, c));
      }
    }
    if (active && s.cursor < f.length)
      FillRect(x + s.cursor * kCellWidth + 3, y + kCellHeight + 2,
               x + (s.cursor + 1) * kCellWidth - 3, y + kCellHeight + 3, Yellow);
    return;
  }
  int chars = f.length;
  for (const std::string& c : f.choices) chars = std::max(chars, static_cast<int>(c.size()));
  // Sized for the longest text: a six-character name gives 6 * 8 + 8 = 56 pixels.
  const int width = chars * 8 + 8;
  ClearRect(x, y, x + width + 8, y + kCellHeight + 3);
  SetColor(frame);
  Rectangle(x, y, x + width, y + kCellHeight);
  SetColor(Yellow);
  if (!s.typed.empty()) OutTextXY(x + 4, y + kCellHeight / 2 - 3, ShownText(f, s.typed));
  if (active && !f.choices.empty()) {
    FillRect(x + 2, y + kCellHeight + 2, x + width - 2, y + kCellHeight + 3, Yellow);
  } else if (active && static_cast<int>(s.typed.size()) < f.length) {
    // The caret stands after the typed text: two digits put it at x + 20. A full field shows none.
    const int cx = x + 4 + static_cast<int>(s.typed.size()) * 8;
    FillRect(cx, y + kCellHeight - 4, cx + 6, y + kCellHeight - 3, Yellow);
  }
}

void AnswerEditor::Draw() const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    DrawField(fields_[i], static_cast<int>(i) == active_);
}

}  // namespace practicelab
