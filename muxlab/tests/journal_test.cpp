// The results journal: the lines whole runs of the program write, shared appends by
// many processes, and journals that cannot be written.
#include "journal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "lab_run.h"
#include "source_dirs.h"

namespace {

namespace fs = std::filesystem;
using labtest::LabRun;
using labtest::ShellQuote;

const std::string kResults = "200\t180\t11\t0\t0\t1\tчисло правильных ответов - ";

// A folder of its own for each run (named by process, so parallel tests never share
// one), holding FAQ.RES when one is given.
struct Folder {
  fs::path dir;
  explicit Folder(const std::string& utf8_faq = "") {
    dir = fs::temp_directory_path() /
          ("journal" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!utf8_faq.empty())
      std::ofstream(dir / "FAQ.RES", std::ios::binary) << labscreen::Utf8ToCp866(utf8_faq);
  }
  ~Folder() { fs::remove_all(dir); }
  std::string operator/(const std::string& name) const { return (dir / name).string(); }
  static inline int counter = 0;
};

std::string Block(const std::string& key, const std::string& answers) {
  return "#" + key + "\r\n$Тест\r\nВопрос\r\n$End\r\n" + answers + "\r\n\r\n";
}

// muxlab headless in `cwd`; `journal` empty leaves MUXLAB_JOURNAL unset. `shell` runs
// before it in the same shell (limits, signal dispositions). Ended after 60 s at most.
LabRun RunMuxlab(const std::string& keys, const std::string& cwd, const std::string& journal,
                 const std::string& shell = "") {
  const std::string binary = labtest::BinaryDir() + "/muxlab/muxlab";
  const std::string trace = cwd + "/../" + fs::path(cwd).filename().string() + ".trace";
  std::string cmd = "cd " + ShellQuote(cwd) + " && " + shell + (shell.empty() ? "" : " && ") +
                    "env LABSCREEN_DRIVER=headless LABSCREEN_KEYS=" + ShellQuote(keys) +
                    " LABSCREEN_TRACE=" + ShellQuote(trace) +
                    (journal.empty() ? "" : " MUXLAB_JOURNAL=" + ShellQuote(journal)) +
                    " timeout 60 " + ShellQuote(binary) + " </dev/null >/dev/null 2>&1";
  LabRun run;
  const int raw = std::system(("sh -c " + ShellQuote(cmd)).c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream t(trace);
  for (std::string line; std::getline(t, line);) run.trace.push_back(line);
  fs::remove(trace);
  return run;
}

// The journal's lines after the header, each without its CRLF. Fails the test when
// the file does not start with the header or has a line not ended by CRLF.
std::vector<std::string> JournalLines(const std::string& path) {
  const std::string text = labtest::ReadFile(path);
  std::vector<std::string> lines;
  EXPECT_EQ(text.substr(0, muxlab::kJournalHeader.size()), std::string(muxlab::kJournalHeader));
  std::size_t at = muxlab::kJournalHeader.size();
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "unended line: " << text.substr(at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Splits "date,rest" and checks that the date is local ISO 8601 and near now.
std::string AfterDate(const std::string& line) {
  static const std::regex kDate(R"(^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d),)");
  std::smatch m;
  if (!std::regex_search(line, m, kDate)) {
    ADD_FAILURE() << "no date at the start of " << line;
    return line;
  }
  std::tm tm{};
  tm.tm_year = std::stoi(m[1]) - 1900;
  tm.tm_mon = std::stoi(m[2]) - 1;
  tm.tm_mday = std::stoi(m[3]);
  tm.tm_hour = std::stoi(m[4]);
  tm.tm_min = std::stoi(m[5]);
  tm.tm_sec = std::stoi(m[6]);
  tm.tm_isdst = -1;
  EXPECT_LT(std::abs(std::difftime(std::time(nullptr), std::mktime(&tm))), 300) << line;
  return m.suffix();
}

TEST(Journal, RunsGiveTheirLines) {
  const std::string tasks = Block("Задача 1", "1:63") + Block("Задача 2", "1:ok") +
                            Block("Задача 2", "1-broken") + Block("Вариант 3", "1:SDH") +
                            Block("Вариант 3", "1:Да");
  struct Case {
    std::string what, faq, keys;
    std::vector<std::string> lines;
  } cases[] = {
      {"right at once",
       tasks,
       "Иванов{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"Иванов,Задача 1,1,1,0"}},
      {"wrong twice",
       tasks,
       "Петрова{Enter}01{Enter}x{Enter}y{Enter}{Enter}{Enter}{Esc}",
       {"Петрова,Задача 1,1,0,0"}},
      {"right at the second try, Latin in lower case",
       tasks,
       "Ли{Enter}{Enter}3{Enter}sdh{Enter}{Enter}да{Enter}Да{Enter}{Enter}{Enter}{Esc}",
       {"Ли,Вариант 3,2,2,0"}},
      {"a file error in the middle records nothing; the next run is recorded",
       tasks,
       "Ким{Enter}02{Enter}ok{Enter}{Enter}x{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"Ким,Задача 1,1,1,0"}},
      {"two runs, two lines in order",
       tasks,
       "Ким{Enter}01{Enter}63{Enter}{Enter}{Enter}{Enter}3{Enter}x{Enter}SDH{Enter}{Enter}x{Enter}"
       "x{Enter}"
       "{Enter}{Enter}{Esc}",
       {"Ким,Задача 1,1,1,0", "Ким,Вариант 3,2,1,0"}},
      {"comma and quotes in the name",
       tasks,
       "Сидоров, \"Саша\"{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"\"Сидоров, \"\"Саша\"\"\",Задача 1,1,1,0"}},
      {"blanks around the name dropped, Ё kept",
       tasks,
       "  Ёлкина Анна-Мария  {Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"Ёлкина Анна-Мария,Задача 1,1,1,0"}},
      {"line edited with Backspace",
       tasks,
       "Яx{Bksp}шин{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"Яшин,Задача 1,1,1,0"}},
      {"an empty name is refused where the journal records",
       tasks,
       "{Enter}  {Enter}Ким{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"Ким,Задача 1,1,1,0"}},
      {"a name a spreadsheet would take for a formula",
       tasks,
       "=СУММ(A1){Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}",
       {"'=СУММ(A1),Задача 1,1,1,0"}},
      {"a variant the file has not is refused on its page; the one chosen then is recorded",
       tasks,
       "Ким{Enter}{Enter}7{Enter}3{Enter}sdh{Enter}{Enter}Да{Enter}{Enter}{Enter}{Esc}",
       {"Ким,Вариант 3,2,2,0"}},
      {"no question file: nothing", "", "Ким{Enter}01x{Enter}{Esc}", {}},
      {"broken block first: nothing", tasks, "Ким{Enter}{Enter}3{Enter}x{Enter}{Esc}", {}},
  };
  cases[12].faq = Block("Вариант 3", "1") + tasks;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder(c.faq);
    const std::string journal = folder / "journal.csv";
    const LabRun run = RunMuxlab(c.keys, folder.dir.string(), journal);
    EXPECT_EQ(run.status, 0);
    if (c.lines.empty()) {
      EXPECT_FALSE(fs::exists(journal));
      continue;
    }
    std::vector<std::string> got;
    for (const auto& line : JournalLines(journal)) got.push_back(AfterDate(line));
    EXPECT_EQ(got, c.lines);
  }
}

// The trace without its times: what the student sees and types.
std::vector<std::string> Untimed(const LabRun& run) {
  std::vector<std::string> out;
  for (const auto& line : run.trace) {
    const auto a = line.find('\t'), b = line.find('\t', a + 1);
    out.push_back(line.substr(0, a) + line.substr(b));
  }
  return out;
}

TEST(Journal, ScreensStayTheSameAndNothingIsWrittenWhenOff) {
  const Folder folder(Block("Задача 1", "1:63") + Block("Задача 1", "1:64"));
  const std::string keys =
      "Ким{Enter}01{Enter}63{Enter}{Enter}x{Enter}64{Enter}{Enter}{Enter}{Esc}";
  // The title page asks for the name whenever results are recorded; so it does here too.
  const LabRun off = RunMuxlab(keys, folder.dir.string(), "", "export MUXLAB_ASK_NAME=1");
  EXPECT_EQ(off.status, 0);
  EXPECT_EQ(off.Count("text", kResults + "2"), 1);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder.dir)) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<fs::path>{"FAQ.RES"});
  const LabRun on = RunMuxlab(keys, folder.dir.string(), folder / "j.csv");
  EXPECT_EQ(Untimed(on), Untimed(off));
  EXPECT_EQ(JournalLines(folder / "j.csv").size(), 1u);
}

TEST(Journal, ManyProcessesAppendWholeLines) {
  constexpr int kProcesses = 8, kRuns = 200;
  const Folder folder(Block("Задача 1", "1:63"));
  const std::string journal = folder / "shared.csv";
  // Long names make long lines, so that interleaved or torn writes would show.
  std::string all;
  for (int p = 0; p < kProcesses; ++p) {
    std::string keys = "Процесс " + std::to_string(p) + " " +
                       std::string(100, static_cast<char>('a' + p)) + "{Enter}";
    for (int r = 0; r < kRuns; ++r) keys += "01{Enter}63{Enter}{Enter}{Enter}";
    std::ofstream(folder / ("keys" + std::to_string(p))) << keys << "{Esc}";
    all += "env LABSCREEN_DRIVER=headless LABSCREEN_KEYS_FILE=keys" + std::to_string(p) +
           " MUXLAB_JOURNAL=" + ShellQuote(journal) + " timeout 120 " +
           ShellQuote(labtest::BinaryDir() + "/muxlab/muxlab") + " >/dev/null 2>&1 </dev/null & ";
  }
  const std::string cmd = "cd " + ShellQuote(folder.dir.string()) + " || exit 1; " + all + "wait";
  ASSERT_EQ(std::system(("sh -c " + ShellQuote(cmd)).c_str()), 0);
  const std::vector<std::string> lines = JournalLines(journal);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kProcesses * kRuns));
  const std::regex kLine(
      R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,Процесс (\d) ([a-h])\2{99},Задача 1,1,1,0$)");
  std::map<int, int> per_process;
  int bad = 0;
  for (const auto& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, kLine) && m[2].str()[0] == 'a' + std::stoi(m[1]))
      ++per_process[std::stoi(m[1])];
    else if (++bad <= 3)
      ADD_FAILURE() << "broken line: " << line;
  }
  EXPECT_EQ(bad, 0);
  for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(per_process[p], kRuns) << "process " << p;
}

