// The walks visit every page of every lab; the gallery shows their screens; an installed lab
// started the way its desktop entry says finds its data.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery_png.h"
#include "gallery_walks.h"
#include "lab_run.h"
#include "source_dirs.h"

namespace fs = std::filesystem;

namespace {

using labtest::BinaryDir;
using labtest::ReadFile;
using labtest::SourceDir;

// A fresh folder of its own: several build trees may run these tests at once.
fs::path MakeTempDir() {
  std::string name = (fs::temp_directory_path() / "gallery-test-XXXXXX").string();
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
  return name;
}

std::vector<gallery::PageRow> PageTable() {
  return gallery::ReadPageTable(SourceDir() + "/walks/pages.tsv");
}

std::vector<std::string> WalksOf(const std::string& lab) {
  std::vector<std::string> walks;
  for (const auto& entry : fs::directory_iterator(SourceDir() + "/walks")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".keys" && gallery::LabOfWalk(name) == lab)
      walks.push_back(name);
  }
  std::sort(walks.begin(), walks.end());
  return walks;
}

// muxlab reads FAQ.RES from its current folder; the walks run it where the file is shipped.
std::string WalkFolder(const std::string& lab) {
  return lab == "muxlab" ? SourceDir() + "/muxlab/data" : "";
}

gallery::WalkRun ReadRun(const labtest::LabRun& run, const std::vector<gallery::PageRow>& rows,
                         const std::string& lab) {
  std::stringstream trace;
  for (const auto& line : run.trace) trace << line << '\n';
  return gallery::ReadWalkRun(trace, rows, lab);
}

// Procedures without arguments named Show... in the lab's headers: its pages.
std::set<std::string> DeclaredPages(const std::string& lab) {
  std::set<std::string> pages;
  const std::regex declaration(R"(\b(Show\w+)\(\);)");
  for (const auto& entry : fs::recursive_directory_iterator(SourceDir() + "/" + lab)) {
    if (entry.path().extension() != ".h" ||
        entry.path().string().find("/tests/") != std::string::npos)
      continue;
    const std::string text = ReadFile(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m)
      pages.insert((*m)[1]);
  }
  return pages;
}

class EveryPage : public testing::TestWithParam<std::string> {};

TEST_P(EveryPage, IsShownByAWalkOfItsLab) {
  const std::string lab = GetParam();
  const auto rows = PageTable();
  const auto walks = WalksOf(lab);
  ASSERT_FALSE(walks.empty()) << "no walks/" << lab << "-*.keys";

  std::map<int, std::string> shown;  // table row -> the walk that shows it first
  for (const auto& walk : walks) {
    const std::string keys = ReadFile(SourceDir() + "/walks/" + walk + ".keys");
    const auto run = labtest::RunLab(lab, keys, {}, WalkFolder(lab));
    // A walk ends where its lab ends; status 3 would mean it ran out of keys on the way.
    EXPECT_EQ(run.status, 0) << walk << " does not end the lab:\n" << run.output;
    for (const auto& screen : ReadRun(run, rows, lab).screens)
      if (screen.page >= 0) shown.emplace(screen.page, walk);
  }

  std::set<std::string> in_table;
  std::set<std::tuple<std::string, int, int>> markers;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (row.lab != lab) continue;
    in_table.insert(row.procedure);
    EXPECT_TRUE(markers.insert({row.marker, row.x, row.y}).second)
        << "two pages share the marker \"" << row.marker << "\"";
    EXPECT_TRUE(shown.count(static_cast<int>(i)))
        << row.procedure << " (" << row.title << "): no walk of " << lab << " shows its marker \""
        << row.marker << "\"";
  }
  for (const auto& page : DeclaredPages(lab)) {
    EXPECT_TRUE(in_table.count(page)) << page << " is not in walks/pages.tsv";
  }
}

INSTANTIATE_TEST_SUITE_P(Labs, EveryPage, testing::Values("muxlab", "biplab", "faultlab"),
                         [](const testing::TestParamInfo<std::string>& lab) { return lab.param; });

