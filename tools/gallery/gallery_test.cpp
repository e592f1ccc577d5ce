// The walks visit every page of every lab; the gallery shows their screens; an installed lab
// started the way its desktop entry says finds its data.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "biplab/shell.h"
#include "faultlab/shell.h"
#include "gallery_png.h"
#include "gallery_walks.h"
#include "lab_run.h"
#include "muxlab/shell.h"
#include "practicelab/shell.h"
#include "source_dirs.h"
#include "walk_run.h"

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

// The lab's own list of its pages.
std::vector<std::string> PageListOf(const std::string& lab) {
  const auto names = lab == "muxlab"        ? muxlab::PageNames()
                     : lab == "biplab"      ? biplab::PageNames()
                     : lab == "practicelab" ? practicelab::PageNames()
                                            : faultlab::PageNames();
  return {names.begin(), names.end()};
}

// The pages each walk of the lab names, in order. A walk ends where its lab ends; status 3
// would mean it ran out of keys on the way.
std::map<std::string, std::vector<std::string>> PagesOfWalks(const std::string& lab) {
  std::map<std::string, std::vector<std::string>> pages;
  for (const auto& walk : gallery::AllWalks()) {
    if (gallery::LabOfWalk(walk) != lab) continue;
    const auto run = gallery::RunWalk(walk);
    EXPECT_EQ(run.status, 0) << walk << " does not end the lab:\n" << run.output;
    pages[walk] = gallery::ReadWalkRun(run).pages;
  }
  return pages;
}

class EveryPage : public testing::TestWithParam<std::string> {};

// The lab's page list, the pages its walks show and the titles of walks/pages.tsv agree.
TEST_P(EveryPage, IsShownByAWalkAndTitledInThePageTable) {
  const std::string lab = GetParam();
  const auto list = PageListOf(lab);
  const std::set<std::string> pages(list.begin(), list.end());
  EXPECT_EQ(pages.size(), list.size()) << "a page is listed twice";
  const auto walks = PagesOfWalks(lab);
  ASSERT_FALSE(walks.empty()) << "no walks/" << lab << "-*.keys";

  std::set<std::string> shown;
  for (const auto& [walk, named] : walks) {
    for (const auto& page : named) {
      EXPECT_TRUE(pages.count(page)) << walk << " shows " << page << ", not in the page list";
      shown.insert(page);
    }
  }
  std::set<std::string> titled;
  for (const auto& row : PageTable()) {
    if (row.lab != lab) continue;
    EXPECT_TRUE(titled.insert(row.procedure).second)
        << row.procedure << " has two rows in walks/pages.tsv";
    EXPECT_TRUE(pages.count(row.procedure))
        << row.procedure << " in walks/pages.tsv is no page of " << lab;
  }
  for (const auto& page : list) {
    EXPECT_TRUE(shown.count(page)) << page << ": no walk of " << lab << " shows it";
    EXPECT_TRUE(titled.count(page)) << page << " has no row in walks/pages.tsv";
  }
}

INSTANTIATE_TEST_SUITE_P(Labs, EveryPage,
                         testing::Values("muxlab", "biplab", "faultlab", "practicelab"),
                         [](const testing::TestParamInfo<std::string>& lab) { return lab.param; });

// Where a walk goes from the contents page into a section, it shows the section's pages in the
// order of the section table, then the contents again; every section is walked so.
TEST(SectionWalks, FollowTheSectionTable) {
  using namespace muxlab;
  const std::string contents(LABSCREEN_PAGE_NAME(ShowContentsMenu));
  std::set<int> walked;
  for (const auto& [walk, pages] : PagesOfWalks("muxlab")) {
    for (std::size_t i = 1; i < pages.size(); ++i) {
      if (pages[i - 1] != contents) continue;
      for (int n = 1; n <= 9; ++n) {
        const Section& section = kSections[n - 1];
        if (pages[i] != section.pages[0].page.name) continue;
        walked.insert(n);
        std::vector<std::string> expected;
        for (int k = 0; k < section.count; ++k) expected.emplace_back(section.pages[k].page.name);
        expected.push_back(contents);
        const auto end = pages.begin() +
                         static_cast<std::ptrdiff_t>(std::min(pages.size(), i + expected.size()));
        EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<std::ptrdiff_t>(i), end),
                  expected)
            << walk << ", section " << n;
      }
    }
  }
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(walked.count(n)) << "no walk goes through section " << n;
}