TEST(Journal, AJournalThatCannotBeWrittenGivesOneLineAndTheLabGoesOn) {
  const Folder folder(Block("Задача 1", "1:63"));
  const std::string keys =
      "Ким{Enter}01{Enter}63{Enter}{Enter}{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}";
  const std::string cannot_open = "26\t17\t11\tРезультат не записан: не могу открыть файл журнала";
  const std::string not_a_file = "26\t17\t11\tРезультат не записан: журнал - не обычный файл";
  const std::string write_error = "26\t17\t11\tРезультат не записан: ошибка записи в журнал";
  const std::string a_link = "26\t17\t11\tРезультат не записан: журнал - символическая ссылка";
  std::ofstream(folder / "teacher.txt") << "teacher's own";
  fs::create_symlink(folder / "teacher.txt", folder / "link.csv");
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Already past the file-size limit that the failing write gets.
  const std::string big = folder / "big.csv";
  std::ofstream(big) << std::string(1 << 20, 'x');
  struct Case {
    std::string what, path, message, shell;
  } cases[] = {
      {"a folder", folder.dir.string(), cannot_open, ""},
      {"in a missing folder", folder / "no/such/journal.csv", cannot_open, ""},
      {"a FIFO nobody reads (must not hang)", fifo, cannot_open, ""},
      {"a FIFO with a reader", fifo, not_a_file, ""},
      {"a device", "/dev/null", not_a_file, ""},
      // A file-size limit below the file's size makes the write fail (the signal it sends
      // is ignored here); the trace stays below it.
      {"a write that fails", big, write_error, "ulimit -f 512 && trap '' XFSZ"},
      {"a symbolic link", folder / "link.csv", a_link, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int reader = -1;
    if (c.message == not_a_file && c.path == fifo)
      reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const LabRun run = RunMuxlab(keys, folder.dir.string(), c.path, c.shell);
    EXPECT_EQ(run.status, 0);
    // Both runs show their results, each with the one line; the contents page follows.
    EXPECT_EQ(run.Count("text", kResults + "1"), 2);
    EXPECT_EQ(run.Count("console", c.message), 2);
    // Title, the numbers of the variants, answers, Enter waits, messages.
    EXPECT_EQ(run.Fields("console").size(), 9u);
    EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 3);
    if (reader >= 0) {
      char byte;
      EXPECT_LE(read(reader, &byte, 1), 0);  // nothing went into the FIFO
      close(reader);
    }
  }
  EXPECT_EQ(fs::file_size(big), 1u << 20);
  EXPECT_EQ(labtest::ReadFile(folder / "teacher.txt"), "teacher's own");
  if (geteuid() != 0) {
    const std::string read_only = folder / "read-only.csv";
    std::ofstream(read_only) << "x";
    fs::permissions(read_only, fs::perms::owner_read);
    const LabRun run = RunMuxlab(keys, folder.dir.string(), read_only);
    EXPECT_EQ(run.Count("console", cannot_open), 2);
  }
}

