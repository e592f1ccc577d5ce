// faqtool: the teacher's tool for muxlab's question file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "faqtool.h"
#include "question_file.h"
#include "tool_words.h"

namespace {

constexpr int kOk = 0, kProblems = 1, kUsage = 2;

const tools::Words Say("faqtool");

std::string UsageText() {
  return Say(
      "faqtool — файл вопросов muxlab (FAQ.RES): проверка, перевод в CP866, просмотр\n"
      "\n"
      "  faqtool check ФАЙЛ\n"
      "      найти все ошибки, каждую с номером строки; код выхода 0, когда muxlab\n"
      "      прочтёт файл так, как он написан\n"
      "  faqtool convert [--from=utf-8|utf-16le|utf-16be|windows-1251|cp866] ВХОД ВЫХОД\n"
      "      перевести файл в CP866 с концами строк CR LF (ВХОД и ВЫХОД могут совпадать);\n"
      "      кодировку ВХОДА faqtool узнаёт сам, --from задаёт её явно\n"
      "  faqtool list ФАЙЛ\n"
      "      показать варианты и задачи с вопросами и ответами, как их прочтёт muxlab\n");
}

std::string N(long long n) { return std::to_string(n); }

int Usage() {
  std::cerr << UsageText();
  return kUsage;
}

// Reads the file as muxlab does; on failure says why and returns false.
bool Load(const std::string& path, std::string& bytes, bool* ctrl_z = nullptr) {
  switch (muxlab::LoadQuestionFile(path.c_str(), bytes, ctrl_z)) {
    case muxlab::FileLoad::kRead:
      return true;
    case muxlab::FileLoad::kCannotOpen:
      std::cerr << Say(
          "faqtool: не могу открыть файл %s (его нет, нет прав на чтение, или это "
          "папка, канал или устройство)\n",
          {path});
      return false;
    case muxlab::FileLoad::kTooLarge:
      std::cerr << Say("faqtool: файл %s больше 1 МБ — это не файл вопросов\n", {path});
      return false;
  }
  return false;
}

int Check(const std::string& path) {
  std::string bytes;
  bool ctrl_z = false;
  if (!Load(path, bytes, &ctrl_z)) return kUsage;
  const faqtool::CheckReport report = faqtool::CheckQuestionFile(bytes, path);
  int remarks = 0;
  for (const auto& f : report.findings) {
    std::cout << path;
    if (f.line > 0) std::cout << ':' << f.line;
    std::cout << (!f.error           ? Say(": замечание: ")
                  : f.text[0] == '#' ? Say(": ошибка ")
                                     : Say(": ошибка: "))
              << f.text << '\n';
    remarks += !f.error;
  }
  struct stat st {};
  if (ctrl_z && ::stat(path.c_str(), &st) == 0 &&
      static_cast<std::size_t>(st.st_size) > bytes.size() + 1) {
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      line +=
          bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    std::cout << path << ':' << line << Say(": замечание: ")
              << Say("знак Ctrl-Z кончает файл для muxlab; дальше ещё %s байт, их muxlab не "
                     "читает\n",
                     {N(static_cast<long long>(st.st_size) - static_cast<long long>(bytes.size()) -
                        1)});
    ++remarks;
  }
  if (report.checked_blocks) {
    std::string variants, tasks;
    for (int k = 0; k < faqtool::kLabels; ++k)
      (k < 8 ? variants : tasks) += (k == 0 || k == 8 ? "" : ", ") + N(report.blocks[k]);
    std::cout << Say("Вопросов в вариантах 1–8: %s; в задачах 1–2: %s\n", {variants, tasks});
  }
  const int errors = report.Errors();
  if (errors == 0) {
    std::cout << (remarks ? Say("Ошибок нет (замечаний: %s): muxlab прочтёт файл так, как он "
                                "написан.\n",
                                {N(remarks)})
                          : Say("Ошибок нет: muxlab прочтёт файл так, как он написан.\n"));
    return kOk;
  }
  std::cout << Say("Ошибок: %s, замечаний: %s.\n", {N(errors), N(remarks)});
  return kProblems;
}

// What went wrong with a file, in the words of the rest of the tool.
std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return Say("нет прав на запись");
    case ENOENT:
      return Say("нет такой папки");
    case ENOTDIR:
      return Say("часть пути — не папка");
    case EISDIR:
      return Say("это папка");
    case ENOSPC:
      return Say("на диске нет места");
    case EDQUOT:
      return Say("исчерпана квота на диске");
    case EFBIG:
      return Say("файл слишком велик");
    case EROFS:
      return Say("диск доступен только для чтения");
    case ENAMETOOLONG:
      return Say("слишком длинное имя файла");
    case ELOOP:
      return Say("слишком много символических ссылок подряд");
    case EBUSY:
    case ETXTBSY:
      return Say("файл занят");
    case EIO:
      return Say("ошибка ввода-вывода");
    default:
      return Say("ошибка системы %s", {N(error)});
  }
}

// Writes `bytes` over the file open on `fd` in place: the same file (owner, group, mode,
// its other hard links) gets the new text. The room is taken first, so a full disk fails
// before any old byte is overwritten.
int WriteInPlace(int fd, const std::string& bytes, bool& touched) {
  touched = false;
  const off_t size = static_cast<off_t>(bytes.size());
  struct stat before {};
  if (::fstat(fd, &before) != 0) return errno;
  if (size > 0) {
    const int e = ::posix_fallocate(fd, 0, size);
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
      if (::ftruncate(fd, before.st_size) != 0) {
        // The old text is there still; only its length may have grown.
      }
      return e;
    }
  }
  touched = true;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) return errno;
  return 0;
}

