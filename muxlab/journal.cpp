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
    "Результат не записан: журнал - символическая ссылка"_cp866,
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
// system has no locks or the holder does not let go. True when it holds the lock.
bool LockBriefly(int fd) {
  for (int tries = 0; tries < 200; ++tries) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    usleep(5000);
  }
  return false;
}

// The teacher's choice to let the journal's own name be a symbolic link.
bool FollowsLink() {
  const char* v = std::getenv("MUXLAB_JOURNAL_FOLLOW_LINK");
  return v && std::string_view(v) == "1";
}

// The line end a file of `size` bytes needs before a line is added: none when it is
// empty or ends with LF. Read on a descriptor of its own (the journal is opened for
// writing only, and may be for writing alone); nothing when the path now names another file.
std::string_view MissingLineEnd(const std::string& path, const struct stat& written) {
  if (written.st_size == 0) return "";
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                        (FollowsLink() ? 0 : O_NOFOLLOW));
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

bool NameWanted() {
  const char* ask = std::getenv("MUXLAB_ASK_NAME");
  if (ask && std::string_view(ask) == "1") return true;
  if (ask && std::string_view(ask) == "0") return false;
  const char* path = std::getenv("MUXLAB_JOURNAL");
  return path && *path;
}

bool HasJournalName() { return !JournalName().empty(); }

void SetJournalName(std::string_view line) {
  constexpr std::string_view kBlanks = " \xFF";  // blank and no-break space
  const auto first = line.find_first_not_of(kBlanks);
  JournalName() = first == std::string_view::npos
                      ? ""
                      : std::string(line.substr(first, line.find_last_not_of(kBlanks) - first + 1));
}

JournalError AppendJournalLine(const std::string& path, const std::string& line) {
  // Non-blocking, so that a FIFO without a reader fails at once instead of waiting. The
  // last name is not followed when it is a link (unless the teacher asks): where students
  // may write into the folder, a link would let them append to any file of the teacher's.
  const bool follow = FollowsLink();
  const int fd = open(
      path.c_str(),
      O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW),
      0666);
  if (fd < 0) {
    struct stat link {};
    return !follow && errno == ELOOP && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
               ? JournalError::kLink
               : JournalError::kOpen;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return JournalError::kNotRegularFile;
  }
  // The lock makes one process alone find the file empty and write the header, or
  // find its last line unended (saved so by an editor) and end it.
  const bool locked = LockBriefly(fd);
  if (fstat(fd, &st) != 0) {
    close(fd);
    return JournalError::kWrite;
  }
  const std::string bytes = st.st_size == 0 ? std::string(kJournalHeader) + line
                                            : std::string(MissingLineEnd(path, st)) + line;
  // One write; the rest of a short one (a signal) follows under the lock.
  std::size_t done = 0;
  bool failed = false;
  while (done < bytes.size() && !failed) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    failed = n == 0 || (n < 0 && errno != EINTR) || (n > 0 && done < bytes.size() && !locked);
  }
  // A record goes in whole or not at all: a full disk must not leave half a line that the
  // next record would be read into. Without the lock the file is cut back only while no
  // other process has added to it.
  if (failed && done > 0) {
    struct stat now {};
    if (locked || (fstat(fd, &now) == 0 && now.st_size == st.st_size + static_cast<off_t>(done)))
      if (ftruncate(fd, st.st_size) != 0) {
        // Nothing more can be done; the message says the record is not there.
      }
  }
  const bool closed = close(fd) == 0;
  return !failed && closed ? JournalError::kNone : JournalError::kWrite;
}

void RecordRun(std::string_view cp866_label, int asked, int right, long long elapsed_ms) {
  RecordRunIn("MUXLAB_JOURNAL", JournalName(), cp866_label, asked, right, elapsed_ms,
              {kMessageCol, kMessageRow});
}

void RecordRunIn(const char* journal_variable, std::string_view cp866_name,
                 std::string_view cp866_label, int asked, int right, long long elapsed_ms,
                 JournalMessagePlace place) {
  const std::string when = LocalTimeIso();
  const std::string name = Cp866ToShownUtf8(cp866_name);
  const std::string label = Cp866ToShownUtf8(cp866_label);
  const long long seconds = (std::max(0LL, elapsed_ms) + 500) / 1000;
  const std::string counts =
      std::to_string(asked) + ',' + std::to_string(right) + ',' + std::to_string(seconds);
  NotifyHost("{\"kind\":\"run\",\"when\":" + JsonString(when) + ",\"name\":" + JsonString(name) +
             ",\"label\":" + JsonString(label) + ",\"asked\":" + std::to_string(asked) +
             ",\"right\":" + std::to_string(right) + ",\"seconds\":" + std::to_string(seconds) +
             "}");
  const char* path = std::getenv(journal_variable);
  if (!path || !*path) return;
  const JournalError error =
      AppendJournalLine(path, when + ',' + CsvField(AsSpreadsheetText(name)) + ',' +
                                  CsvField(label) + ',' + counts + "\r\n");
  if (error == JournalError::kNone) return;
  const int col = WhereX(), row = WhereY();
  GotoXY(place.col, place.row);
  WriteLn(kJournalErrors[static_cast<int>(error)]);
  GotoXY(col, row);
}

}  // namespace muxlab
