// Builds the static page gallery from headless runs of the walks.
//
//   lab_gallery [--print] [--answers] WALKS_DIR RUNS_DIR OUT_DIR [WALK...]
//
// RUNS_DIR holds, for each walk W, its trace W.trace and its dumps in W/. OUT_DIR receives
// index.html and, in W/, each screen shown there at twice the size in true colours. A screen
// is one key wait; a wait with nothing new drawn before it (the keys of a typed answer) and a
// screen already shown for the same lab (a title page, the contents page) are left out, and
// so are the screens of a question page after its first (they show the answers typed and the
// verdicts) unless --answers asks for the teacher's copy. --print writes print.html instead:
// A4 sheets of four screens with their captions, in light colours for paper (print/W/).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gallery_png.h"
#include "gallery_walks.h"
#include "html_text.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"
#include "question_file.h"
#include "tool_words.h"

namespace fs = std::filesystem;

namespace {

const tools::Words Say("gallery");
// The labs' names as their windows' titles are translated.
const tools::Words WindowTitle("title");

// The labs' names, the same as their window titles (set in the top CMakeLists.txt).
constexpr std::pair<const char*, const char*> kLabTitles[] = {
    {"muxlab", LAB_TITLE_MUXLAB},
    {"biplab", LAB_TITLE_BIPLAB},
    {"faultlab", LAB_TITLE_FAULTLAB},
    {"practicelab", LAB_TITLE_PRACTICELAB},
};

struct Shown {
  int screen = 0;  // index into the run's screens
  std::string keys;
  std::string keys_from_start;
  bool continued = false;  // the same showing of a page as the screen before it
};

// The page of a question: after its first screen come the answers and the verdicts.
constexpr std::string_view kQuestionPage = "AskQuestion";

struct Options {
  bool print = false;    // A4 sheets in light colours instead of the screen gallery
  bool answers = false;  // the teacher's copy: the answers to the questions shown
  fs::path questions;    // the question file, for the answer key printed with --answers
};

// The pages a lab opens with (title, contents, menu). On paper they go with the lab's first walk
// only, so a section's handout starts with the section.
constexpr std::pair<std::string_view, std::string_view> kOpeningPages[] = {
    {"muxlab", "ShowTitlePage"},          {"muxlab", "ShowContentsMenu"},
    {"biplab", "ShowCreditsPage"},        {"biplab", "ShowLabWorkTitle"},
    {"biplab", "ShowTopicTitle"},         {"biplab", "ShowMainMenu"},
    {"faultlab", "ShowFaultTitlePage"},   {"faultlab", "ShowDemoIntroPage"},
    {"faultlab", "ShowNetworkModelPage"}, {"faultlab", "ShowLegendPage"},
    {"faultlab", "ChooseOutputMode"},     {"faultlab", "ShowScenarioMenu"},
    {"practicelab", "ShowTitlePage"},     {"practicelab", "ShowExerciseMenu"},
};

bool IsOpeningPage(std::string_view lab, std::string_view page) {
  return std::find(std::begin(kOpeningPages), std::end(kOpeningPages), std::pair(lab, page)) !=
         std::end(kOpeningPages);
}

// The question walks, whose teacher's copy on paper is an answer key: their labels' word in
// the Russian and the English question file, and their count.
struct QuestionWalk {
  std::string_view walk, word, english_word;
  int labels;
};
constexpr QuestionWalk kQuestionWalks[] = {
    {"muxlab-questions", "Вариант ", "Variant ", 8},
    {"muxlab-tasks", "Задача ", "Task ", 2},
};

// The answer key's heading of a variant or task n.
std::string AnswerKeyHeading(const QuestionWalk& walk, int n) {
  const std::string number = std::to_string(n);
  return walk.labels == 8 ? Say("Контрольные вопросы, вариант %s: ответы", {number})
                          : Say("Задачи, вариант %s: ответы", {number});
}

// The question file has the English bank's labels.
bool EnglishLabels(const std::string& file) {
  muxlab::QuestionFileLines lines(file);
  bool english = false;
  while (!lines.AtEnd()) {
    const std::string line = lines.ReadLine();
    if (line.rfind("#Variant ", 0) == 0 || line.rfind("#Task ", 0) == 0) english = true;
    if (line.rfind(labscreen::Utf8ToCp866("#Вариант "), 0) == 0 ||
        line.rfind(labscreen::Utf8ToCp866("#Задача "), 0) == 0)
      return false;
  }
  return english;
}

const QuestionWalk* FindQuestionWalk(std::string_view walk) {
  for (const auto& q : kQuestionWalks)
    if (q.walk == walk) return &q;
  return nullptr;
}

// The colours the palette colours of the dumps get on paper: each colour keeps its hue
// as far as it can and takes the opposite lightness (CIE L* becomes 100 - L*), so black turns
// white, the bright texts turn dark, and every pair of colours differs in lightness as much as
// on the screen: what reads on the screen reads on paper, in grey too.
constexpr std::uint32_t kPaperColours[16] = {
    0xFFFFFF, 0xD5BCFE, 0x006D00, 0x006161, 0xFF7253, 0xE352E0, 0xC46B1D, 0x484848,
    0x9B9B9B, 0x776AFE, 0x072300, 0x001C1B, 0xBD0426, 0x910094, 0x0C0A00, 0x000000};

void ToPaperColours(gallery::RgbImage& image) {
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    const std::uint32_t c =
        static_cast<std::uint32_t>(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
    for (int k = 0; k < 16; ++k) {
      if (labscreen::kPalette[k] != c) continue;
      image.rgb[i] = static_cast<std::uint8_t>(kPaperColours[k] >> 16);
      image.rgb[i + 1] = static_cast<std::uint8_t>(kPaperColours[k] >> 8);
      image.rgb[i + 2] = static_cast<std::uint8_t>(kPaperColours[k]);
      break;
    }
  }
}

struct Walk {
  std::string name, lab, title;
  std::vector<gallery::ScriptKey> keys;
  gallery::WalkRun run;
  std::vector<std::uint64_t> hashes;  // per screen; 0 when not drawn
  std::vector<Shown> shown;
  std::string error;
};

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h | 1;  // never 0
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using tools::Html;

// Runs job(i) for i = 0 ... count-1 on all cores.
template <typename Job>
void ForEachInParallel(std::size_t count, const Job& job) {
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < workers; ++t) {
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < count;) job(i);
    });
  }
  for (auto& thread : threads) thread.join();
}

