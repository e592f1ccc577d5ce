// The results journal: CSV lines appended by any number of muxlab processes at once.
#include "journal.h"

#include <fcntl.h>
#include <labscreen/cp866.h>
#include <labscreen/crt.h>
#include <labscreen/host.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

const std::string_view kJournalHeader =
    "\xEF\xBB\xBF"
    "Дата и время,Имя,Задание,Вопросов,Правильно,Время (с)\r\n";

namespace {

constexpr std::string_view kJournalErrors[] = {
    ""_cp866,
    "Результат не записан: не могу открыть файл журнала"_cp866,
    "Результат не записан: журнал - не обычный файл"_cp866,
    "Результат не записан: ошибка записи в журнал"_cp866,
};
// Where the message stands: under the results, at their left edge.
constexpr int kMessageCol = 26, kMessageRow = 17;

std::string& JournalName() {
  static std::string name;
  return name;
}

std::string LocalTimeIso() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  char text[32] = "";
  if (localtime_r(&now, &tm)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  return text;
}

std::string CsvField(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// A spreadsheet takes a cell that starts with = + - @ for a formula; a typed name
// that starts so is kept as text by a leading apostrophe.
std::string AsSpreadsheetText(std::string s) {
  if (!s.empty() && std::string_view("=+-@").find(s[0]) != std::string_view::npos)
    s.insert(0, 1, '\'');
  return s;
}

// Waits a little for a lock another process holds; goes on without one where the file
// system has no locks or the holder does not let go.
void LockBriefly(int fd) {
  for (int tries = 0; tries < 200; ++tries) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    usleep(5000);
  }
}

// The line end a file of `size` bytes needs before a line is added: none when it is
// empty or ends with LF. Read on a descriptor of its own (the journal is opened for
// writing only, and may be for writing alone); nothing when the path now names another file.
std::string_view MissingLineEnd(const std::string& path, const struct stat& written) {
  if (written.st_size == 0) return "";
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat st {};
  char last = '\n';
  if (fstat(fd, &st) == 0 && st.st_dev == written.st_dev && st.st_ino == written.st_ino &&
      pread(fd, &last, 1, written.st_size - 1) != 1)
    last = '\n';
  close(fd);
  return last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
}

}  // namespace

void SetJournalName(std::string_view line) {
  constexpr std::string_view kBlanks = " \xFF";  // blank and no-break space
  const auto first = line.find_first_not_of(kBlanks);
  JournalName() = first == std::string_view::npos
                      ? ""
                      : std::string(line.substr(first, line.find_last_not_of(kBlanks) - first + 1));
}

JournalError AppendJournalLine(const std::string& path, const std::string& line) {
  // Non-blocking, so that a FIFO without a reader fails at once instead of waiting.
  const int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return JournalError::kOpen;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return JournalError::kNotRegularFile;
  }
  // The lock makes one process alone find the file empty and write the header, or
  // find its last line unended (saved so by an editor) and end it.
  LockBriefly(fd);
  std::string bytes;
  if (fstat(fd, &st) == 0 && st.st_size == 0)
    bytes = std::string(kJournalHeader) + line;
  else
    bytes = std::string(MissingLineEnd(path, st)) + line;
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  const bool closed = close(fd) == 0;
  return written == static_cast<ssize_t>(bytes.size()) && closed ? JournalError::kNone
                                                                 : JournalError::kWrite;
}

void RecordRun(std::string_view cp866_label, int asked, int right, long long elapsed_ms) {
  const std::string when = LocalTimeIso();
  const std::string name = Cp866ToShownUtf8(JournalName());
  const std::string label = Cp866ToShownUtf8(cp866_label);
  const long long seconds = (std::max(0LL, elapsed_ms) + 500) / 1000;
  const std::string counts =
      std::to_string(asked) + ',' + std::to_string(right) + ',' + std::to_string(seconds);
  NotifyHost("{\"kind\":\"run\",\"when\":" + JsonString(when) + ",\"name\":" + JsonString(name) +
             ",\"label\":" + JsonString(label) + ",\"asked\":" + std::to_string(asked) +
             ",\"right\":" + std::to_string(right) + ",\"seconds\":" + std::to_string(seconds) +
             "}");
  const char* path = std::getenv("MUXLAB_JOURNAL");
  if (!path || !*path) return;
  const JournalError error =
      AppendJournalLine(path, when + ',' + CsvField(AsSpreadsheetText(name)) + ',' +
                                  CsvField(label) + ',' + counts + "\r\n");
  if (error == JournalError::kNone) return;
  const int col = WhereX(), row = WhereY();
  GotoXY(kMessageCol, kMessageRow);
  WriteLn(kJournalErrors[static_cast<int>(error)]);
  GotoXY(col, row);
}

}  // namespace muxlab
