// ReadLn: line input with echo on the console and the classic editing keys.
#include <iostream>

#include "console.h"
#include "labscreen/cp866.h"
#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

namespace {

// Limit in bytes on typed and recalled characters alike; a line taken from std::cin is not cut to
// it.
constexpr int kMaxLine = 126;

}  // namespace

using detail::NewLine;
using detail::PutConsoleChar;
using detail::StepBack;
using detail::TheConsole;
using detail::TheRuntime;
using detail::TraceConsole;

// False comes back only from std::cin at its end, while the runtime is inactive; the console path
// ends with Enter and returns true, even for an empty line.
bool ReadLn(std::string& line) {
  line.clear();
  if (!TheRuntime().active) {
    std::string utf8;
    if (!std::getline(std::cin, utf8)) return false;
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = Utf8ToCp866(utf8);
    return true;
  }
  detail::Console& con = TheConsole();
  const int start_col = con.col, start_row = con.row;
  auto append = [&](char ch) {
    line.push_back(ch);
    PutConsoleChar(static_cast<unsigned char>(ch));
  };
  for (;;) {
    const int key = ReadKey();
    if (key == kEnter) break;
    if (key == kExtendedKey) {
      // Without this second read, a scan code of 32 or more would be typed into the line.
      ReadKey();  // scan code of a key without a character
    } else if (key >= kSpace) {
      if (line.size() < kMaxLine) append(static_cast<char>(key));
    } else if (key == kBackspace || key == Ctrl('S')) {
      if (!line.empty()) {
        line.pop_back();
        StepBack();
      }
    } else if (key == kEsc || key == Ctrl('A')) {
      while (!line.empty()) {
        line.pop_back();
        StepBack();
      }
    } else if (key == Ctrl('D') || key == Ctrl('F')) {
      // The current length is the index into the previous line: after "12.5", typing 7 and Ctrl+D
      // gives "72", Ctrl+F gives "72.5".
      while (line.size() < con.previous_line.size() && line.size() < kMaxLine) {
        append(con.previous_line[line.size()]);
        if (key == Ctrl('D')) break;
      }
    }
  }
  TraceConsole(start_col, start_row, line);
  con.previous_line = line;
  NewLine();
  return true;
}

}  // namespace labscreen