// Reads the walk's keys and trace and hashes the screens that have something new on them.
void ReadWalk(Walk& walk, const fs::path& walks_dir, const fs::path& runs_dir) {
  try {
    walk.keys = gallery::SplitKeyScript(ReadFile(walks_dir / (walk.name + ".keys")));
  } catch (const std::exception& e) {
    walk.error = Say("сценарий клавиш не читается: %s", {e.what()});
    return;
  }
  std::ifstream trace(runs_dir / (walk.name + ".trace"));
  if (!trace) {
    walk.error = Say("у этого сценария нет трассы: прогон не состоялся");
    return;
  }
  walk.run = gallery::ReadWalkRun(trace);
  if (walk.run.exit_status != 0) {
    const std::string status = std::to_string(walk.run.exit_status);
    walk.error = walk.run.exit_status == 3
                     ? Say("прогон кончился с кодом %s (клавиши сценария кончились раньше, чем "
                           "работа)",
                           {status})
                     : Say("прогон кончился с кодом %s", {status});
  }
  walk.hashes.assign(walk.run.screens.size(), 0);
  for (std::size_t i = 0; i < walk.run.screens.size(); ++i) {
    const auto& screen = walk.run.screens[i];
    if (!screen.drawn) continue;
    gallery::RgbImage image;
    std::string error;
    if (screen.dump.empty() ||
        !gallery::ReadRgbPng(runs_dir / walk.name / screen.dump, image, error)) {
      walk.error = Say("снимок %s не удалось прочесть", {std::to_string(i + 1)});
      return;
    }
    walk.hashes[i] = Fnv1a(image.rgb);
  }
}

