#pragma once
// A text with numbers inside whose pieces are too short to be catalogued alone (" и "): the
// pattern is catalogued whole (TextPiece("... %1 и %2 ..."_cp866)) and %1..%9 are filled in
// after the catalogue has given it in the chosen language.
#include <labscreen/fill_form.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace practicelab {

inline std::string Filled(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
  return labscreen::FillForm(pattern, values);
}

}  // namespace practicelab
