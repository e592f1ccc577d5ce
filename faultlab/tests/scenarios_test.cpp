// The seven signal scenarios: their steps on the page, drawn in-process, and the menu items and
// the automatic mode that run them in the built program.
#include "scenarios.h"

#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lab_run.h"

namespace {

using namespace labscreen;
namespace lt = labscreen::testing;

constexpr int kNone = -1;

// What one step shows, as the step tables give it.
struct StepFacts {
  int sentence_x, sentence_y, lines;  // lines 0: the step adds no sentence
  int caption_x, caption_y;
  const char* caption;              // its first line
  int path_x, path_y, path_colour;  // a point on one line of the path
  int source_x, source_y;           // centre of its filled point (where it arrives), or kNone
};

struct ScenarioFacts {
  const char* heading;
  void (*show)();
  char menu_key;
  int waits;
  int extra_wait_after_step;  // a plain key wait after this step's caption, 0: none
  int closing_colour;
  int last_band_left, last_band_top, last_band_bottom;
  std::vector<StepFacts> steps;
};

// Per step: sentence start and lines; caption point and first line; a path point and its colour;
// the filled point.
const std::vector<StepFacts> kRegSteps = {
    {10, 40, 2, 250, 330, "LOS", 283, 350, 13, 280, 350},
    {210, 55, 2, 315, 345, "MS-AIS", 345, 362, 13, 370, 362},
    {134, 70, 1, 340, 370, "FERF (RDI)", 250, 385, 13, 220, 385},
    {570, 70, 2, 415, 360, "AIS", 430, 370, 13, 460, 370},
    {402, 85, 2, 430, 385, "FERF (RDI)", 170, 395, 13, 130, 395},
    {575, 100, 2, 495, 370, "AIS", 520, 380, 13, 550, 380},
    {325, 115, 2, 585, 380, "AIS", 600, 390, 13, kNone, kNone},
    {260, 130, 1, 520, 395, "FERF (RDI)", 85, 405, 13, 40, 405},
};
const std::vector<StepFacts> kLtSteps = {
    {10, 40, 2, 340, 330, "LOS", 373, 360, 13, 370, 360},
    {370, 55, 2, 320, 375, "FERF (RDI)", 250, 385, 13, 220, 385},
    {kNone, kNone, 0, 320, 445, "MS-AIS", 340, 455, 13, 370, 455},
    {280, 70, 3, 415, 360, "AIS", 430, 370, 13, 370, 325},
    {170, 100, 2, 430, 385, "FERF (RDI)", 170, 395, 13, 130, 395},
    {465, 115, 2, 495, 370, "AIS", 520, 380, 13, 550, 380},
    {305, 130, 2, 520, 395, "FERF (RDI)", 85, 405, 13, 40, 405},
    {290, 145, 1, 585, 380, "AIS", 600, 390, 13, kNone, kNone},
};
const std::vector<StepFacts> kHovcSteps = {
    {10, 40, 2, 430, 360, "LOP", 463, 370, 13, 460, 370},
    {418, 55, 2, 402, 385, "FERF (RDI)", 170, 395, 13, 130, 395},
    {380, 70, 2, 495, 370, "AIS", 520, 380, 13, 550, 380},
    {430, 85, 2, 520, 395, "FERF (RDI)", 85, 405, 13, 40, 405},
    {420, 100, 2, 585, 380, "AIS", 600, 390, 13, kNone, kNone},
};
const std::vector<StepFacts> kLovcSteps = {
    {10, 40, 2, 520, 360, "LOP", 553, 380, 13, 550, 380},
    {270, 55, 2, 520, 395, "FERF (RDI)", 85, 405, 13, 40, 405},
    {190, 70, 1, 585, 380, "AIS", 600, 390, 13, kNone, kNone},
};
const std::vector<StepFacts> kBipNSteps = {
    {10, 40, 1, 225, 360, "BIP-8", 250, 370, 13, 280, 370},
    {10, 55, 1, 315, 360, "BIP-8", 345, 370, 13, 370, 370},
    {10, 70, 2, 495, 380, "BIP-2", 85, 390, 13, 550, 390},
    {180, 85, 1, 420, 400, "FEBE (REI)", 85, 410, 13, 40, 410},
};
const std::vector<StepFacts> kBip8Steps = {
    {10, 40, 2, 315, 380, "BIP-8", 170, 390, 13, 460, 390},
    {200, 55, 2, 320, 400, "FEBE (REI)", 170, 410, 13, 130, 410},
    {550, 70, 3, 430, 423, "EXC", 457, 390, 3, 460, 390},
    {182, 100, 1, 495, 380, "AIS", 520, 400, 3, 550, 400},
    {554, 100, 2, 520, 425, "FERF (RDI)", 85, 455, 3, 40, 455},
    {542, 115, 2, 585, 380, "AIS", 600, 410, 3, kNone, kNone},
};
const std::vector<StepFacts> kBip24Steps = {
    {10, 45, 1, 320, 360, "BIP-24", 250, 370, 13, 370, 370},
    {10, 60, 2, 320, 380, "FEBE (REI)", 250, 391, 13, 220, 391},
    {410, 75, 2, 340, 403, "EXC", 367, 370, 3, 370, 370},
    {10, 105, 1, 415, 370, "AIS", 430, 380, 3, 460, 380},
    {414, 105, 2, 420, 415, "FERF (RDI)", 170, 425, 3, 130, 425},
    {545, 120, 2, 495, 380, "AIS", 520, 390, 3, 550, 390},
    {400, 135, 2, 520, 425, "FERF (RDI)", 85, 445, 3, 40, 445},
    {390, 150, 1, 585, 380, "AIS", 600, 400, 3, kNone, kNone},
};

// Heading, procedure, menu key, key waits, step followed by a plain wait, closing colour and the
// last step's band (left, top, bottom).
const std::vector<ScenarioFacts> kScenarios = {
    {"REG", faultlab::ShowRegScenario, '2', 9, 0, LightGreen, 10, 150, 310, kRegSteps},
    {"LT", faultlab::ShowLtScenario, '3', 9, 0, LightGreen, 10, 160, 310, kLtSteps},
    {"HOVC", faultlab::ShowHovcScenario, '4', 6, 0, LightGreen, 10, 150, 310, kHovcSteps},
    {"LOVC", faultlab::ShowLovcScenario, '5', 4, 0, LightGreen, 40, 160, 310, kLovcSteps},
    {"BIP-N", faultlab::ShowBipNScenario, '6', 5, 0, LightGreen, 10, 135, 310, kBipNSteps},
    {"BIP-8", faultlab::ShowBip8Scenario, '7', 7, 0, LightCyan, 10, 165, 310, kBip8Steps},
    {"BIP-24", faultlab::ShowBip24Scenario, '8', 10, 1, LightGreen, 10, 165, 310, kBip24Steps},
};

using Screen = std::vector<std::uint8_t>;

Screen CopyScreen() {
  Screen s(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) s[y * 640 + x] = static_cast<std::uint8_t>(GetPixel(x, y));
  return s;
}

int At(const Screen& s, int x, int y) { return s[y * 640 + x]; }

int Count(const Screen& s, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += At(s, x, y) == colour;
  return n;
}

// Character cells of a UTF-8 text: one per code point.
int Cells(const std::string& text) {
  int n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

struct Wait {
  std::size_t texts;  // texts drawn before it
  Screen screen;
};

struct ScenarioRun {
  std::vector<Wait> waits;
  std::vector<lt::TextCall> texts;
  long long ms;
};

// Runs a scenario on a fresh screen, answering each key wait with a letter and keeping what
// the page showed at that moment.
ScenarioRun RunScenario(void (*show)()) {
  lt::StartHeadless();
  ScenarioRun run;
  lt::SetKeyProvider([&run] {
    run.waits.push_back({lt::CapturedTexts().size(), CopyScreen()});
    return std::string("x");
  });
  show();
  lt::SetKeyProvider(nullptr);
  run.texts = lt::CapturedTexts();
  run.ms = lt::VirtualMs();
  return run;
}

// Index of the wait that ends the caption of step s (0-based).
std::size_t CaptionWait(const ScenarioFacts& f, std::size_t s) {
  return s + (f.extra_wait_after_step != 0 && s >= static_cast<std::size_t>(f.extra_wait_after_step)
                  ? 1
                  : 0);
}

// The sentence of step s: its White parts that come back in their settled colour after the
// caption. Panel texts in White are never drawn again.
std::vector<lt::TextCall> SentenceOf(const ScenarioFacts& f, const ScenarioRun& run,
                                     std::size_t s) {
  const std::size_t wait = CaptionWait(f, s);
  const std::size_t begin = wait == 0 ? 0 : run.waits[wait - 1].texts;
  const std::size_t end = run.waits[wait].texts;
  const std::size_t after_end =
      wait + 1 < run.waits.size() ? run.waits[wait + 1].texts : run.texts.size();
  std::vector<lt::TextCall> parts;
  for (std::size_t i = begin; i < end; ++i) {
    const auto& t = run.texts[i];
    if (t.colour != White) continue;
    for (std::size_t j = end; j < after_end; ++j) {
      const auto& u = run.texts[j];
      if (u.x == t.x && u.y == t.y && u.text == t.text && u.colour != White) {
        parts.push_back(u);  // with its settled colour
        break;
      }
    }
  }
  return parts;
}

int EndOf(const lt::TextCall& t) { return t.x + 8 * Cells(t.text); }

std::string FirstWord(const std::string& text) {
  const auto start = text.find_first_not_of(' ');
  return text.substr(start, text.find(' ', start) - start);
}

TEST(Scenarios, EachTakesItsKeyWaitsAndEndsOnItsClosingPrompt) {
  for (const auto& f : kScenarios) {
    SCOPED_TRACE(f.heading);
    const auto run = RunScenario(f.show);
    ASSERT_EQ(run.waits.size(), static_cast<std::size_t>(f.waits));
    ASSERT_EQ(f.steps.size() + 1 + (f.extra_wait_after_step ? 1 : 0), run.waits.size());
    EXPECT_EQ(run.ms, 0) << "nothing animates";
    ASSERT_FALSE(run.texts.empty());
    const auto& heading = run.texts.front();
    EXPECT_EQ(std::tie(heading.x, heading.y, heading.colour, heading.mag),
              std::make_tuple(10, 10, int{LightGreen}, 2));
    EXPECT_EQ(heading.text, f.heading);
    const auto& closing = run.texts.back();
    EXPECT_EQ(std::tie(closing.x, closing.y, closing.colour, closing.text),
              std::make_tuple(500, 20, f.closing_colour, std::string("Press any key")));
    // The last step's band is cleared: nothing stays between the narration and the chain.
    const Screen& last = run.waits.back().screen;
    EXPECT_EQ(Count(last, Black, f.last_band_left, f.last_band_top, 639, f.last_band_bottom),
              (640 - f.last_band_left) * (f.last_band_bottom - f.last_band_top + 1));
  }
}

TEST(Scenarios, EveryStepShowsItsPathAndCaptionAndTheChainKeepsThem) {
  for (const auto& f : kScenarios) {
    SCOPED_TRACE(f.heading);
    const auto run = RunScenario(f.show);
    ASSERT_EQ(run.waits.size(), static_cast<std::size_t>(f.waits));
    for (std::size_t s = 0; s < f.steps.size(); ++s) {
      SCOPED_TRACE("step " + std::to_string(s + 1));
      const auto& step = f.steps[s];
      const std::size_t wait = CaptionWait(f, s);
      const Screen& screen = run.waits[wait].screen;
      EXPECT_EQ(At(screen, step.path_x, step.path_y), step.path_colour);
      if (step.source_x != kNone) {
        EXPECT_EQ(At(screen, step.source_x, step.source_y), Yellow);
      }
      // Blinking while the key is awaited, then Yellow for good.
      const std::size_t next =
          wait + 1 < run.waits.size() ? run.waits[wait + 1].texts : run.texts.size();
      int yellow = 0;
      for (std::size_t i = run.waits[wait].texts; i < next; ++i) {
        const auto& t = run.texts[i];
        yellow += t.x == step.caption_x && t.y == step.caption_y && t.colour == Yellow &&
                  t.text == step.caption;
      }
      EXPECT_EQ(yellow, 1);
      EXPECT_GT(Count(screen, Green, step.caption_x, step.caption_y,
                      step.caption_x + 8 * Cells(step.caption) - 1, step.caption_y + 7),
                0)
          << "the caption's first pass";
    }
    // Over the chain nothing that was drawn is ever erased within the scenario.
    for (std::size_t w = 1; w < run.waits.size(); ++w) {
      const Screen& before = run.waits[w - 1].screen;
      const Screen& now = run.waits[w].screen;
      int erased = 0;
      for (int y = 318; y < 480; ++y)
        for (int x = 0; x < 640; ++x) erased += At(before, x, y) != Black && At(now, x, y) == Black;
      EXPECT_EQ(erased, 0) << "at wait " << w + 1;
    }
    // At the end every caption is still there in Yellow.
    const Screen& last = run.waits.back().screen;
    for (const auto& step : f.steps)
      EXPECT_GT(Count(last, Yellow, step.caption_x, step.caption_y,
                      step.caption_x + 8 * Cells(step.caption) - 1, step.caption_y + 7),
                0)
          << step.caption << " at " << step.caption_x << "," << step.caption_y;
  }
}

TEST(Scenarios, SentencesRunOnAsOneParagraphAndOnlyTheNewOneIsWhite) {
  for (const auto& f : kScenarios) {
    SCOPED_TRACE(f.heading);
    const auto run = RunScenario(f.show);
    ASSERT_EQ(run.waits.size(), static_cast<std::size_t>(f.waits));
    std::vector<std::vector<lt::TextCall>> sentences;
    lt::TextCall previous_end{};  // last part of the sentence before
    bool has_previous = false;
    for (std::size_t s = 0; s < f.steps.size(); ++s) {
      SCOPED_TRACE("step " + std::to_string(s + 1));
      const auto& step = f.steps[s];
      sentences.push_back(SentenceOf(f, run, s));
      const auto& parts = sentences.back();
      if (step.lines == 0) {
        EXPECT_TRUE(parts.empty());
        continue;
      }
      ASSERT_FALSE(parts.empty());
      EXPECT_EQ(parts.front().x, step.sentence_x);
      EXPECT_EQ(parts.front().y, step.sentence_y);
      EXPECT_EQ(parts.back().y, step.sentence_y + 15 * (step.lines - 1));
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_LE(EndOf(parts[i]), 640) << parts[i].text;
        if (i == 0) continue;
        if (parts[i].y == parts[i - 1].y) {
          EXPECT_EQ(parts[i].x, EndOf(parts[i - 1])) << parts[i].text;  // parts abut
        } else {
          EXPECT_EQ(parts[i].y, parts[i - 1].y + 15);
          EXPECT_EQ(parts[i].x, 10);
          const auto& line_end = parts[i - 1];
          if (line_end.text.back() != '-') {
            EXPECT_GT(EndOf(line_end) + 8 * (1 + Cells(FirstWord(parts[i].text))), 640)
                << "a word of the next line would fit: " << parts[i].text;
          }
        }
      }
      // Each sentence starts a cell or two after the end of the one before, or on the next
      // line when its first word would not fit there.
      if (has_previous) {
        const int gap = parts.front().x - EndOf(previous_end);
        if (parts.front().y == previous_end.y) {
          EXPECT_GE(gap, 8);
          EXPECT_LE(gap, 16);
        } else {
          EXPECT_EQ(parts.front().y, previous_end.y + 15);
          EXPECT_EQ(parts.front().x, 10);
          EXPECT_GT(EndOf(previous_end) + 8 * (1 + Cells(FirstWord(parts.front().text))), 640);
        }
      }
      previous_end = parts.back();
      has_previous = true;
    }
    // At each caption wait the new sentence is the only White one, the earlier ones stand in
    // their settled colours, and none has been cleared away.
    for (std::size_t s = 0; s < f.steps.size(); ++s) {
      const Screen& screen = run.waits[CaptionWait(f, s)].screen;
      for (std::size_t e = 0; e <= s; ++e)
        for (const auto& part : sentences[e]) {
          const int x2 = EndOf(part) - 1, y2 = part.y + 7;
          const int colour = e == s ? White : part.colour;
          EXPECT_GT(Count(screen, colour, part.x, part.y, x2, y2), 0)
              << "step " << s + 1 << ": " << part.text;
          if (e < s) {
            EXPECT_EQ(Count(screen, White, part.x, part.y, x2, y2), 0)
                << "step " << s + 1 << ": " << part.text;
          }
        }
    }
    const Screen& last = run.waits.back().screen;
    for (const auto& sentence : sentences)
      for (const auto& part : sentence) {
        const int x2 = EndOf(part) - 1, y2 = part.y + 7;
        EXPECT_GT(Count(last, part.colour, part.x, part.y, x2, y2), 0)
            << "at the end: " << part.text;
        EXPECT_EQ(Count(last, White, part.x, part.y, x2, y2), 0) << "at the end: " << part.text;
      }
  }
}

TEST(Scenarios, ThresholdWordsKeepTheColourOfThePathsTheyCause) {
  // BIP-8: the words of step 2 that say FEBE carries the number of errors found in
  // LightMagenta (FEBE has no BER threshold), the 1E-4 words of step 3 in Cyan.
  // BIP-24: likewise, with 1E-3. Every other part turns LightCyan.
  for (const auto& f : kScenarios) {
    SCOPED_TRACE(f.heading);
    const auto run = RunScenario(f.show);
    const bool parity = std::string(f.heading) == "BIP-8" || std::string(f.heading) == "BIP-24";
    for (std::size_t s = 0; s < f.steps.size(); ++s) {
      std::set<int> colours;
      std::string emphasised;
      for (const auto& part : SentenceOf(f, run, s)) {
        colours.insert(part.colour);
        if (part.colour != LightCyan) emphasised += part.text + "|";
      }
      if (parity && s == 1) {
        EXPECT_EQ(colours, (std::set<int>{LightCyan, LightMagenta})) << "step 2";
        EXPECT_NE(emphasised.find("число"), std::string::npos) << emphasised;
        EXPECT_NE(emphasised.find("ошибок"), std::string::npos) << emphasised;
        EXPECT_EQ(emphasised.find("BER"), std::string::npos) << emphasised;
        EXPECT_EQ(emphasised.find("E-"), std::string::npos) << emphasised;
      } else if (parity && s == 2) {
        EXPECT_EQ(colours, (std::set<int>{LightCyan, Cyan})) << "step 3";
        EXPECT_NE(emphasised.find("BER"), std::string::npos) << emphasised;
        EXPECT_NE(emphasised.find(f.heading == std::string("BIP-8") ? "1E-4" : "1E-3"),
                  std::string::npos)
            << emphasised;
      } else if (f.steps[s].lines > 0) {
        EXPECT_EQ(colours, std::set<int>{LightCyan}) << "step " << s + 1;
      }
    }
  }
}

// The texts drawn from the start of step s up to its caption wait.
std::vector<lt::TextCall> TextsOfStep(const ScenarioFacts& f, const ScenarioRun& run,
                                      std::size_t s) {
  const std::size_t wait = CaptionWait(f, s);
  const std::size_t begin = wait == 0 ? 0 : run.waits[wait - 1].texts;
  return {run.texts.begin() + static_cast<std::ptrdiff_t>(begin),
          run.texts.begin() + static_cast<std::ptrdiff_t>(run.waits[wait].texts)};
}

TEST(Scenarios, NarrationAgreesWithTheCaptionAndThePanelBesideIt) {
  // LT step 1: the sentence names the input states of its caption; LOP comes only in step 4.
  {
    const auto& f = kScenarios[1];
    const auto run = RunScenario(f.show);
    std::string sentence;
    for (const auto& part : SentenceOf(f, run, 0)) sentence += part.text + " ";
    for (const char* state : {"LOS", "LOF", "AIS"})
      EXPECT_NE(sentence.find(state), std::string::npos) << state << " in: " << sentence;
    EXPECT_EQ(sentence.find("LOP"), std::string::npos) << sentence;
  }
  // HOVC step 1: only REG and LT see the line signal; a HOVC input has LOP or AIS.
  {
    const auto& f = kScenarios[2];
    const auto run = RunScenario(f.show);
    std::string sentence, caption;
    for (const auto& part : SentenceOf(f, run, 0)) sentence += part.text + " ";
    for (const auto& t : TextsOfStep(f, run, 0))
      if (t.x == 430 && (t.y == 360 || t.y == 370)) caption += t.text + " ";
    for (const std::string& text : {sentence, caption}) {
      EXPECT_NE(text.find("LOP"), std::string::npos) << text;
      EXPECT_NE(text.find("AIS"), std::string::npos) << text;
      EXPECT_EQ(text.find("LOS"), std::string::npos) << text;
      EXPECT_EQ(text.find("LOF"), std::string::npos) << text;
    }
  }
  // Errors over a BER threshold are the EXC defect: they go back as FEBE only, never as
  // FERF (RDI), which answers a failure of the received signal. The step that names the
  // threshold says so, shows no FERF path, and its panel lists no BER among FERF's causes.
  for (const auto& f : kScenarios) {
    SCOPED_TRACE(f.heading);
    const auto run = RunScenario(f.show);
    for (std::size_t s = 0; s < f.steps.size(); ++s) {
      std::string sentence;
      for (const auto& part : SentenceOf(f, run, s)) sentence += part.text + " ";
      if (sentence.find("BER") == std::string::npos) continue;
      if (std::string(f.steps[s].caption) == "FEBE (REI)") continue;
      EXPECT_EQ(std::string(f.steps[s].caption), "EXC") << sentence;
      EXPECT_NE(sentence.find("EXC"), std::string::npos) << sentence;
      EXPECT_NE(sentence.find("не формируется"), std::string::npos) << sentence;
      for (const auto& t : TextsOfStep(f, run, s)) {
        if (t.colour == LightRed) {
          EXPECT_EQ(t.text.find("BER"), std::string::npos) << t.text;
        }
      }
    }
  }
}

TEST(Scenarios, LtNamesLopAndClearsTheMsAisNoteWithItsBand) {
  const auto& f = kScenarios[1];
  const auto run = RunScenario(f.show);
  ASSERT_EQ(run.waits.size(), 9u);
  // Step 3: the LightRed note stands where a sentence would, in three lines 15 apart.
  std::vector<int> note_rows;
  for (std::size_t i = run.waits[1].texts; i < run.waits[2].texts; ++i)
    if (run.texts[i].colour == LightRed && run.texts[i].x == 10)
      note_rows.push_back(run.texts[i].y);
  EXPECT_EQ(note_rows, (std::vector<int>{105, 120, 135}));
  EXPECT_EQ(Count(run.waits[3].screen, LightRed, 0, 100, 639, 143), 0);
  // Step 4: LOP in Yellow above the input states of step 1, with its own source point.
  int lop = 0;
  for (std::size_t i = run.waits[2].texts; i < run.waits[3].texts; ++i)
    lop += run.texts[i].x == 340 && run.texts[i].y == 320 && run.texts[i].colour == Yellow &&
           run.texts[i].text == "LOP";
  EXPECT_EQ(lop, 1);
  EXPECT_GT(Count(run.waits.back().screen, Yellow, 340, 320, 363, 327), 0);
}

TEST(Scenarios, Bip24ExplainsTheB2CheckAtAWaitOfItsOwn) {
  const auto& f = kScenarios[6];
  const auto run = RunScenario(f.show);
  ASSERT_EQ(run.waits.size(), 10u);
  // Wait 2: the eight LightRed lines below the settled first sentence, the prompt in LightGreen.
  std::vector<int> rows;
  int prompts = 0;
  for (std::size_t i = run.waits[0].texts; i < run.waits[1].texts; ++i) {
    const auto& t = run.texts[i];
    if (t.colour == LightRed && t.x == 10) rows.push_back(t.y);
    prompts += t.x == 500 && t.y == 20 && t.colour == LightGreen && t.text == "Press any key";
  }
  EXPECT_EQ(rows, (std::vector<int>{140, 155, 170, 185, 200, 215, 230, 245}));
  EXPECT_EQ(prompts, 1);
  const Screen& explained = run.waits[1].screen;
  EXPECT_EQ(Count(explained, White, 40, 60, 639, 310), 0) << "the B2 panel is cleared";
  EXPECT_GT(Count(explained, LightRed, 10, 245, 200, 252), 0);
  // Errors go back as FEBE; over the threshold they are the EXC defect, not "BER", and send
  // no FERF.
  std::string note;
  for (std::size_t i = run.waits[0].texts; i < run.waits[1].texts; ++i)
    if (run.texts[i].colour == LightRed && run.texts[i].x == 10) note += run.texts[i].text + " ";
  EXPECT_NE(note.find("FEBE"), std::string::npos) << note;
  EXPECT_NE(note.find("Дефект EXC"), std::string::npos) << note;
  EXPECT_EQ(note.find("FERF"), std::string::npos) << note;
  EXPECT_EQ(note.find("Дефект BER"), std::string::npos) << note;
  // Step 4: nothing upstream sent an AIS, so LT(2) does not relay one: it may send AU-AIS on.
  std::string step4;
  for (const auto& part : SentenceOf(f, run, 3)) step4 += part.text;
  EXPECT_NE(step4.find("AU-AIS"), std::string::npos) << step4;
  EXPECT_EQ(step4.find("ретранслир"), std::string::npos) << step4;
  // Wait 3, the caption of step 2: the block is gone from the rows above the M1 panel.
  EXPECT_EQ(Count(run.waits[2].screen, LightRed, 0, 136, 639, 148), 0);
}

// Through the built program.

const std::string kToMenu = "{Enter}xyz1";  // title, introduction, both network pages, mode 1
const std::string kMenuExit = "10\t360\t10\t0\t0\t2\t9. ВЫХОД.";

bool IsHeading(const std::string& fields) { return fields.rfind("10\t10\t10\t0\t0\t2\t", 0) == 0; }

// Keys handed over between one scenario heading and the next heading or menu, per heading.
std::vector<std::pair<std::string, int>> KeysPerScenario(const labtest::LabRun& run) {
  std::vector<std::pair<std::string, int>> out;
  bool inside = false;
  for (const auto& line : run.trace) {
    const auto kind = line.substr(0, line.find('\t'));
    if (kind == "text") {
      const auto fields = line.substr(line.find('\t', 5) + 1);
      if (IsHeading(fields)) {
        out.emplace_back(fields.substr(fields.rfind('\t') + 1), 0);
        inside = true;
      } else if (fields == kMenuExit) {
        inside = false;
      }
    } else if (kind == "key" && inside) {
      ++out.back().second;
    }
  }
  return out;
}

TEST(FaultlabScenarios, EachMenuItemRunsItsScenarioWithItsKeyWaitsAndReturnsToTheMenu) {
  for (const auto& f : kScenarios) {
    const auto run =
        labtest::RunLab("faultlab", kToMenu + f.menu_key +
                                        std::string(static_cast<std::size_t>(f.waits), 'x') + "9");
    EXPECT_EQ(run.status, 0) << f.heading << run.output;
    const std::vector<std::pair<std::string, int>> expected = {{f.heading, f.waits}};
    EXPECT_EQ(KeysPerScenario(run), expected);
    EXPECT_EQ(run.Count("text", kMenuExit), 2) << f.heading;
  }
}

TEST(FaultlabScenarios, AutomaticModeRunsAllSevenInOrderThenTheMenu) {
  int total = 0;
  std::vector<std::pair<std::string, int>> expected;
  for (const auto& f : kScenarios) {
    total += f.waits;
    expected.emplace_back(f.heading, f.waits);
  }
  const auto run = labtest::RunLab(
      "faultlab", "{Enter}xyz2" + std::string(static_cast<std::size_t>(total), 'x') + "9");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(KeysPerScenario(run), expected);
  EXPECT_EQ(run.Count("text", kMenuExit), 1);
  ASSERT_FALSE(run.Fields("text").empty());
  EXPECT_EQ(run.Fields("text").back(),
            "10\t450\t3\t0\t0\t1\t                    Для начала работы введите НОМЕР  страницы.");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FaultlabScenarios, AScenarioRunTwiceFromTheMenuLooksTheSameAtEveryWait) {
  char dir_template[] = "/tmp/scenario_dumpsXXXXXX";
  const std::string dir = mkdtemp(dir_template);
  std::string keys = kToMenu;
  for (const auto& f : kScenarios)
    for (int twice = 0; twice < 2; ++twice)
      keys += f.menu_key + std::string(static_cast<std::size_t>(f.waits), 'x');
  const auto run = labtest::RunLab("faultlab", keys + "9", {"LABSCREEN_DUMP_DIR=" + dir});
  EXPECT_EQ(run.status, 0) << run.output;
  // A dump is written before each key is handed over: dump n shows the page that key n answers.
  auto dump = [&dir](int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/%05d.png", n);
    return ReadFile(dir + name);
  };
  int key = 5;  // the keys of kToMenu
  for (const auto& f : kScenarios) {
    const int first = key + 1, second = first + f.waits + 1;  // the menu keys
    for (int w = 1; w <= f.waits; ++w) {
      const std::string a = dump(first + w), b = dump(second + w);
      ASSERT_FALSE(a.empty()) << f.heading << " wait " << w;
      EXPECT_TRUE(a == b) << f.heading << " wait " << w;
    }
    EXPECT_FALSE(dump(first + 1) == dump(first + 2)) << f.heading << ": the steps differ";
    key = second + f.waits;
  }
  std::system(("rm -rf " + labtest::ShellQuote(dir)).c_str());
}

}  // namespace