TEST(PageTable, RejectsMalformedRows) {
  const fs::path dir = MakeTempDir();
  const std::pair<const char*, bool> cases[] = {
      {"muxlab\tShowA\tA\tText\t\n", true},        {"muxlab\tShowA\tA\t  Text  \t10,20\n", true},
      {"muxlab\tShowA\tA\tText\n", false},      // no position column
      {"muxlab\tShowA\tA\t   \t\n", false},     // blank marker
      {"muxlab\tShowA\tA\tText\t10\n", false},  // half a position
      {"muxlab\tShowA\tA\tText\tten,20\n", false},
  };
  for (const auto& [line, good] : cases) {
    std::ofstream(dir / "pages.tsv") << "lab\tprocedure\ttitle\tmarker\tat\n" << line;
    if (good) {
      const auto rows = gallery::ReadPageTable((dir / "pages.tsv").string());
      ASSERT_EQ(rows.size(), 1u) << line;
      EXPECT_EQ(rows[0].marker, "Text") << line;
    } else {
      EXPECT_THROW(gallery::ReadPageTable((dir / "pages.tsv").string()), std::runtime_error)
          << line;
    }
  }
  fs::remove_all(dir);
}

TEST(KeyScript, SplitsIntoTheKeysAsWritten) {
  const auto keys = gallery::SplitKeyScript("{Enter}\n5ж{{{Up}\r\n{Esc}");
  std::vector<std::string> texts;
  int codes = 0;
  for (const auto& key : keys) {
    texts.push_back(key.text);
    codes += key.codes;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"{Enter}", "5", "ж", "{{", "{Up}", "{Esc}"}));
  EXPECT_EQ(codes, 7);  // {Up} gives two codes
  EXPECT_EQ(gallery::KeysBetween(keys, 2, 6), "ж{{{Up}");
  EXPECT_THROW(gallery::SplitKeyScript("{Enter"), std::runtime_error);
  EXPECT_THROW(gallery::SplitKeyScript("{Return}"), std::runtime_error);
}

// Screens go to the page whose marker was drawn last, a marker with a place only there.
TEST(WalkRun, NamesEachKeyWaitByTheLastMarkerDrawn) {
  const std::vector<gallery::PageRow> rows = {
      {"lab", "ShowFirst", "First", "Title", -1, -1},
      {"lab", "ShowSecond", "Second", "Caption", 260, 300},
      {"other", "ShowOther", "Other", "Shared", -1, -1},
  };
  std::istringstream trace(
      "text\t0\t10\t10\t15\t0\t0\t1\t  Title \n"
      "dump\t0\t00001.png\n"
      "key\t0\t13\n"
      "text\t5\t250\t230\t15\t0\t0\t1\tCaption\n"  // elsewhere: not the second page
      "dump\t5\t00002.png\n"
      "key\t5\t13\n"
      "dump\t5\t00003.png\n"
      "key\t5\t49\n"
      "text\t9\t260\t300\t15\t0\t0\t1\tCaption\n"
      "text\t9\t0\t0\t15\t0\t0\t1\tShared\n"  // another lab's marker
      "dump\t9\t00004.png\n"
      "exit\t9\t0\n");
  const auto run = gallery::ReadWalkRun(trace, rows, "lab");
  EXPECT_EQ(run.exit_status, 0);
  ASSERT_EQ(run.screens.size(), 4u);
  const int pages[] = {0, 0, 0, 1};
  const bool drawn[] = {true, true, false, true};
  const int visits[] = {1, 1, 1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(run.screens[i].page, pages[i]) << i;
    EXPECT_EQ(run.screens[i].drawn, drawn[i]) << i;
    EXPECT_EQ(run.screens[i].visit, visits[i]) << i;
    EXPECT_EQ(run.screens[i].keys_before, i) << i;
    EXPECT_EQ(run.screens[i].dump, "0000" + std::to_string(i + 1) + ".png") << i;
  }
}