// A journal a teacher edited and saved without a line end after its last line: the next
// record starts a line of its own, in the same write.
TEST(Journal, ARecordAfterAnUnendedLastLineStartsALineOfItsOwn) {
  const std::string header(muxlab::kJournalHeader);
  const std::string row = "2026-12-20T09:15:03,Ким,Задача 1,1,1,0";
  const std::string line = "2026-12-20T10:00:00,Ли,Задача 2,1,0,4\r\n";
  struct Case {
    std::string what, before, after;
  } cases[] = {
      {"empty: the header first", "", header + line},
      {"ended by CR LF", header + row + "\r\n", header + row + "\r\n" + line},
      {"ended by LF", header + row + "\n", header + row + "\n" + line},
      {"no line end after the last line", header + row, header + row + "\r\n" + line},
      {"a CR alone at the end", header + row + "\r", header + row + "\r\n" + line},
      {"one character", "x", "x\r\n" + line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    const std::string journal = folder / "j.csv";
    if (!c.before.empty()) std::ofstream(journal, std::ios::binary) << c.before;
    ASSERT_EQ(muxlab::AppendJournalLine(journal, line), muxlab::JournalError::kNone);
    EXPECT_EQ(labtest::ReadFile(journal), c.after);
  }
  // Through a whole run: the edited journal gets its record on a line of its own.
  const Folder folder(Block("Задача 1", "1:63"));
  const std::string journal = folder / "j.csv";
  std::ofstream(journal, std::ios::binary) << header + row;
  const LabRun run =
      RunMuxlab("Ким{Enter}01{Enter}63{Enter}{Enter}{Enter}{Esc}", folder.dir.string(), journal);
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = JournalLines(journal);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], row);
  EXPECT_EQ(AfterDate(lines[1]), "Ким,Задача 1,1,1,0");
  // A journal students may only write to still takes records (no line end can be added).
  if (geteuid() != 0) {
    const std::string write_only = folder / "write-only.csv";
    std::ofstream(write_only, std::ios::binary) << header + row + "\r\n";
    fs::permissions(write_only, fs::perms::owner_write);
    EXPECT_EQ(muxlab::AppendJournalLine(write_only, line), muxlab::JournalError::kNone);
  }
}

