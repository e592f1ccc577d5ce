// faqtool: the teacher's tool for muxlab's question file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "faqtool.h"
#include "question_file.h"

namespace {

constexpr int kOk = 0, kProblems = 1, kUsage = 2;

const char* const kUsageText =
    "faqtool — файл вопросов muxlab (FAQ.RES): проверка, перевод в CP866, просмотр\n"
    "\n"
    "  faqtool check ФАЙЛ\n"
    "      найти все ошибки, каждую с номером строки; код выхода 0, когда muxlab\n"
    "      прочтёт файл так, как он написан\n"
    "  faqtool convert [--from=utf-8|utf-16le|utf-16be|windows-1251|cp866] ВХОД ВЫХОД\n"
    "      перевести файл в CP866 с концами строк CR LF (ВХОД и ВЫХОД могут совпадать);\n"
    "      кодировку ВХОДА faqtool узнаёт сам, --from задаёт её явно\n"
    "  faqtool list ФАЙЛ\n"
    "      показать варианты и задачи с вопросами и ответами, как их прочтёт muxlab\n";

int Usage() {
  std::cerr << kUsageText;
  return kUsage;
}

// Reads the file as muxlab does; on failure says why and returns false.
bool Load(const std::string& path, std::string& bytes, bool* ctrl_z = nullptr) {
  switch (muxlab::LoadQuestionFile(path.c_str(), bytes, ctrl_z)) {
    case muxlab::FileLoad::kRead:
      return true;
    case muxlab::FileLoad::kCannotOpen:
      std::cerr << "faqtool: не могу открыть файл " << path
                << " (его нет, нет прав на чтение, или это папка, канал или устройство)\n";
      return false;
    case muxlab::FileLoad::kTooLarge:
      std::cerr << "faqtool: файл " << path << " больше 1 МБ — это не файл вопросов\n";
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
    std::cout << (!f.error           ? ": замечание: "
                  : f.text[0] == '#' ? ": ошибка "
                                     : ": ошибка: ")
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
    std::cout << path << ':' << line
              << ": замечание: знак Ctrl-Z кончает файл для muxlab; дальше ещё "
              << static_cast<std::size_t>(st.st_size) - bytes.size() - 1
              << " байт, их muxlab не читает\n";
    ++remarks;
  }
  if (report.checked_blocks) {
    std::cout << "Вопросов в вариантах 1–8:";
    for (int k = 0; k < faqtool::kLabels; ++k)
      std::cout << (k == 8 ? "; в задачах 1–2: " : k ? ", " : " ") << report.blocks[k];
    std::cout << '\n';
  }
  const int errors = report.Errors();
  if (errors == 0) {
    std::cout << "Ошибок нет";
    if (remarks) std::cout << " (замечаний: " << remarks << ")";
    std::cout << ": muxlab прочтёт файл так, как он написан.\n";
    return kOk;
  }
  std::cout << "Ошибок: " << errors << ", замечаний: " << remarks << ".\n";
  return kProblems;
}

// What went wrong with a file, in the words of the rest of the tool.
std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав на запись";
    case ENOENT:
      return "нет такой папки";
    case ENOTDIR:
      return "часть пути — не папка";
    case EISDIR:
      return "это папка";
    case ENOSPC:
      return "на диске нет места";
    case EDQUOT:
      return "исчерпана квота на диске";
    case EFBIG:
      return "файл слишком велик";
    case EROFS:
      return "диск доступен только для чтения";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case ELOOP:
      return "слишком много символических ссылок подряд";
    case EBUSY:
    case ETXTBSY:
      return "файл занят";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return "ошибка системы " + std::to_string(error);
  }
}

// The file a path names: symbolic links followed to their end (which may not exist yet).
bool FollowLinks(std::string path, std::string& target, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  error = ELOOP;
  return false;
}

// Writes beside the target and renames, so a failed write never leaves half a file
// and OUT may be the input itself. An OUT that exists keeps its permissions; through a
// symbolic link the file it points to is written and the link stays.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::string target;
  int error = 0;
  if (!FollowLinks(path, target, error)) {
    std::cerr << "faqtool: не могу записать файл " << path << ": " << Reason(error) << '\n';
    return false;
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    std::cerr << "faqtool: не могу записать файл " << path << ": "
              << (S_ISDIR(st.st_mode) ? "это папка" : "это не обычный файл") << '\n';
    return false;
  }
  mode_t mode = exists ? st.st_mode & 07777 : 0;
  if (!exists) {  // as a new file gets it
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string tmp = target + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    // The new text goes into a file beside the target first: the folder must take it.
    const int e = errno;
    std::cerr << "faqtool: не могу записать файл " << path << ": "
              << (e == EACCES || e == EPERM ? "нет прав на запись в его папку" : Reason(e)) << '\n';
    return false;
  }
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(tmp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    std::cerr << "faqtool: не могу записать файл " << path << ": " << Reason(error)
              << (exists ? "; файл не изменён" : "") << '\n';
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

int Convert(faqtool::Source from, const std::string& in, const std::string& out) {
  std::string bytes;
  bool ctrl_z = false;
  if (!Load(in, bytes, &ctrl_z)) return kUsage;
  faqtool::Conversion c;
  const bool converted = faqtool::ConvertToCp866(bytes, from, c);
  for (const auto& p : c.problems)
    std::cout << in << ':' << p.line << (p.error ? ": " : ": замечание: ") << p.text << '\n';
  if (!converted) {
    std::cout << "Файл " << out << " не записан: исправьте эти знаки в " << in
              << " и запустите faqtool convert снова.\n";
    return kProblems;
  }
  if (!WriteFile(out, c.out)) return kUsage;
  std::cout << in << " (" << faqtool::SourceName(c.from) << ") → " << out
            << " (CP866, концы строк CR LF), строк: " << c.lines << ".\n";
  if (ctrl_z) std::cout << "Текст после знака Ctrl-Z не перенесён: muxlab его не читает.\n";
  std::cout << "Проверьте результат: faqtool check " << out << '\n';
  return kOk;
}

int List(const std::string& path) {
  std::string bytes;
  if (!Load(path, bytes)) return kUsage;
  std::cout << faqtool::ListQuestionFile(bytes);
  const faqtool::CheckReport report = faqtool::CheckQuestionFile(bytes, path);
  if (!report.checked_blocks) {
    for (const auto& f : report.findings) std::cerr << path << ": ошибка: " << f.text << '\n';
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
        std::cerr << "faqtool: кодировка " << name
                  << " неизвестна; можно: utf-8, utf-16le, utf-16be, windows-1251, "
                     "cp866\n";
        return kUsage;
      }
      first = 3;
    }
    if (argc == first + 2) return Convert(from, argv[first], argv[first + 1]);
  }
  if (command == "-h" || command == "--help" || command == "help") {
    std::cout << kUsageText;
    return kOk;
  }
  return Usage();
}