// Where a walk goes from biplab's menu into the chain, it shows the pages of that menu item in
// chain order, then the menu again; every item is walked so.
TEST(MenuWalks, FollowThePageChain) {
  using namespace biplab;
  const std::string menu(LABSCREEN_PAGE_NAME(ShowMainMenu));
  std::set<int> walked;
  for (const auto& [walk, pages] : PagesOfWalks("biplab")) {
    for (std::size_t i = 1; i < pages.size(); ++i) {
      if (pages[i - 1] != menu) continue;
      for (int item = 1; item <= 4; ++item) {
        const int first = kMenuEntry[item - 1];
        const int last = item < 4 ? kMenuEntry[item] - 1 : kChainLength;
        if (pages[i] != ChainPageName(first)) continue;
        walked.insert(item);
        std::vector<std::string> expected;
        for (int n = first; n <= last; ++n) expected.emplace_back(ChainPageName(n));
        expected.push_back(menu);
        const auto end = pages.begin() +
                         static_cast<std::ptrdiff_t>(std::min(pages.size(), i + expected.size()));
        EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<std::ptrdiff_t>(i), end),
                  expected)
            << walk << ", menu item " << item;
      }
    }
  }
  for (int item = 1; item <= 4; ++item)
    EXPECT_TRUE(walked.count(item)) << "no walk goes through menu item " << item;
}