// The palette colours of the dumps, as the gallery must show them.
constexpr std::uint32_t kEgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TEST(Gallery, ShowsEachNewScreenOnceInTrueColoursAtTwiceTheSize) {
  const fs::path dir = MakeTempDir();
  fs::create_directories(dir / "runs" / "biplab-vc3");
  // Credits, work title, topic, menu, P13, the menu again (the same screen), the end.
  const auto run =
      labtest::RunLab("biplab", ReadFile(SourceDir() + "/walks/biplab-vc3.keys"),
                      {"LABSCREEN_DUMP_DIR=" + (dir / "runs" / "biplab-vc3").string()});
  ASSERT_EQ(run.status, 0) << run.output;
  std::ofstream trace(dir / "runs" / "biplab-vc3.trace");
  for (const auto& line : run.trace) trace << line << '\n';
  trace.close();

  const std::string command =
      labtest::ShellQuote(GALLERY_TOOL) + " " + labtest::ShellQuote(SourceDir() + "/walks") + " " +
      labtest::ShellQuote((dir / "runs").string()) + " " +
      labtest::ShellQuote((dir / "out").string()) + " biplab-vc3 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string html = ReadFile(dir / "out" / "index.html");
  std::size_t figures = 0;
  for (auto at = html.find("<figure"); at != std::string::npos; at = html.find("<figure", at + 1))
    ++figures;
  EXPECT_EQ(figures, 5u);
  for (const char* text : {"Титульная страница", "Тема работы", "P13. Заголовок VC-3 POH",
                           "<code>ShowVc3Poh</code>", "<kbd>3</kbd>", "{Enter}{Enter}{Enter}3"})
    EXPECT_NE(html.find(text), std::string::npos) << text;

  // P13 is the fifth screen: every pixel of the dump becomes a 2x2 square of its colour.
  gallery::RgbImage dump, shown;
  std::string error;
  ASSERT_TRUE(
      gallery::ReadRgbPng((dir / "runs" / "biplab-vc3" / "00005.png").string(), dump, error))
      << error;
  const std::string out = (dir / "out" / "biplab-vc3" / "00005.png").string();
  int width = 0, height = 0, colour_type = -1;
  ASSERT_TRUE(gallery::ReadPngHeader(out, width, height, colour_type));
  EXPECT_EQ(colour_type, PNG_COLOR_TYPE_RGB);
  ASSERT_TRUE(gallery::ReadRgbPng(out, shown, error)) << error;
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 960);
  std::set<std::uint32_t> colours;
  bool same = true;
  for (int y = 0; y < 960 && same; ++y) {
    for (int x = 0; x < 1280 && same; ++x) {
      const auto* a = &shown.rgb[(y * 1280 + x) * 3];
      const auto* b = &dump.rgb[((y / 2) * 640 + x / 2) * 3];
      same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
      colours.insert(static_cast<std::uint32_t>(a[0] << 16 | a[1] << 8 | a[2]));
    }
  }
  EXPECT_TRUE(same);
  EXPECT_GT(colours.size(), 2u);
  for (const auto colour : colours)
    EXPECT_NE(std::find(std::begin(kEgaColours), std::end(kEgaColours), colour),
              std::end(kEgaColours))
        << std::hex << colour;
  EXPECT_FALSE(fs::exists(dir / "out" / "biplab-vc3" / "00006.png"));  // the menu again
  fs::remove_all(dir);
}

// ---- installation ----

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> ReadDesktopEntry(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  bool group = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') group = line == "[Desktop Entry]";
    const auto eq = line.find('=');
    if (group && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// The program of an Exec value: string escapes undone, then one quoted or plain argument.
std::string ExecProgram(const std::string& exec) {
  std::string value;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      const char c = exec[++i];
      value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      value += exec[i];
    }
  }
  std::string program;
  if (!value.empty() && value[0] == '"') {
    for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i)
      program += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
  } else {
    program = value.substr(0, value.find(' '));
  }
  std::string unpercent;
  for (std::size_t i = 0; i < program.size(); ++i) {
    unpercent += program[i];
    if (program[i] == '%' && i + 1 < program.size() && program[i + 1] == '%') ++i;
  }
  return unpercent;
}

