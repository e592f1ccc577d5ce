#pragma once
// A catalogued form with its values filled in, so that a text made of numbers or names and
// words is translated whole, its words in any order: "%s" takes the next value, "%N$s" and
// "%N" (N = 1..9) the N-th, "%%" is one "%"; any other "%" stays. A value the form does not
// name is left out; a place without a value stays as written, to be seen.
#include <initializer_list>
#include <string>
#include <string_view>

namespace labscreen {

inline std::string FillForm(std::string_view form, std::initializer_list<std::string_view> values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = i + 1 < form.size() ? form[i + 1] : '\0';
    std::size_t place = 0, length = 1;  // the value's number, counted from 1; the mark's size
    if (form[i] == '%' && c == 's') {
      place = ++next;
      length = 2;
    } else if (form[i] == '%' && c >= '1' && c <= '9') {
      place = static_cast<std::size_t>(c - '0');
      length = form.substr(i + 2, 2) == "$s" ? 4 : 2;
    } else if (form[i] == '%' && c == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (place && place <= values.size())
      out += values.begin()[place - 1];
    else
      out += form.substr(i, length);
    i += length - 1;
  }
  return out;
}

}  // namespace labscreen