TEST(PageTable, RejectsMalformedRows) {
  const fs::path dir = MakeTempDir();
  const std::pair<const char*, bool> cases[] = {
      {"muxlab\tShowA\tA\n", true},
      {"muxlab\tShowA\t  A \r\n", true},
      {"muxlab\tShowA\n", false},           // no title
      {"muxlab\tShowA\t   \n", false},      // blank title
      {"\tShowA\tA\n", false},              // no lab
      {"muxlab\tShowA\tA\tText\n", false},  // a column too many
  };
  for (const auto& [line, good] : cases) {
    std::ofstream(dir / "pages.tsv") << "lab\tprocedure\ttitle\n" << line;
    if (good) {
      const auto rows = gallery::ReadPageTable((dir / "pages.tsv").string());
      ASSERT_EQ(rows.size(), 1u) << line;
      EXPECT_EQ(rows[0].title, "A") << line;
      EXPECT_EQ(gallery::FindPage(rows, "muxlab", "ShowA"), &rows[0]);
      EXPECT_EQ(gallery::FindPage(rows, "biplab", "ShowA"), nullptr);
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

// Each key wait belongs to the page named last before it; a page named anew is a new showing.
TEST(WalkRun, NamesEachKeyWaitByTheLastPageNamed) {
  std::istringstream trace(
      "text\t0\t10\t10\t15\t0\t0\t1\tBefore any page\n"
      "page\t0\tShowFirst\n"
      "text\t0\t10\t10\t15\t0\t0\t1\t  Title \n"
      "dump\t0\t00001.png\n"
      "key\t0\t13\n"
      "console\t5\t1\t1\t15\tline\n"
      "dump\t5\t00002.png\n"
      "key\t5\t13\n"
      "dump\t5\t00003.png\n"
      "key\t5\t49\n"
      "page\t9\tShowSecond\n"
      "page\t9\tShowFirst\n"
      "dump\t9\t00004.png\n"
      "exit\t9\t0\n");
  const auto run = gallery::ReadWalkRun(trace);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.pages, (std::vector<std::string>{"ShowFirst", "ShowSecond", "ShowFirst"}));
  ASSERT_EQ(run.screens.size(), 4u);
  const char* pages[] = {"ShowFirst", "ShowFirst", "ShowFirst", "ShowFirst"};
  const bool drawn[] = {true, true, false, false};
  const int visits[] = {1, 1, 1, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(run.screens[i].page, pages[i]) << i;
    EXPECT_EQ(run.screens[i].drawn, drawn[i]) << i;
    EXPECT_EQ(run.screens[i].visit, visits[i]) << i;
    EXPECT_EQ(run.screens[i].keys_before, i) << i;
    EXPECT_EQ(run.screens[i].dump, "0000" + std::to_string(i + 1) + ".png") << i;
  }

  std::istringstream unnamed("key\t0\t13\nexit\t0\t3\n");
  const auto early = gallery::ReadWalkRun(unnamed);
  ASSERT_EQ(early.screens.size(), 2u);
  EXPECT_EQ(early.screens[0].page, "");
  EXPECT_EQ(early.exit_status, 3);
}

// Runs a walk of walks/ headless with its dumps into DIR/runs, as scripts/gallery does;
// language "en" for the English edition.
void RunWalkForGallery(const std::string& walk, const fs::path& dir,
                       const std::string& language = "") {
  fs::create_directories(dir / "runs" / walk);
  const auto run = gallery::RunWalk(walk, dir / "runs" / walk, language);
  ASSERT_EQ(run.status, 0) << run.output;
  std::ofstream trace(dir / "runs" / (walk + ".trace"));
  for (const auto& line : run.trace) trace << line << '\n';
}

// env: "LABSCREEN_LANG=en" for the English gallery; Russian otherwise.
int RunGallery(const std::string& flags, const fs::path& dir, const std::string& walk,
               const std::string& env = "") {
  const std::string command =
      "env -u LABSCREEN_LANG " + env + " " + labtest::ShellQuote(GALLERY_TOOL) + " " + flags + " " +
      labtest::ShellQuote(SourceDir() + "/walks") + " " +
      labtest::ShellQuote((dir / "runs").string()) + " " +
      labtest::ShellQuote((dir / "out").string()) + " " + walk + " >/dev/null";
  return std::system(command.c_str());
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The palette colours of the dumps, as the gallery must show them.
constexpr std::uint32_t kEgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TEST(Gallery, ShowsEachNewScreenOnceInTrueColoursAtTwiceTheSize) {
  const fs::path dir = MakeTempDir();
  // Credits, work title, topic, menu, P13, the menu again (the same screen), the end.
  ASSERT_NO_FATAL_FAILURE(RunWalkForGallery("biplab-vc3", dir));
  ASSERT_EQ(RunGallery("", dir, "biplab-vc3"), 0);

  const std::string html = ReadFile(dir / "out" / "index.html");
  EXPECT_EQ(Occurrences(html, "<figure"), 5u);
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

// Relative luminance of an sRGB colour.
double Luminance(std::uint32_t rgb) {
  double y = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int k = 0; k < 3; ++k) {
    const double c = ((rgb >> (16 - 8 * k)) & 0xFF) / 255.0;
    y += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return y;
}

// For paper: A4 sheets of four screens with captions; each screen colour becomes one paper
// colour, black white and white black, and a brighter colour on the screen a darker on paper.
TEST(Gallery, PrintsA4SheetsOfFourScreensInColoursOfOppositeLightness) {
  const fs::path dir = MakeTempDir();
  RunWalkForGallery("biplab-vc3", dir);
  ASSERT_EQ(RunGallery("--print", dir, "biplab-vc3"), 0);
  const std::string html = ReadFile(dir / "out" / "print.html");
  EXPECT_NE(html.find("size: A4 landscape"), std::string::npos);
  // The handout of one menu item starts with its page: the title pages and the menu go with
  // biplab's first walk only.
  EXPECT_EQ(Occurrences(html, "<section class=\"sheet\">"), 1u);
  EXPECT_EQ(Occurrences(html, "<figure>"), 1u);
  for (const char* text :
       {"1. P13. Заголовок VC-3 POH</figcaption>", "src=\"print/biplab-vc3/00005.png\""})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  EXPECT_EQ(html.find("Титульная страница"), std::string::npos);
  EXPECT_EQ(html.find("лист 1"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out" / "index.html"));

  gallery::RgbImage dump, paper;
  std::string error;
  ASSERT_TRUE(
      gallery::ReadRgbPng((dir / "runs" / "biplab-vc3" / "00005.png").string(), dump, error));
  ASSERT_TRUE(gallery::ReadRgbPng((dir / "out" / "print" / "biplab-vc3" / "00005.png").string(),
                                  paper, error));
  ASSERT_EQ(paper.width, 1280);
  std::map<std::uint32_t, std::uint32_t> colours;  // screen colour -> paper colour
  bool consistent = true;
  std::size_t white = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const auto* a = &dump.rgb[((y / 2) * 640 + x / 2) * 3];
      const auto* b = &paper.rgb[(y * 1280 + x) * 3];
      const std::uint32_t from = static_cast<std::uint32_t>(a[0] << 16 | a[1] << 8 | a[2]);
      const std::uint32_t to = static_cast<std::uint32_t>(b[0] << 16 | b[1] << 8 | b[2]);
      consistent = consistent && colours.emplace(from, to).first->second == to;
      white += to == 0xFFFFFF;
    }
  }
  EXPECT_TRUE(consistent);
  EXPECT_GT(colours.size(), 3u);
  EXPECT_EQ(colours[0x000000], 0xFFFFFFu);
  EXPECT_EQ(colours.count(0xFFFFFF) ? colours[0xFFFFFF] : 0u, 0x000000u);
  EXPECT_GT(white, 1280u * 960u / 2);  // a page of mostly white
  for (const auto& [from_a, to_a] : colours) {
    for (const auto& [from_b, to_b] : colours) {
      if (Luminance(from_a) < Luminance(from_b)) {
        EXPECT_GT(Luminance(to_a), Luminance(to_b)) << std::hex << from_a << " " << from_b;
      }
    }
  }
  fs::remove_all(dir);
}

// The question walks answer each question wrong, then right: the students' copy shows each
// question page once, before anything is typed; the teacher's copy also its two verdicts.
TEST(Gallery, ShowsTheAnswersToTheQuestionsOnlyInTheTeachersCopy) {
  const fs::path dir = MakeTempDir();
  RunWalkForGallery("muxlab-tasks", dir);
  const std::string blocks = ReadFile(SourceDir() + "/walks/questions/FAQ.RES");
  const std::size_t tasks = Occurrences(blocks, "\r\n#\x87\xA0\xA4\xA0\xE7\xA0 ");  // "#Задача "
  ASSERT_GT(tasks, 0u);
  for (const std::string flags : {"", "--answers", "--print", "--print --answers"}) {
    ASSERT_EQ(RunGallery(flags, dir, "muxlab-tasks"), 0) << flags;
    const bool print = flags.find("--print") != std::string::npos;
    const std::string html = ReadFile(dir / "out" / (print ? "print.html" : "index.html"));
    const std::size_t questions =
        print ? Occurrences(html, ". Вопрос") : Occurrences(html, "<code>AskQuestion</code>");
    EXPECT_EQ(questions, (flags.find("--answers") != std::string::npos ? 3 : 1) * tasks) << flags;
  }
  // On paper, with the question file, the teacher's copy is an answer key: a sheet per task
  // variant, each question once with its right answer, and no screens of verdicts.
  const std::string file = SourceDir() + "/walks/questions/FAQ.RES";
  ASSERT_EQ(
      RunGallery("--print --answers --questions=" + labtest::ShellQuote(file), dir, "muxlab-tasks"),
      0);
  const std::string key = ReadFile(dir / "out" / "print.html");
  EXPECT_EQ(Occurrences(key, ". Вопрос"), 0u);
  EXPECT_EQ(Occurrences(key, "<li>"), tasks);
  EXPECT_EQ(Occurrences(key, "<section class=\"sheet\">"), 2u);
  for (const char* text : {"Задачи, вариант 1: ответы", "Задачи, вариант 2: ответы",
                           "Сколько байтов в кадре STM-1?", "Ответ: <span class=\"right\">2430<"})
    EXPECT_NE(key.find(text), std::string::npos) << text;
  fs::remove_all(dir);
}

// LABSCREEN_LANG=en: the gallery of the English screens has its headings, captions and
// titles in English, and not a Russian letter; on paper too, and the answer key of the
// English question bank.
TEST(Gallery, TheEnglishGalleryIsEnglishThroughout) {
  const fs::path dir = MakeTempDir();
  RunWalkForGallery("biplab-vc3", dir, "en");
  ASSERT_EQ(RunGallery("", dir, "biplab-vc3", "LABSCREEN_LANG=en"), 0);
  const std::string html = ReadFile(dir / "out" / "index.html");
  for (const char* text :
       {"<html lang=\"en\">", "<title>SDH laboratory exercises: gallery of pages</title>",
        "<h1>SDH laboratory exercises: gallery of pages</h1>",
        "<h2 id=\"biplab\">biplab — Principles of bit error monitoring in SDH systems</h2>",
        "<h3 id=\"biplab-vc3\">Menu item 3: VC 3 (page P13)</h3>",
        "<p class=\"walk\">Key script <code>walks/biplab-vc3.keys</code></p>",
        "<b>P13. VC-3 POH</b> <code>ShowVc3Poh</code><br>Keys: <kbd>3</kbd>", "<b>Title page</b>",
        "Keys: none, the screen at the start", "<summary>from the start</summary>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  const auto russian_letters = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return c >= '\xD0' && c <= '\xD3'; });
  };
  EXPECT_EQ(russian_letters(html), 0) << html;

  ASSERT_EQ(RunGallery("--print", dir, "biplab-vc3", "LABSCREEN_LANG=en"), 0);
  const std::string print = ReadFile(dir / "out" / "print.html");
  for (const char* text :
       {"<html lang=\"en\">", "<title>SDH laboratory exercises: pages for printing",
        "<h2>biplab — Principles of bit error monitoring in SDH systems. Menu "
        "item 3: VC 3 (page P13)</h2>",
        "1. P13. VC-3 POH</figcaption>"})
    EXPECT_NE(print.find(text), std::string::npos) << text;
  EXPECT_EQ(russian_letters(print), 0) << print;

  // The answer key of the English bank: a sheet per task, each question with its answer.
  RunWalkForGallery("muxlab-tasks", dir);
  const std::string bank = SourceDir() + "/muxlab/data/FAQ-EN.RES";
  ASSERT_EQ(RunGallery("--print --answers --questions=" + labtest::ShellQuote(bank), dir,
                       "muxlab-tasks", "LABSCREEN_LANG=en"),
            0);
  const std::string key = ReadFile(dir / "out" / "print.html");
  EXPECT_EQ(Occurrences(key, "<li>"), Occurrences(ReadFile(bank), "\r\n#Task "));
  for (const char* text :
       {"<h2>muxlab — Building the SDH multiplexing structure. Tasks, variant 1: "
        "answers</h2>",
        "Tasks, variant 2: answers", "<br>Answer: <span class=\"right\">"})
    EXPECT_NE(key.find(text), std::string::npos) << text;
  EXPECT_EQ(russian_letters(key), 0) << key.substr(0, 2000);
  fs::remove_all(dir);
}

// The question walks of walks/ are what the generator makes of the fixed question file, so
// scripts/gallery, which makes them for the shipped file, walks the same way.
TEST(QuestionWalks, AreMadeFromTheFixedQuestionFile) {
  const fs::path dir = MakeTempDir();
  const std::string command =
      "python3 " + labtest::ShellQuote(SourceDir() + "/tools/gallery/make_question_walks.py") +
      " " + labtest::ShellQuote(BinaryDir()) + " " +
      labtest::ShellQuote(SourceDir() + "/walks/questions/FAQ.RES") + " " +
      labtest::ShellQuote(dir.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const std::string walk : {"muxlab-questions", "muxlab-tasks"})
    EXPECT_EQ(ReadFile(dir / (walk + ".keys")), ReadFile(SourceDir() + "/walks/" + walk + ".keys"))
        << walk;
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
    install_status_ = Install(prefix_ + "/install.log");
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << ReadFile(prefix_ + "/install.log"); }

  // Installs the build into the prefix, its messages into `log`.
  static int Install(const std::string& log) {
    const std::string command =
        labtest::ShellQuote(CMAKE_COMMAND_PATH) + " --install " + labtest::ShellQuote(BinaryDir()) +
        " --prefix " + labtest::ShellQuote(prefix_) + " >" + labtest::ShellQuote(log) + " 2>&1";
    return std::system(command.c_str());
  }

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

// The one name of each lab: its window title, desktop entry, gallery heading and web page.
const std::pair<std::string, std::string> kLabTitles[] = {
    {"muxlab", LAB_TITLE_MUXLAB},
    {"biplab", LAB_TITLE_BIPLAB},
    {"faultlab", LAB_TITLE_FAULTLAB},
    {"practicelab", LAB_TITLE_PRACTICELAB},
};

TEST(LabNames, TheWebPagesBearTheLabsNames) {
  const std::string index = ReadFile(SourceDir() + "/web/site/index.html");
  for (const auto& [lab, title] : kLabTitles) {
    SCOPED_TRACE(lab);
    const std::string page = ReadFile(SourceDir() + "/web/site/" + lab + ".html");
    EXPECT_NE(page.find("<title>" + title + "</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>" + title + "</h1>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"" + lab + ".html\">" + title + "</a>"), std::string::npos);
  }
}

TEST_F(Installed, EachLabHasAnEntryThatStartsItInTheDataFolder) {
  const std::string data = prefix_ + "/share/sdh-labs";
  EXPECT_EQ(ReadFile(data + "/FAQ.RES"), ReadFile(SourceDir() + "/muxlab/data/FAQ.RES"));
  for (const auto& [lab, title] : kLabTitles) {
    SCOPED_TRACE(lab);
    const auto entry = ReadDesktopEntry(prefix_ + "/share/applications/" + lab + ".desktop");
    EXPECT_EQ(entry.count("Name"), 1u);
    EXPECT_EQ(entry.count("Name[ru]") ? entry.at("Name[ru]") : "", title);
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

TEST_F(Installed, ReinstallingKeepsTheQuestionsATeacherChanged) {
  const std::string data = prefix_ + "/share/sdh-labs";
  const std::string shipped = ReadFile(SourceDir() + "/muxlab/data/FAQ.RES");
  EXPECT_EQ(ReadFile(data + "/FAQ.RES.dist"), shipped);
  std::ofstream(data + "/FAQ.RES", std::ios::binary | std::ios::trunc) << "changed\r\n";
  ASSERT_EQ(Install("/dev/null"), 0);
  EXPECT_EQ(ReadFile(data + "/FAQ.RES"), "changed\r\n");
  EXPECT_EQ(ReadFile(data + "/FAQ.RES.dist"), shipped);
  // Once removed, the next install brings the shipped questions back.
  fs::remove(data + "/FAQ.RES");
  ASSERT_EQ(Install("/dev/null"), 0);
  EXPECT_EQ(ReadFile(data + "/FAQ.RES"), shipped);
}

// faqtool stands beside the labs and finds the installed question file right.
TEST_F(Installed, FaqtoolChecksTheInstalledQuestions) {
  const std::string command = labtest::ShellQuote(prefix_ + "/bin/faqtool") + " check " +
                              labtest::ShellQuote(prefix_ + "/share/sdh-labs/FAQ.RES") +
                              " >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
}

// practicekey stands beside the labs too.
TEST_F(Installed, PracticekeyPrintsTheKeyOfAName) {
  const std::string command =
      labtest::ShellQuote(prefix_ + "/bin/practicekey") + " 'Иванов Пётр' | grep -q 'Упражнение 1'";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
}

TEST_F(Installed, MuxlabStartedFromItsEntryFindsItsQuestions) {
  const auto entry = ReadDesktopEntry(prefix_ + "/share/applications/muxlab.desktop");
  ASSERT_TRUE(entry.count("Exec") && entry.count("Path"));
  const std::string program = ExecProgram(entry.at("Exec"));
  const std::string keys = "{Enter}{Enter}1{Enter}";  // title page, control questions, variant 1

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