// Picks the screens to show; `seen` holds the screens already shown for the lab; a walk
// without its opening pages leaves them out.
void ChooseScreens(Walk& walk, std::set<std::uint64_t>& seen, bool answers, bool openings) {
  int keys_shown = 0, last_visit = -1, drawn_visit = -1;
  for (std::size_t i = 0; i < walk.run.screens.size(); ++i) {
    if (walk.hashes.size() <= i || walk.hashes[i] == 0) continue;
    const auto& screen = walk.run.screens[i];
    const bool answered = screen.page == kQuestionPage && screen.visit == drawn_visit;
    drawn_visit = screen.visit;
    if ((answered && !answers) || (!openings && IsOpeningPage(walk.lab, screen.page)) ||
        !seen.insert(walk.hashes[i]).second)
      continue;
    walk.shown.push_back(
        {static_cast<int>(i), gallery::KeysBetween(walk.keys, keys_shown, screen.keys_before),
         gallery::KeysBetween(walk.keys, 0, screen.keys_before), screen.visit == last_visit});
    keys_shown = screen.keys_before;
    last_visit = screen.visit;
  }
}

// The folder of a walk's pictures in OUT_DIR.
std::string PictureFolder(const Walk& walk, bool print) {
  return (print ? "print/" : "") + walk.name;
}

bool WriteScreen(const Walk& walk, const Shown& shown, const fs::path& runs_dir,
                 const fs::path& out_dir, bool print) {
  const std::string& dump = walk.run.screens[shown.screen].dump;
  gallery::RgbImage image;
  std::string error;
  if (!gallery::ReadRgbPng(runs_dir / walk.name / dump, image, error)) return false;
  if (print) ToPaperColours(image);
  return gallery::WriteRgbPng(out_dir / PictureFolder(walk, print) / dump,
                              gallery::ScaleNearest(image, 2));
}

std::string LabTitle(const std::string& lab) {
  for (const auto& [name, title] : kLabTitles)
    if (lab == name) return WindowTitle(title);
  return "";
}

std::string PageTitle(const Walk& walk, const Shown& shown,
                      const std::vector<gallery::PageRow>& rows) {
  const gallery::PageRow* row =
      gallery::FindPage(rows, walk.lab, walk.run.screens[shown.screen].page);
  return row ? Say(row->title) : "—";
}

// The teacher's answer key of a question walk: a sheet per variant, each question with its right
// answer, instead of the screens of every verdict.
void WriteAnswerKey(std::ofstream& html, const QuestionWalk& walk, const std::string& file) {
  using labscreen::Cp866ToUtf8;
  const std::string word(EnglishLabels(file) ? walk.english_word : walk.word);
  for (int n = 1; n <= walk.labels; ++n) {
    const std::string label = labscreen::Utf8ToCp866(word) + static_cast<char>('0' + n);
    muxlab::QuestionFileLines lines(file);
    std::vector<muxlab::QuestionBlock> blocks;
    for (;;) {
      muxlab::QuestionBlock b;
      int error = 0;
      if (muxlab::ReadNextBlock(lines, label, b, error) != muxlab::BlockRead::kBlock) break;
      blocks.push_back(std::move(b));
    }
    if (blocks.empty()) continue;
    html << "<section class=\"sheet\"><h2>muxlab — " << Html(LabTitle("muxlab")) << ". "
         << Html(AnswerKeyHeading(walk, n)) << "</h2>\n<ol class=\"key\">\n";
    for (const auto& b : blocks) {
      html << "<li>";
      if (!b.caption.empty()) html << "[" << Html(Cp866ToUtf8(b.caption)) << "] ";
      for (int k = 1; k <= b.line_count; ++k) html << Html(Cp866ToUtf8(b.lines[k])) << " ";
      html << "<br>" << Html(Say("Ответ:")) << " <span class=\"right\">"
           << Html(b.answer_count > 0 ? Cp866ToUtf8(b.answers[1]) : Say("(пустой ответ)"))
           << "</span></li>\n";
    }
    html << "</ol></section>\n";
  }
}

