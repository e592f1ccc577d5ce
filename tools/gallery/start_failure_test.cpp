// Every lab that cannot start its graphics says why, in its language, on standard output and on
// standard error (once where both are one file), and ends with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lab_run.h"

namespace {

// The status stays -1 for a command that did not exit normally, so it cannot pass for the expected
// 1.
struct Ends {
  int status = -1;
  std::string out, err;
};

// A file that does not exist reads as an empty string. Start relies on this when both streams
// share one file and "err" is never created.
std::string Slurp(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

// Runs a lab with the settings given; apart: stdout and stderr to files of their own.
Ends Start(const std::string& lab, const std::string& settings, bool apart) {
  const char* bin = std::getenv("LAB_BINARY_DIR");
  if (!bin) bin = LAB_BINARY_DIR_DEFAULT;
  char dir_template[] = "/tmp/startfailXXXXXX";
  // mkdtemp writes the unique name over the X's, so the template must be a writable array, not a
  // literal.
  const std::string dir = mkdtemp(dir_template);
  const std::string out = dir + "/out", err = dir + "/err";
  // The display and driver variables are removed first, so only `settings` decides how the lab
  // starts, on a desktop as on a machine without one. `settings` goes in unquoted: the shell must
  // split "A=1 B=2" into two assignments for env. The redirection to `out` comes before 2>&1,
  // which sends stderr to the same file.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + settings + " " +
                          labtest::ShellQuote(std::string(bin) + "/" + lab + "/" + lab) +
                          " </dev/null >" + labtest::ShellQuote(out) +
                          (apart ? " 2>" + labtest::ShellQuote(err) : std::string(" 2>&1"));
  const int raw = std::system(cmd.c_str());
  // Both files are read here, before the directory is deleted.
  Ends ends{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  std::system(("rm -rf " + labtest::ShellQuote(dir)).c_str());
  return ends;
}

// The search moves on by one byte after a match, so overlapping matches count as well: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(StartFailure, EveryLabSaysWhyOnStdoutAndStderrAndEndsWithOne) {
  const struct {
    const char* lab;
    const char* words;
  } labs[] = {
      {"muxlab", "Ошибка инициализации графики: "},
      {"biplab", "Ошибка инициализации графики: "},
      {"faultlab", "faultlab: не удалось запустить графический режим: "},
      {"practicelab", "Ошибка инициализации графики: "},
  };
  // The second way needs a build with SDL; without it, only the unknown driver is tried.
  const struct {
    const char* settings;
    const char* reason;
  } ways[] = {
      {"LABSCREEN_DRIVER=nosuchdriver",
       "неверный графический драйвер: неизвестный LABSCREEN_DRIVER nosuchdriver"},
#ifdef LABS_HAVE_SDL
      {"LABSCREEN_DRIVER=sdl",
       "графический режим недоступен: нет дисплея для окна (не заданы DISPLAY и "
       "WAYLAND_DISPLAY)"},
#endif
  };
  for (const auto& lab : labs) {
    for (const auto& way : ways) {
      // The lab's own opening words and the reason must stand together as one unbroken text.
      // Finding each somewhere in the output would not be enough.
      const std::string line = std::string(lab.words) + way.reason;
      SCOPED_TRACE(std::string(lab.lab) + " " + way.settings);
      const Ends apart = Start(lab.lab, way.settings, true);
      EXPECT_EQ(apart.status, 1);
      EXPECT_EQ(Occurrences(apart.out, line), 1) << apart.out;
      EXPECT_EQ(Occurrences(apart.err, line), 1) << apart.err;
      // Run again with one shared file: a lab that wrote the message to both streams regardless
      // would count 2 here, though it passes the separate run above.
      const Ends together = Start(lab.lab, way.settings, false);
      EXPECT_EQ(together.status, 1);
      EXPECT_EQ(Occurrences(together.out, line), 1) << together.out;
    }
  }
}

// In English the same, from the catalogue's pieces of the message.
TEST(StartFailure, InEnglishEveryLabSaysWhyInEnglish) {
  // Whole lines, not pieces, so a part left untranslated or joined in the wrong order fails the
  // match.
  const struct {
    const char* lab;
    const char* line;
  } labs[] = {
      {"muxlab",
       "Graphics initialization error: invalid graphics driver: unknown "
       "LABSCREEN_DRIVER nosuchdriver (sdl, headless)"},
      {"biplab",
       "Graphics initialization error: invalid graphics driver: unknown "
       "LABSCREEN_DRIVER nosuchdriver (sdl, headless)"},
      {"faultlab",
       "faultlab: cannot start the graphics mode: invalid graphics driver: unknown "
       "LABSCREEN_DRIVER nosuchdriver (sdl, headless)"},
      {"practicelab",
       "Graphics initialization error: invalid graphics driver: unknown "
       "LABSCREEN_DRIVER nosuchdriver (sdl, headless)"},
  };
  for (const auto& lab : labs) {
    SCOPED_TRACE(lab.lab);
    // Only separate files and the unknown driver are tried in English. The language is one more
    // assignment in the same settings string.
    const Ends apart = Start(lab.lab, "LABSCREEN_LANG=en LABSCREEN_DRIVER=nosuchdriver", true);
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(Occurrences(apart.out, lab.line), 1) << apart.out;
    EXPECT_EQ(Occurrences(apart.err, lab.line), 1) << apart.err;
  }
}

}  // namespace