// Writes a new file beside `path` and renames it over `path`, so a failed write never leaves
// half a file. `keep` (when given) is the file it replaces: its owner, group and mode go to
// the new one. Returns EPERM when the owner cannot be kept (then the caller writes in place).
int WriteAndRename(const std::string& path, const std::string& bytes, const struct stat* keep) {
  mode_t mode = 0;
  if (keep) {
    mode = keep->st_mode & 07777;
  } else {  // as a new file gets it
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return -errno;  // the folder does not take a new file
  int error = 0;
  if (keep && ::fchown(fd, keep->st_uid, keep->st_gid) != 0) error = EPERM;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(tmp.c_str());
  return error;
}

// Writes OUT. The kernel opens the path (so its protection of links in shared sticky folders
// holds). A plain file is replaced through a new file and a rename, keeping owner, group and
// mode; a file with other hard links, one reached through a symbolic link, or one whose owner
// cannot be kept is written in place, so it stays the same file. OUT may be the input itself.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const auto fail = [&](const std::string& why, bool exists) {
    std::cerr << (exists
                      ? Say("faqtool: не могу записать файл %s: %s; файл не изменён\n", {path, why})
                      : Say("faqtool: не могу записать файл %s: %s\n", {path, why}));
    return false;
  };
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno != ENOENT) return fail(Reason(errno), false);
    const int e = WriteAndRename(path, bytes, nullptr);
    if (e == 0) return true;
    return fail(e == -EACCES || e == -EPERM ? Say("нет прав на запись в его папку")
                                            : Reason(e < 0 ? -e : e),
                false);
  }
  struct stat st {};
  const bool through_link = S_ISLNK(link.st_mode);
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT || !through_link) return fail(Reason(errno), false);
    // A link to a file not there yet: the kernel creates it where the link points.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return fail(Reason(errno), false);
    bool touched = false;
    const int e = WriteInPlace(fd, bytes, touched);
    ::close(fd);
    return e == 0 || fail(Reason(e), false);
  }
  if (!S_ISREG(st.st_mode))
    return fail(S_ISDIR(st.st_mode) ? Say("это папка") : Say("это не обычный файл"), false);
  if (!through_link && st.st_nlink == 1) {
    const int e = WriteAndRename(path, bytes, &st);
    if (e == 0) return true;
    if (e != EPERM && e != -EACCES && e != -EPERM) return fail(Reason(e < 0 ? -e : e), true);
  }
  // Non-blocking: should the file become a FIFO meanwhile, the open does not wait.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(Reason(errno), true);
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
    ::close(fd);
    return fail(Say("файл заменили во время записи"), true);
  }
  bool touched = false;
  const int e = WriteInPlace(fd, bytes, touched);
  if (::close(fd) != 0 && e == 0) return fail(Reason(errno), false);
  return e == 0 || fail(Reason(e), !touched);
}

int Convert(faqtool::Source from, const std::string& in, const std::string& out) {
  std::string bytes;
  bool ctrl_z = false;
  if (!Load(in, bytes, &ctrl_z)) return kUsage;
  faqtool::Conversion c;
  const bool converted = faqtool::ConvertToCp866(bytes, from, c);
  for (const auto& p : c.problems)
    std::cout << in << ':' << p.line << (p.error ? std::string(": ") : Say(": замечание: "))
              << p.text << '\n';
  if (!converted) {
    std::cout << Say(
        "Файл %s не записан: исправьте эти знаки в %s и запустите faqtool convert "
        "снова.\n",
        {out, in});
    return kProblems;
  }
  if (!WriteFile(out, c.out)) return kUsage;
  std::cout << Say("%s (%s) → %s (CP866, концы строк CR LF), строк: %s.\n",
                   {in, faqtool::SourceName(c.from), out, N(c.lines)});
  if (ctrl_z) std::cout << Say("Текст после знака Ctrl-Z не перенесён: muxlab его не читает.\n");
  std::cout << Say("Проверьте результат: faqtool check %s\n", {out});
  return kOk;
}

int List(const std::string& path) {
  std::string bytes;
  if (!Load(path, bytes)) return kUsage;
  std::cout << faqtool::ListQuestionFile(bytes);
  const faqtool::CheckReport report = faqtool::CheckQuestionFile(bytes, path);
  if (!report.checked_blocks) {
    for (const auto& f : report.findings) std::cerr << path << Say(": ошибка: ") << f.text << '\n';
    return kProblems;
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "check" && argc == 3) return Check(argv[2]);
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "convert") {
    faqtool::Source from = faqtool::Source::kGuess;
    int first = 2;
    if (argc > 2 && std::string_view(argv[2]).substr(0, 7) == "--from=") {
      const std::string_view name = std::string_view(argv[2]).substr(7);
      if (name == "utf-8" || name == "utf8") {
        from = faqtool::Source::kUtf8;
      } else if (name == "windows-1251" || name == "cp1251") {
        from = faqtool::Source::kWindows1251;
      } else if (name == "cp866") {
        from = faqtool::Source::kCp866;
      } else if (name == "utf-16le") {
        from = faqtool::Source::kUtf16Le;
      } else if (name == "utf-16be") {
        from = faqtool::Source::kUtf16Be;
      } else {
        std::cerr << Say(
            "faqtool: кодировка %s неизвестна; можно: utf-8, utf-16le, utf-16be, "
            "windows-1251, cp866\n",
            {std::string(name)});
        return kUsage;
      }
      first = 3;
    }
    if (argc == first + 2) return Convert(from, argv[first], argv[first + 1]);
  }
  if (command == "-h" || command == "--help" || command == "help") {
    std::cout << UsageText();
    return kOk;
  }
  return Usage();
}
