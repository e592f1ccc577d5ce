// Builds the static page gallery from headless runs of the walks.
//
//   lab_gallery WALKS_DIR RUNS_DIR OUT_DIR [WALK...]
//
// RUNS_DIR holds, for each walk W, its trace W.trace and its dumps in W/. OUT_DIR receives
// index.html and, in W/, each screen shown there at twice the size in true colours. A screen
// is one key wait; a wait with nothing new drawn before it (the keys of a typed answer) and a
// screen already shown for the same lab (a title page, the contents page) are left out.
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
#include <thread>
#include <vector>

#include "gallery_png.h"
#include "gallery_walks.h"

namespace fs = std::filesystem;

namespace {

// The labs' names, the same as their window titles (set in the top CMakeLists.txt).
constexpr std::pair<const char*, const char*> kLabTitles[] = {
    {"muxlab", LAB_TITLE_MUXLAB},
    {"biplab", LAB_TITLE_BIPLAB},
    {"faultlab", LAB_TITLE_FAULTLAB},
};

struct Shown {
  int screen = 0;  // index into the run's screens
  std::string keys;
  std::string keys_from_start;
  bool continued = false;  // the same showing of a page as the screen before it
};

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

std::string Html(std::string_view s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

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
    walk.error = e.what();
    return;
  }
  std::ifstream trace(runs_dir / (walk.name + ".trace"));
  if (!trace) {
    walk.error = "no trace of this walk";
    return;
  }
  walk.run = gallery::ReadWalkRun(trace);
  if (walk.run.exit_status != 0) {
    walk.error = "the run ended with status " + std::to_string(walk.run.exit_status) +
                 " (3: the walk ran out of keys before the lab ended)";
  }
  walk.hashes.assign(walk.run.screens.size(), 0);
  for (std::size_t i = 0; i < walk.run.screens.size(); ++i) {
    const auto& screen = walk.run.screens[i];
    if (!screen.drawn) continue;
    gallery::RgbImage image;
    std::string error;
    if (screen.dump.empty() ||
        !gallery::ReadRgbPng(runs_dir / walk.name / screen.dump, image, error)) {
      walk.error = "screen " + std::to_string(i + 1) + " has no readable dump";
      return;
    }
    walk.hashes[i] = Fnv1a(image.rgb);
  }
}

// Picks the screens to show; `seen` holds the screens already shown for the lab.
void ChooseScreens(Walk& walk, std::set<std::uint64_t>& seen) {
  int keys_shown = 0, last_visit = -1;
  for (std::size_t i = 0; i < walk.run.screens.size(); ++i) {
    if (walk.hashes.size() <= i || walk.hashes[i] == 0 || !seen.insert(walk.hashes[i]).second)
      continue;
    const auto& screen = walk.run.screens[i];
    walk.shown.push_back(
        {static_cast<int>(i), gallery::KeysBetween(walk.keys, keys_shown, screen.keys_before),
         gallery::KeysBetween(walk.keys, 0, screen.keys_before), screen.visit == last_visit});
    keys_shown = screen.keys_before;
    last_visit = screen.visit;
  }
}

bool WriteScreen(const Walk& walk, const Shown& shown, const fs::path& runs_dir,
                 const fs::path& out_dir) {
  const std::string& dump = walk.run.screens[shown.screen].dump;
  gallery::RgbImage image;
  std::string error;
  return gallery::ReadRgbPng(runs_dir / walk.name / dump, image, error) &&
         gallery::WriteRgbPng(out_dir / walk.name / dump, gallery::ScaleNearest(image, 2));
}