// A4 landscape sheets, four screens each (two by two) with their captions; a walk starts a
// sheet of its own, under its heading.
void WritePrint(const fs::path& path, const std::vector<std::string>& labs,
                const std::vector<Walk>& walks, const std::vector<gallery::PageRow>& rows,
                bool answers, const std::string& questions) {
  constexpr std::size_t kPerSheet = 4;
  std::ofstream html(path);
  html << "<!doctype html>\n<html lang=\"" << Say.Language()
       << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
       << Html(Say("Лабораторные работы SDH: страницы для печати")) << R"(</title>
<style>
@page { size: A4 landscape; margin: 10mm; }
body { font-family: sans-serif; margin: 0; background: #fff; color: #000; }
.sheet { width: 277mm; height: 188mm; overflow: hidden; break-after: page; }
.sheet h2 { font-size: 11pt; margin: 0 0 2mm; height: 5mm; white-space: nowrap; overflow: hidden; }
.screens { display: grid; grid-template-columns: 110mm 110mm; gap: 3mm 8mm; justify-content: center; }
figure { margin: 0; break-inside: avoid; }
figure img { display: block; width: 110mm; height: 82.5mm; box-sizing: border-box;
             border: 0.3mm solid #000; image-rendering: pixelated; }
figcaption { font-size: 9pt; line-height: 4.5mm; height: 4.5mm; margin-top: 0.8mm;
             white-space: nowrap; overflow: hidden; }
.key { font-size: 10pt; margin: 0; padding-left: 8mm; }
.key li { margin-bottom: 1.2mm; break-inside: avoid; }
.key .right { font-weight: bold; }
.error { color: #b00; font-weight: bold; }
@media screen { body { background: #ccc; } .sheet { background: #fff; padding: 10mm; margin: 5mm auto; } }
</style>
</head>
<body>
)";
  for (const auto& lab : labs) {
    for (const auto& walk : walks) {
      if (walk.lab != lab) continue;
      const QuestionWalk* key = answers ? FindQuestionWalk(walk.name) : nullptr;
      if (key && !questions.empty()) {
        WriteAnswerKey(html, *key, questions);
        continue;
      }
      const std::size_t sheets =
          std::max<std::size_t>(1, (walk.shown.size() + kPerSheet - 1) / kPerSheet);
      for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        html << "<section class=\"sheet\"><h2>" << lab << " — " << Html(LabTitle(lab)) << ". "
             << Html(walk.title);
        if (answers && FindQuestionWalk(walk.name)) html << Html(Say(" (с ответами)"));
        if (sheets > 1)
          html << Html(Say(", лист %s из %s", {std::to_string(sheet + 1), std::to_string(sheets)}));
        html << "</h2>\n";
        if (sheet == 0 && !walk.error.empty())
          html << "<p class=\"error\">" << Html(walk.error) << "</p>\n";
        html << "<div class=\"screens\">\n";
        for (std::size_t k = sheet * kPerSheet;
             k < std::min(walk.shown.size(), (sheet + 1) * kPerSheet); ++k) {
          const Shown& shown = walk.shown[k];
          const std::string src =
              PictureFolder(walk, true) + "/" + walk.run.screens[shown.screen].dump;
          const std::string title = PageTitle(walk, shown, rows);
          html << "<figure><img src=\"" << src << "\" alt=\"" << Html(title) << "\"><figcaption>"
               << k + 1 << ". " << Html(title)
               << (shown.continued ? Html(Say(" (продолжение)")) : "")
               << "</figcaption></figure>\n";
        }
        html << "</div></section>\n";
      }
    }
  }
  html << "</body>\n</html>\n";
}

void WriteIndex(const fs::path& path, const std::vector<std::string>& labs,
                const std::vector<Walk>& walks, const std::vector<gallery::PageRow>& rows) {
  std::ofstream html(path);
  html << "<!doctype html>\n<html lang=\"" << Say.Language()
       << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
       << Html(Say("Лабораторные работы SDH: галерея страниц")) << R"(</title>
<style>
body { font-family: sans-serif; margin: 1em 2em; background: #f4f4f4; color: #222; }
figure { display: inline-block; vertical-align: top; width: 644px; margin: 0 1em 1.5em 0; }
figure img { width: 640px; height: 480px; border: 2px solid #333; background: #000;
             image-rendering: pixelated; }
figcaption { font-size: 0.9em; margin-top: 0.3em; }
figcaption code, .walk code { color: #555; }
kbd { font-family: monospace; background: #fff; border: 1px solid #bbb; border-radius: 3px;
      padding: 0 0.2em; word-break: break-all; }
details kbd { font-size: 0.85em; }
.error { color: #b00; font-weight: bold; }
</style>
</head>
<body>
)";
  html << "<h1>" << Html(Say("Лабораторные работы SDH: галерея страниц")) << "</h1>\n<p>"
       << Html(Say("Каждый снимок — экран в момент, когда лабораторная работа ждёт клавишу. Под "
                   "снимком —\nстраница и клавиши, которые ведут к ней от предыдущего снимка "
                   "(полный путь от запуска — по\nссылке «с начала»). Снимок открывается в "
                   "натуральную величину 1280 × 960."))
       << "</p>\n<nav>\n";
  for (const auto& lab : labs) {
    html << "<p><a href=\"#" << lab << "\"><b>" << lab << "</b></a>:";
    const char* separator = " ";
    for (const auto& walk : walks) {
      if (walk.lab != lab) continue;
      html << separator << "<a href=\"#" << walk.name << "\">" << Html(walk.title) << "</a>";
      separator = " · ";
    }
    html << "</p>\n";
  }
  html << "</nav>\n";
  for (const auto& lab : labs) {
    const std::string lab_title = LabTitle(lab);
    html << "<h2 id=\"" << lab << "\">" << lab << Html(lab_title.empty() ? "" : " — " + lab_title)
         << "</h2>\n";
    for (const auto& walk : walks) {
      if (walk.lab != lab) continue;
      html << "<h3 id=\"" << walk.name << "\">" << Html(walk.title) << "</h3>\n"
           << "<p class=\"walk\">"
           << Say("Сценарий клавиш %s", {"<code>walks/" + walk.name + ".keys</code>"}) << "</p>\n";
      if (!walk.error.empty()) html << "<p class=\"error\">" << Html(walk.error) << "</p>\n";
      for (const auto& shown : walk.shown) {
        const auto& screen = walk.run.screens[shown.screen];
        const std::string src = walk.name + "/" + screen.dump;
        const std::string title = PageTitle(walk, shown, rows);
        html << "<figure id=\"" << walk.name << "-" << shown.screen + 1 << "\"><a href=\"" << src
             << "\"><img src=\"" << src << "\" loading=\"lazy\" alt=\"" << Html(title)
             << "\"></a>\n<figcaption><b>" << Html(title) << "</b>"
             << (shown.continued ? Html(Say(" (продолжение)")) : "");
        if (!screen.page.empty()) html << " <code>" << Html(screen.page) << "</code>";
        html << "<br>" << Html(Say("Клавиши:")) << " ";
        if (shown.keys.empty()) {
          html << Html(Say("нет, экран при запуске"));
        } else {
          html << "<kbd>" << Html(shown.keys) << "</kbd>";
        }
        if (shown.keys_from_start != shown.keys) {
          html << "<details><summary>" << Html(Say("с начала")) << "</summary><kbd>"
               << Html(shown.keys_from_start) << "</kbd></details>";
        }
        html << "</figcaption></figure>\n";
      }
    }
  }
  html << "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int first = 1;
  for (; first < argc && std::string_view(argv[first]).substr(0, 2) == "--"; ++first) {
    const std::string_view flag = argv[first];
    if (flag == "--print") {
      options.print = true;
    } else if (flag == "--answers") {
      options.answers = true;
    } else if (flag.substr(0, 12) == "--questions=") {
      options.questions = std::string(flag.substr(12));
    } else {
      std::fputs(Say("lab_gallery: неизвестный ключ %s\n", {argv[first]}).c_str(), stderr);
      return 2;
    }
  }
  if (argc - first < 3) {
    std::fputs(Say("запуск: lab_gallery [--print] [--answers] ПАПКА_СЦЕНАРИЕВ ПАПКА_ПРОГОНОВ "
                   "ПАПКА_ГАЛЕРЕИ [СЦЕНАРИЙ...]\n")
                   .c_str(),
               stderr);
    return 2;
  }
  const fs::path walks_dir = argv[first], runs_dir = argv[first + 1], out_dir = argv[first + 2];
  std::vector<gallery::PageRow> rows;
  std::vector<std::pair<std::string, std::string>> titles;
  try {
    rows = gallery::ReadPageTable(walks_dir / "pages.tsv");
    titles = gallery::ReadWalkTitles(walks_dir / "walks.tsv");
  } catch (const std::exception& e) {
    std::fputs(
        Say("lab_gallery: таблица страниц или сценариев не читается: %s\n", {e.what()}).c_str(),
        stderr);
    return 2;
  }

  // The walks: those named, or every key script; in the order of walks.tsv, then by name.
  std::vector<std::string> names(argv + first + 3, argv + argc);
  if (names.empty()) {
    for (const auto& entry : fs::directory_iterator(walks_dir))
      if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  const auto rank = [&](const std::string& name) {
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i].first == name) return i;
    return titles.size();
  };
  std::vector<std::string> labs;
  for (const auto& [lab, title] : kLabTitles) labs.push_back(lab);
  std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
    return std::pair(rank(a), a) < std::pair(rank(b), b);
  });
  std::vector<Walk> walks;
  for (const auto& name : names) {
    Walk walk;
    walk.name = name;
    walk.lab = gallery::LabOfWalk(name);
    walk.title = rank(name) < titles.size() ? Say(titles[rank(name)].second) : name;
    if (std::find(labs.begin(), labs.end(), walk.lab) == labs.end()) labs.push_back(walk.lab);
    walks.push_back(std::move(walk));
  }
  labs.erase(std::remove_if(labs.begin(), labs.end(),
                            [&](const std::string& lab) {
                              return std::none_of(walks.begin(), walks.end(),
                                                  [&](const Walk& w) { return w.lab == lab; });
                            }),
             labs.end());

  ForEachInParallel(walks.size(), [&](std::size_t i) { ReadWalk(walks[i], walks_dir, runs_dir); });

  // On paper the answer key stands for the question walks' screens.
  std::string questions;
  if (options.print && options.answers && !options.questions.empty()) {
    std::string bytes;
    if (muxlab::LoadQuestionFile(options.questions.c_str(), bytes) == muxlab::FileLoad::kRead)
      questions = std::move(bytes);
    else
      std::fputs(
          Say("lab_gallery: файл вопросов не читается: %s\n", {options.questions.string()}).c_str(),
          stderr);
  }
  const auto first_walk_of = [&](const std::string& lab) {
    for (const auto& [name, title] : titles)
      if (gallery::LabOfWalk(name) == lab) return name;
    return std::string();
  };
  std::map<std::string, std::set<std::uint64_t>> seen;  // per lab
  for (const auto& lab : labs) {
    for (auto& walk : walks) {
      if (walk.lab != lab) continue;
      if (!questions.empty() && FindQuestionWalk(walk.name)) continue;
      ChooseScreens(walk, seen[lab], options.answers,
                    !options.print || walk.name == first_walk_of(lab));
    }
  }

  std::vector<std::pair<const Walk*, const Shown*>> jobs;
  std::error_code ec;
  for (const auto& walk : walks) {
    fs::create_directories(out_dir / PictureFolder(walk, options.print), ec);
    for (const auto& shown : walk.shown) jobs.emplace_back(&walk, &shown);
  }
  std::atomic<int> failed{0};
  ForEachInParallel(jobs.size(), [&](std::size_t i) {
    if (!WriteScreen(*jobs[i].first, *jobs[i].second, runs_dir, out_dir, options.print)) ++failed;
  });
  const fs::path page = out_dir / (options.print ? "print.html" : "index.html");
  if (options.print) {
    WritePrint(page, labs, walks, rows, options.answers, questions);
  } else {
    WriteIndex(page, labs, walks, rows);
  }

  int status = failed ? 1 : 0;
  for (const auto& walk : walks) {
    if (walk.error.empty()) continue;
    std::fprintf(stderr, "lab_gallery: %s: %s\n", walk.name.c_str(), walk.error.c_str());
    status = 1;
  }
  if (failed)
    std::fputs(
        Say("lab_gallery: не удалось записать снимков: %s\n", {std::to_string(failed.load())})
            .c_str(),
        stderr);
  std::fputs(Say("снимков: %s, сценариев: %s; %s\n",
                 {std::to_string(jobs.size()), std::to_string(walks.size()), page.string()})
                 .c_str(),
             stdout);
  return status;
}