// Installs the build into a prefix with a blank in it, as `cmake --install` does for a user.
class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/sdh labs XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    prefix_ = name;
    const std::string command = labtest::ShellQuote(CMAKE_COMMAND_PATH) + " --install " +
                                labtest::ShellQuote(BinaryDir()) + " --prefix " +
                                labtest::ShellQuote(prefix_) + " >" +
                                labtest::ShellQuote(prefix_ + "/install.log") + " 2>&1";
    install_status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << ReadFile(prefix_ + "/install.log"); }

  // Runs a program headless in a folder, as a desktop entry's Exec and Path start it.
  static labtest::LabRun Start(const std::string& program, const std::string& folder,
                               const std::string& keys) {
    const std::string trace = prefix_ + "/trace";
    fs::remove(trace);
    const std::string command =
        "cd " + labtest::ShellQuote(folder) +
        " && env LABSCREEN_DRIVER=headless LABSCREEN_KEYS=" + labtest::ShellQuote(keys) +
        " LABSCREEN_TRACE=" + labtest::ShellQuote(trace) + " " + labtest::ShellQuote(program) +
        " </dev/null >/dev/null 2>&1";
    labtest::LabRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) run.trace.push_back(line);
    return run;
  }

  static bool SaysCannotOpen(const labtest::LabRun& run) {
    for (const auto& line : run.Fields("console"))
      if (line.find("Не могу открыть файл FAQ.RES") != std::string::npos) return true;
    return false;
  }

  static std::string prefix_;
  static int install_status_;
};

std::string Installed::prefix_;
int Installed::install_status_ = -1;

TEST_F(Installed, EachLabHasAnEntryThatStartsItInTheDataFolder) {
  const std::string data = prefix_ + "/share/sdh-labs";
  EXPECT_EQ(ReadFile(data + "/FAQ.RES"), ReadFile(SourceDir() + "/muxlab/data/FAQ.RES"));
  for (const std::string lab : {"muxlab", "biplab", "faultlab"}) {
    SCOPED_TRACE(lab);
    const auto entry = ReadDesktopEntry(prefix_ + "/share/applications/" + lab + ".desktop");
    EXPECT_EQ(entry.count("Name"), 1u);
    EXPECT_EQ(entry.count("Name[ru]"), 1u);
    EXPECT_EQ(entry.count("Comment"), 1u);
    EXPECT_EQ(entry.count("Exec"), 1u);
    EXPECT_EQ(entry.count("Path"), 1u);
    EXPECT_EQ(entry.count("Type") ? entry.at("Type") : "", "Application");
    EXPECT_EQ(entry.count("Terminal") ? entry.at("Terminal") : "", "false");
    const std::string program = ExecProgram(entry.count("Exec") ? entry.at("Exec") : "");
    EXPECT_EQ(program, prefix_ + "/bin/" + lab);
    EXPECT_EQ(entry.count("TryExec") ? entry.at("TryExec") : "", prefix_ + "/bin/" + lab);
    struct stat st {};
    EXPECT_TRUE(stat(program.c_str(), &st) == 0 && (st.st_mode & S_IXUSR)) << program;
    EXPECT_EQ(entry.count("Path") ? entry.at("Path") : "", data);
    EXPECT_EQ(entry.count("Icon") ? entry.at("Icon") : "", lab);
    for (const int size : {32, 48, 64, 128, 256}) {
      const std::string icon = prefix_ + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                               std::to_string(size) + "/apps/" + lab + ".png";
      int width = 0, height = 0, colour_type = -1;
      EXPECT_TRUE(gallery::ReadPngHeader(icon, width, height, colour_type)) << icon;
      EXPECT_EQ(width, size) << icon;
      EXPECT_EQ(height, size) << icon;
    }
  }
}

TEST_F(Installed, MuxlabStartedFromItsEntryFindsItsQuestions) {
  const auto entry = ReadDesktopEntry(prefix_ + "/share/applications/muxlab.desktop");
  ASSERT_TRUE(entry.count("Exec") && entry.count("Path"));
  const std::string program = ExecProgram(entry.at("Exec"));
  const std::string keys = "{Enter}{Enter}1";  // title page, control questions, variant 1

  const auto run = Start(program, entry.at("Path"), keys);
  EXPECT_EQ(run.status, 3);  // waits for the first answer when the keys run out
  const auto texts = run.Fields("text");
  const auto has_text = [&](const std::string& fields) {
    return std::find(texts.begin(), texts.end(), fields) != texts.end();
  };
  EXPECT_TRUE(has_text("30\t30\t9\t0\t0\t1\tВариант 1"));
  EXPECT_TRUE(has_text("30\t197\t15\t0\t0\t1\tОтвет: "));  // a question was asked
  EXPECT_FALSE(SaysCannotOpen(run));

  // Started anywhere else it has no questions: the entry's folder is what finds them.
  const auto elsewhere = Start(program, prefix_, keys + "{Enter}");
  EXPECT_TRUE(SaysCannotOpen(elsewhere));
}

}  // namespace
