// Keyboard, console echo over the graphics screen, timing, random numbers, exit.
#include "labscreen/crt.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "key_input.h"
#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"
#include "labscreen/host.h"
#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

namespace {

struct Console {
  int col = 1, row = 1;
  int colour = LightGray;
  std::string previous_line;  // for Ctrl+D / Ctrl+F
};

Console& TheConsole() {
  static Console console;
  return console;
}

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(1);
  return generator;
}

constexpr int kMaxLine = 126;

// Draws one character at the cursor and moves right, wrapping after column 80.
void PutConsoleChar(unsigned char ch) {
  Console& con = TheConsole();
  if (con.row > 25) {
    // Past the last row the screen moves up one text row, as a text screen does.
    auto* px = TheRuntime().screen.pixels();
    std::memmove(px, px + 16 * kScreenWidth, (kScreenHeight - 16) * kScreenWidth);
    std::memset(px + (kScreenHeight - 16) * kScreenWidth, 0, 16 * kScreenWidth);
    TheRuntime().screen.text_layer().ScrollUp(16);
    TheRuntime().screen.text_layer().Cover(0, kScreenHeight - 16, kScreenWidth - 1,
                                           kScreenHeight - 1);
    TheRuntime().screen.set_dirty(true);
    con.row = 25;
  }
  TheRuntime().screen.DrawConsoleCell(8 * (con.col - 1), 16 * (con.row - 1), ch, con.colour);
  if (++con.col > 80) {
    con.col = 1;
    ++con.row;
  }
}

void StepBack() {
  Console& con = TheConsole();
  if (--con.col < 1) {
    con.col = 80;
    if (con.row > 1) --con.row;
  }
  TheRuntime().screen.DrawConsoleCell(8 * (con.col - 1), 16 * (con.row - 1), ' ', con.colour);
}

void NewLine() {
  Console& con = TheConsole();
  con.col = 1;
  ++con.row;
}

void TraceConsole(int col, int row, std::string_view text) {
  detail::TraceLine("console", std::to_string(col) + '\t' + std::to_string(row) + '\t' +
                                   std::to_string(TheConsole().colour) + '\t' +
                                   detail::TraceText(text));
}

}  // namespace

namespace detail {

void EndRun(int code, const std::string& message) {
  auto& rt = TheRuntime();
  std::string why = message;
  if (rt.driver) {
    PresentIfChanged();
    if (!rt.texts_traced) TraceShownTexts();
    rt.driver->Finish();
    // A last dump that cannot be written fails the run.
    if (rt.driver->ending() == DriverEnd::kFailed) {
      code = 2;
      why = rt.driver->ending_message();
    }
  }
  TraceLine("exit", std::to_string(code));
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(stdout);
  if (rt.driver) {
    rt.active = false;
    rt.driver->Close();
  }
  std::exit(code);
}

void EndRunAsReported(const Driver& driver) {
  switch (driver.ending()) {
    case DriverEnd::kQuit:
      EndRun(0, driver.ending_message());
    case DriverEnd::kLost:
      EndRun(1, driver.ending_message());
    case DriverEnd::kNone:  // not reported: a failure all the same
    case DriverEnd::kFailed:
      EndRun(2, driver.ending_message());
    case DriverEnd::kExhausted:
      EndRun(3, "labscreen: key script exhausted");
  }
  EndRun(2, driver.ending_message());
}

#ifdef __GLIBC__
namespace {

void TraceExitOnTheWayOut(int status, void* /*unused*/) {
  if (TheRuntime().active) TraceLine("exit", std::to_string(status));
}

}  // namespace

void TraceExitsOutsideTheCore() {
  static const bool hooked = on_exit(TraceExitOnTheWayOut, nullptr) == 0;
  (void)hooked;
}
#else
void TraceExitsOutsideTheCore() {}
#endif

void ActOnReports() {
  auto& rt = TheRuntime();
  while (TakeCopyRequest()) CopyPageText();
  if (rt.driver->ending() != DriverEnd::kNone) EndRunAsReported(*rt.driver);
}

void ResetConsole() {
  TheConsole() = Console{};
  Generator().seed(1);
}

}  // namespace detail

int ReadKey() {
  auto& rt = TheRuntime();
  if (!rt.active) {
    const int c = std::getchar();
    return c == EOF ? kEnter : c;
  }
  detail::PresentIfChanged();
  detail::TraceShownTexts();
  rt.texts_traced = true;  // the end of the run, should it come now, shows the same screen
  detail::SetWaitingForKey(true);
  int code = -1;
  while (code < 0) {
    code = rt.driver->NextKey();
    detail::ActOnReports();
  }
  detail::SetWaitingForKey(false);
  rt.texts_traced = false;
  detail::TraceLine("key", std::to_string(code));
  return code;
}

bool KeyPressed() {
  auto& rt = TheRuntime();
  if (!rt.active) return false;
  detail::PresentIfChanged();
  // A program that polls is waiting for a key until it reads one: held keys repeat, and
  // an animation skip ends here.
  detail::SetWaitingForKey(true);
  const bool waiting = rt.driver->KeyWaiting();
  detail::ActOnReports();
  return waiting;
}

