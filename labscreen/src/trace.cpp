// The trace file of LABSCREEN_TRACE: one tab-separated line per event.
#include "labscreen/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "driver.h"
#include "labscreen/cp866.h"
#include "labscreen/text_layer.h"
#include "runtime.h"

namespace labscreen::detail {

namespace {

// An unset variable and an empty one both give null, which leaves the file trace off.
const char* TracePath() {
  const char* path = std::getenv("LABSCREEN_TRACE");
  return path && *path ? path : nullptr;
}

// A trace that cannot be written ends the run at once: one message, status 2.
[[noreturn]] void TraceFailed(const char* why) {
  std::fprintf(stderr, "labscreen: cannot write the trace %s: %s\n", TracePath(), why);
  std::fflush(stderr);
  // _Exit runs no exit handlers or static destructors, hence the explicit flush of stderr before
  // it.
  std::_Exit(2);
}

// The first call opens the file and the static keeps the result, null included, so a later change
// of the variable has no effect.
std::FILE* TraceFile() {
  static std::FILE* file = [] {
    const char* path = TracePath();
    if (!path) return static_cast<std::FILE*>(nullptr);
    // Only a regular file: opening a FIFO without a reader would wait for ever.
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    // ENXIO is what a non-blocking, write-only open of a FIFO without a reader gives.
    if (fd < 0) TraceFailed(errno == ENXIO ? "not a regular file" : std::strerror(errno));
    struct stat st {};
    // A FIFO that has a reader, or a device, does open, so the descriptor's type is checked too.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) TraceFailed("not a regular file");
    // F_SETFL replaces the status flags: O_NONBLOCK goes, O_APPEND stays.
    fcntl(fd, F_SETFL, O_APPEND);
    std::FILE* f = fdopen(fd, "a");
    if (!f) TraceFailed(std::strerror(errno));
    return f;
  }();
  return file;
}

std::function<void(const std::string&)>& TraceSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

// Whole milliseconds from the driver's microsecond clock, rounded towards zero; 0 while there is
// no driver.
long long TraceMs() {
  auto& rt = TheRuntime();
  return rt.driver ? rt.driver->NowUs() / 1000 : 0;
}

std::string TraceText(std::string_view cp866) { return TraceEscape(Cp866ToShownUtf8(cp866)); }

// Keeps a field free of raw tabs and line breaks, which separate fields and events. The backslash
// is doubled so that escapes can be told from text: byte 0x1B becomes \x1B. Bytes from 0x80 up
// pass unchanged, which keeps UTF-8 sequences whole.
std::string TraceEscape(std::string_view utf8) {
  std::string out;
  for (const char ch : utf8) {
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", b);
      out += code;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

void SetTraceSink(std::function<void(const std::string& line)> sink) {
  TraceSink() = std::move(sink);
}

// The sink and the file are served independently. Neither argument is escaped here, so callers
// pass fields already escaped and joined by tabs.
void TraceLine(const std::string& kind, const std::string& fields) {
  if (TraceSink()) TraceSink()(kind + '\t' + std::to_string(TraceMs()) + '\t' + fields);
  std::FILE* f = TraceFile();
  if (!f) return;
  // Cleared so that a failure below can't report a stale error; if it is still 0 then, EIO stands
  // in.
  errno = 0;
  std::fprintf(f, "%s\t%lld\t%s\n", kind.c_str(), TraceMs(), fields.c_str());
  if (std::fflush(f) != 0 || std::ferror(f)) TraceFailed(std::strerror(errno ? errno : EIO));
}

void OpenTrace() { TraceFile(); }

void TraceShownTexts() {
  auto& rt = TheRuntime();
  // Spares the sorting of the texts when nothing would receive them.
  if (!TraceSink() && !TraceFile()) return;
  for (const auto& t : InReadingOrder(rt.screen.text_layer()))
    TraceLine("shown", std::to_string(t.x) + '\t' + std::to_string(t.y) + '\t' +
                           std::to_string(t.colour) + '\t' + std::to_string(t.font) + '\t' +
                           std::to_string(t.dir) + '\t' + std::to_string(t.mag) + '\t' +
                           TraceText(t.text));
}

}  // namespace labscreen::detail

namespace labscreen {

void TraceRecord(std::string_view kind, const std::vector<std::string>& cp866_fields) {
  std::string fields;
  bool first = true;
  for (const std::string& field : cp866_fields) {
    if (!first) fields += '\t';
    // Escaped before joining, so a tab inside a field can't pass for a separator.
    fields += detail::TraceText(field);
    first = false;
  }
  detail::TraceLine(std::string(kind), fields);
}

}  // namespace labscreen