// AppendJournalLine in a child process whose files may grow to `limit` bytes: a real short
// write where the record crosses it. Returns what it said.
muxlab::JournalError AppendWithSizeLimit(const std::string& path, const std::string& line,
                                         rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(static_cast<int>(muxlab::AppendJournalLine(path, line)));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<muxlab::JournalError>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
}

// A disk that fills in the middle of a record: the file is cut back to what it was, so the
// next record starts where a record ended and no spreadsheet reads two names as one.
TEST(Journal, ARecordIsWrittenWholeOrNotAtAll) {
  const std::string header(muxlab::kJournalHeader);
  const std::string row = "2026-12-20T09:15:03,\"Ким, гр. 1\",Задача 1,1,1,0\r\n";
  const std::string line = "2026-12-20T10:00:00,\"Ли, гр. 2\",Задача 2,1,0,4\r\n";
  struct Case {
    std::string what, before;
    rlim_t room;  // bytes the file may still grow
  } cases[] = {
      {"the header cut short", "", 5},
      {"the name cut inside its quotes", header + row, 25},
      {"the line end cut off", header + row, line.size() - 1},
      {"no room at all", header + row, 0},
      {"after an unended line", header + "x", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    const std::string journal = folder / "j.csv";
    std::ofstream(journal, std::ios::binary) << c.before;
    EXPECT_EQ(AppendWithSizeLimit(journal, line, c.before.size() + c.room),
              muxlab::JournalError::kWrite);
    EXPECT_EQ(labtest::ReadFile(journal), c.before);
    // With room again the next record is whole, on a line of its own.
    ASSERT_EQ(muxlab::AppendJournalLine(journal, line), muxlab::JournalError::kNone);
    const std::string after = labtest::ReadFile(journal);
    EXPECT_EQ(after.substr(after.size() - line.size()), line);
    EXPECT_EQ(after.substr(0, c.before.size()), c.before);
  }
  // A record that fits exactly is kept.
  const Folder folder;
  const std::string journal = folder / "j.csv";
  std::ofstream(journal, std::ios::binary) << header + row;
  EXPECT_EQ(AppendWithSizeLimit(journal, line, header.size() + row.size() + line.size()),
            muxlab::JournalError::kNone);
  EXPECT_EQ(labtest::ReadFile(journal), header + row + line);
}

// The journal's own name is not followed as a link (students who may write into its folder
// could point it at any file of the teacher's), nor a dangling link's target created; the
// folders above it may be links. MUXLAB_JOURNAL_FOLLOW_LINK=1 follows it.
TEST(Journal, TheJournalsNameIsNotFollowedAsALinkUnlessAsked) {
  const Folder folder;
  const std::string line = "2026-12-20T10:00:00,Ли,Задача 2,1,0,4\r\n";
  const std::string target = folder / "teacher.txt", dangling = folder / "later.txt";
  std::ofstream(target) << "teacher's own\n";
  fs::create_symlink(target, folder / "link.csv");
  fs::create_symlink(dangling, folder / "dangling.csv");
  fs::create_directory(folder / "real");
  fs::create_directory_symlink(folder / "real", folder / "folder-link");
  unsetenv("MUXLAB_JOURNAL_FOLLOW_LINK");
  EXPECT_EQ(muxlab::AppendJournalLine(folder / "link.csv", line), muxlab::JournalError::kLink);
  EXPECT_EQ(muxlab::AppendJournalLine(folder / "dangling.csv", line), muxlab::JournalError::kLink);
  EXPECT_EQ(labtest::ReadFile(target), "teacher's own\n");
  EXPECT_FALSE(fs::exists(dangling));
  EXPECT_EQ(muxlab::AppendJournalLine(folder / "folder-link/j.csv", line),
            muxlab::JournalError::kNone);
  EXPECT_EQ(labtest::ReadFile(folder / "real/j.csv"), std::string(muxlab::kJournalHeader) + line);

  setenv("MUXLAB_JOURNAL_FOLLOW_LINK", "1", 1);
  EXPECT_EQ(muxlab::AppendJournalLine(folder / "link.csv", line), muxlab::JournalError::kNone);
  EXPECT_EQ(muxlab::AppendJournalLine(folder / "dangling.csv", line), muxlab::JournalError::kNone);
  unsetenv("MUXLAB_JOURNAL_FOLLOW_LINK");
  EXPECT_EQ(labtest::ReadFile(target), "teacher's own\n" + line);
  EXPECT_EQ(labtest::ReadFile(dangling), std::string(muxlab::kJournalHeader) + line);
  EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
}

TEST(Journal, TimeTakenInWholeSeconds) {
  const Folder folder;
  const std::string journal = folder / "t.csv";
  setenv("MUXLAB_JOURNAL", journal.c_str(), 1);
  labscreen::testing::StartHeadless();
  const std::string label = labscreen::Utf8ToCp866("Вариант 8");
  muxlab::SetJournalName("");
  for (const long long ms : {0LL, 499LL, 500LL, 61'499LL, 3'600'000LL})
    muxlab::RecordRun(label, 10, 7, ms);
  unsetenv("MUXLAB_JOURNAL");
  std::vector<std::string> got;
  for (const auto& line : JournalLines(journal)) got.push_back(AfterDate(line));
  EXPECT_EQ(got,
            (std::vector<std::string>{",Вариант 8,10,7,0", ",Вариант 8,10,7,0", ",Вариант 8,10,7,1",
                                      ",Вариант 8,10,7,61", ",Вариант 8,10,7,3600"}));
}

}  // namespace