void WriteIndex(const fs::path& path, const std::vector<std::string>& labs,
                const std::vector<Walk>& walks, const std::vector<gallery::PageRow>& rows) {
  std::ofstream html(path);
  html << R"(<!doctype html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Лабораторные работы SDH: галерея страниц</title>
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
<h1>Лабораторные работы SDH: галерея страниц</h1>
<p>Каждый снимок — экран в момент, когда лабораторная работа ждёт клавишу. Под снимком —
страница и клавиши, которые ведут к ней от предыдущего снимка (полный путь от запуска — по
ссылке «с начала»). Снимок открывается в натуральную величину 1280 × 960.</p>
<nav>
)";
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
    std::string lab_title;
    for (const auto& [name, title] : kLabTitles)
      if (lab == name) lab_title = std::string(" — ") + title;
    html << "<h2 id=\"" << lab << "\">" << lab << Html(lab_title) << "</h2>\n";
    for (const auto& walk : walks) {
      if (walk.lab != lab) continue;
      html << "<h3 id=\"" << walk.name << "\">" << Html(walk.title) << "</h3>\n"
           << "<p class=\"walk\">Сценарий клавиш <code>walks/" << walk.name << ".keys</code></p>\n";
      if (!walk.error.empty()) html << "<p class=\"error\">" << Html(walk.error) << "</p>\n";
      for (const auto& shown : walk.shown) {
        const auto& screen = walk.run.screens[shown.screen];
        const std::string src = walk.name + "/" + screen.dump;
        const gallery::PageRow* row = gallery::FindPage(rows, walk.lab, screen.page);
        const std::string title = row ? row->title : "—";
        html << "<figure id=\"" << walk.name << "-" << shown.screen + 1 << "\"><a href=\"" << src
             << "\"><img src=\"" << src << "\" loading=\"lazy\" alt=\"" << Html(title)
             << "\"></a>\n<figcaption><b>" << Html(title) << "</b>"
             << (shown.continued ? " (продолжение)" : "");
        if (!screen.page.empty()) html << " <code>" << Html(screen.page) << "</code>";
        html << "<br>Клавиши: ";
        if (shown.keys.empty()) {
          html << "нет, экран при запуске";
        } else {
          html << "<kbd>" << Html(shown.keys) << "</kbd>";
        }
        if (shown.keys_from_start != shown.keys) {
          html << "<details><summary>с начала</summary><kbd>" << Html(shown.keys_from_start)
               << "</kbd></details>";
        }
        html << "</figcaption></figure>\n";
      }
    }
  }
  html << "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: lab_gallery WALKS_DIR RUNS_DIR OUT_DIR [WALK...]\n");
    return 2;
  }
  const fs::path walks_dir = argv[1], runs_dir = argv[2], out_dir = argv[3];
  std::vector<gallery::PageRow> rows;
  std::vector<std::pair<std::string, std::string>> titles;
  try {
    rows = gallery::ReadPageTable(walks_dir / "pages.tsv");
    titles = gallery::ReadWalkTitles(walks_dir / "walks.tsv");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lab_gallery: %s\n", e.what());
    return 2;
  }

  // The walks: those named, or every key script; in the order of walks.tsv, then by name.
  std::vector<std::string> names(argv + 4, argv + argc);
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
    walk.title = rank(name) < titles.size() ? titles[rank(name)].second : name;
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

  std::map<std::string, std::set<std::uint64_t>> seen;  // per lab
  for (const auto& lab : labs) {
    for (auto& walk : walks)
      if (walk.lab == lab) ChooseScreens(walk, seen[lab]);
  }

  std::vector<std::pair<const Walk*, const Shown*>> jobs;
  std::error_code ec;
  for (const auto& walk : walks) {
    fs::create_directories(out_dir / walk.name, ec);
    for (const auto& shown : walk.shown) jobs.emplace_back(&walk, &shown);
  }
  std::atomic<int> failed{0};
  ForEachInParallel(jobs.size(), [&](std::size_t i) {
    if (!WriteScreen(*jobs[i].first, *jobs[i].second, runs_dir, out_dir)) ++failed;
  });
  WriteIndex(out_dir / "index.html", labs, walks, rows);

  int status = failed ? 1 : 0;
  for (const auto& walk : walks) {
    if (walk.error.empty()) continue;
    std::fprintf(stderr, "lab_gallery: %s: %s\n", walk.name.c_str(), walk.error.c_str());
    status = 1;
  }
  if (failed) std::fprintf(stderr, "lab_gallery: %d screens could not be written\n", failed.load());
  std::printf("%zu screens of %zu walks in %s\n", jobs.size(), walks.size(),
              (out_dir / "index.html").c_str());
  return status;
}