void Delay(int ms) {
  auto& rt = TheRuntime();
  if (ms <= 0) return;
  if (!rt.active) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // The skip key ends the animation: every Delay returns at once, showing nothing,
  // until the program next waits for a key.
  if (detail::SkippingAnimation()) {
    rt.last_deadline = -1;
    return;
  }
  // A Delay that follows the previous one within its own length continues from the
  // previous deadline, so neither the drawing between the steps of an animation nor
  // a late wake-up adds up.
  long long& last_deadline = rt.last_deadline;
  const long long now = rt.driver->NowUs();
  const long long slack = std::max(2000LL, 1000LL * ms);
  const long long from = last_deadline >= 0 && now >= last_deadline && now - last_deadline <= slack
                             ? last_deadline
                             : now;
  const long long deadline = from + 1000LL * ms;
  last_deadline = deadline;
  detail::PresentIfChanged();
  // The display returns early when a key comes: the skip key ends the wait, others wait on.
  for (;;) {
    rt.driver->SleepUntil(deadline);
    detail::ActOnReports();
    if (detail::SkippingAnimation()) {
      last_deadline = -1;
      return;
    }
    if (rt.driver->NowUs() >= deadline) return;
  }
}

long long ElapsedMs() {
  auto& rt = TheRuntime();
  return rt.driver ? rt.driver->NowUs() / 1000 : 0;
}

void NotifyHost(std::string_view utf8_message) {
  auto& rt = TheRuntime();
  if (rt.driver) rt.driver->Notify(std::string(utf8_message));
}

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + '"';
}

namespace {

// LABSCREEN_SEED: a decimal number that fixes the shuffle on every display (for tests).
bool SeedFromEnvironment(std::uint64_t& seed) {
  const char* text = std::getenv("LABSCREEN_SEED");
  if (text == nullptr || *text == '\0') return false;
  // Digits only: an unsigned from_chars takes no sign, no blanks, nothing past the range.
  const char* end = text + std::strlen(text);
  std::uint64_t value = 0;
  const auto [stop, ec] = std::from_chars(text, end, value);
  if (ec == std::errc() && stop == end) {
    seed = value;
    return true;
  }
  std::fprintf(stderr, "labscreen: LABSCREEN_SEED is not a number from 0 to %llu; ignored\n",
               static_cast<unsigned long long>(UINT64_MAX));
  return false;
}

}  // namespace

void Randomize() {
  auto& rt = TheRuntime();
  std::uint64_t seed = 0;
  if (!SeedFromEnvironment(seed)) {
    seed = rt.driver ? rt.driver->Seed()
                     : static_cast<std::uint64_t>(
                           std::chrono::system_clock::now().time_since_epoch().count());
  }
  Generator().seed(seed);
}

namespace {

// The high and low 64 bits of a * b.
void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  low = (middle << 32) | (p00 & 0xFFFFFFFFu);
}

}  // namespace

// Lemire's multiply-and-reject, spelled out: the same numbers from a seed with every standard
// library (and the ones GCC's uniform_int_distribution gives), so a fixed shuffle is the same
// in the browser.
int Random(int n) {
  if (n <= 1) return 0;
  const auto range = static_cast<std::uint64_t>(n);
  std::uint64_t high = 0, low = 0;
  Multiply(Generator()(), range, high, low);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) Multiply(Generator()(), range, high, low);
  }
  return static_cast<int>(high);
}

void Halt(int code) { detail::EndRun(code, {}); }

void GotoXY(int col, int row) {
  if (col < 1 || col > 80 || row < 1 || row > 25) return;
  TheConsole().col = col;
  TheConsole().row = row;
}

int WhereX() { return TheConsole().col; }
int WhereY() { return TheConsole().row; }
void TextColor(int colour) { TheConsole().colour = colour & 15; }

void Write(std::string_view text) {
  text = CatalogueText(text);
  if (!TheRuntime().active) {
    std::cout << Cp866ToUtf8(text) << std::flush;
    return;
  }
  for (const char ch : text) PutConsoleChar(static_cast<unsigned char>(ch));
}

void WriteLn(std::string_view text) {
  text = CatalogueText(text);
  if (!TheRuntime().active) {
    std::cout << Cp866ToUtf8(text) << std::endl;
    return;
  }
  TraceConsole(TheConsole().col, TheConsole().row, text);
  for (const char ch : text) PutConsoleChar(static_cast<unsigned char>(ch));
  NewLine();
}

bool ReadLn(std::string& line) {
  line.clear();
  if (!TheRuntime().active) {
    std::string utf8;
    if (!std::getline(std::cin, utf8)) return false;
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = Utf8ToCp866(utf8);
    return true;
  }
  Console& con = TheConsole();
  const int start_col = con.col, start_row = con.row;
  auto append = [&](char ch) {
    line.push_back(ch);
    PutConsoleChar(static_cast<unsigned char>(ch));
  };
  for (;;) {
    const int key = ReadKey();
    if (key == kEnter) break;
    if (key == kExtendedKey) {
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
