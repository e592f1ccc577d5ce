/*
 * Works out each student's answer key from the lab's own exercise table and writes it as plain
 * text or as an HTML page. KeyOf turns one name and the course word into a StudentKey, a tree of
 * exercises and tasks whose texts are finished UTF-8 lines; TextSheet and HtmlSheet call it per
 * name and only lay the tree out. Lab texts stay CP866 until LabTranslation or LabText has looked
 * them up, while the sheet's own words pass through Say.
 */
#include "key_sheet.h"

#include <labscreen/catalogue.h>
#include <labscreen/cp866.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "answer_field.h"
#include "exercise.h"
#include "html_text.h"
#include "task_random.h"
#include "tool_words.h"

namespace practicekey {

namespace {

const tools::Words Say("practicekey");

using labscreen::Cp866ToUtf8;
using practicelab::Exercise;
using practicelab::Exercises;
using practicelab::Task;

// The lab's translation of a text of its task pages (CP866) in the chosen language, UTF-8: the
// catalogue's for the exercise's task page, if it has one.
std::optional<std::string> LabTranslation(const Exercise& e, const std::string& cp866) {
  const labscreen::Catalogue catalogue =
      labscreen::CatalogueForLanguage(labscreen::ChosenLanguage());
  // No catalogue and no entry both end as nullopt, not as Russian text, so each caller picks its
  // own fallback: LabText the source text, KeyOf a title built from parts.
  if (!catalogue) return std::nullopt;
  const auto translated = catalogue(e.task_page, cp866);
  if (!translated) return std::nullopt;
  return Cp866ToUtf8(*translated);
}

// The text in the chosen language where the lab has it, else the Russian text.
std::string LabText(const Exercise& e, const std::string& cp866) {
  return LabTranslation(e, cp866).value_or(Cp866ToUtf8(cp866));
}

struct TaskKey {
  int number;
  std::vector<std::string> given;    // UTF-8
  std::vector<std::string> answers;  // UTF-8: a question's first line, then its answer
};

struct ExerciseKey {
  std::string title;  // UTF-8
  std::vector<TaskKey> tasks;
};

struct StudentKey {
  std::string name;  // UTF-8, as the lab takes it
  bool unusable_characters = false;
  std::vector<ExerciseKey> exercises;
};

// Joins the fields' raw right values with one blank, so 3 and 7 give "3 7"; the words a reader
// would see come from NamedAnswer instead.
std::string Answer(const practicelab::Question& q) {
  std::string answer;
  for (const auto& f : q.fields) answer += (answer.empty() ? "" : " ") + f.right;
  return answer;
}

// The answer in words where the fields pick from named lists: "REG MS-AIS/ничего; ...", a
// group of fields per point (a station's pair); empty for other questions.
std::string NamedAnswer(const Exercise& e, const practicelab::Question& q) {
  // With point_per_field set and two fields per point, fields 0 to 3 come out as "a/b; c/d";
  // otherwise the group is 1 and "; " parts all fields. The max keeps i % group from dividing by
  // zero.
  const std::size_t group =
      q.point_per_field ? static_cast<std::size_t>(std::max(1, q.fields_per_point)) : 1;
  std::string out;
  bool named = false;
  for (std::size_t i = 0; i < q.fields.size(); ++i) {
    const auto& f = q.fields[i];
    named = named || !f.choices.empty();
    if (i % group == 0) {
      if (!out.empty()) out += "; ";
      if (!f.label.empty()) out += LabText(e, f.label) + " ";
    } else {
      out += "/";
    }
    out += LabText(e, practicelab::ShownText(f, f.right));
  }
  return named ? out : std::string();
}

StudentKey KeyOf(const std::string& utf8_name, const std::string& word) {
  StudentKey key;
  const std::string cp866 = practicelab::StudentName(labscreen::Utf8ToCp866(utf8_name));
  key.name = Cp866ToUtf8(cp866);
  // Compared before StudentName has touched the name, so only characters lost in the CP866 round
  // trip raise the warning.
  key.unusable_characters = Cp866ToUtf8(labscreen::Utf8ToCp866(utf8_name)) != utf8_name;
  for (const Exercise& e : Exercises()) {
    ExerciseKey ek;
    // The heading of the exercise's task pages, as the lab draws it.
    const std::string heading =
        labscreen::Utf8ToCp866("Упражнение " + std::to_string(e.number) + ". ") +
        std::string(e.name);
    // The full heading, number and name together, is looked up as one entry first; failing that,
    // the form and the name are translated apart.
    ek.title = LabTranslation(e, heading)
                   .value_or(Say("Упражнение %s. %s",
                                 {std::to_string(e.number), LabText(e, std::string(e.name))}));
    for (int t = 1; t <= e.tasks; ++t) {
      // A new generator per task, seeded with the name in the lab's form, the exercise, the task
      // number and the word, so draws for one task do not shift those of the next.
      practicelab::TaskRandom random(cp866, e.number, t, word);
      const Task task = e.make_task(random, t);
      TaskKey tk{t, {}, {}};
      for (const auto& g : task.given) tk.given.push_back(LabText(e, g));
      int n = 0;
      for (const auto& q : task.questions) {
        // Skipped before the count, so the numbers run without gaps: questions with 2, 0 and 1
        // fields give answers 1 and 2.
        if (q.fields.empty()) continue;
        ++n;
        const std::string asks = LabText(e, !q.key_label.empty() ? q.key_label
                                            : q.text.empty()     ? std::string()
                                                                 : q.text[0]);
        tk.answers.push_back(Say("%s. %s — ответ: %s", {std::to_string(n), asks, Answer(q)}));
        // Goes on a line of its own without the answer mark, so the text after the mark stays
        // exactly what is typed into the lab.
        if (const std::string named = NamedAnswer(e, q); !named.empty())
          tk.answers.push_back("   " + named);
      }
      ek.tasks.push_back(tk);
    }
    key.exercises.push_back(ek);
  }
  return key;
}

using tools::Html;

std::string Unusable() {
  return Say("в имени есть знаки, которых нет в лабораторной работе (они заменены на «?»)");
}

}  // namespace

std::string TextSheet(const std::vector<std::string>& names, const std::string& word) {
  std::ostringstream out;
  out << Say("Практикум по SDH: задачи студентов и правильные ответы\n");
  if (!word.empty()) out << Say("Слово курса (PRACTICELAB_SEED): %s\n", {word});
  for (const std::string& name : names) {
    const StudentKey key = KeyOf(name, word);
    out << "\n==== " << key.name << " ====\n";
    if (key.unusable_characters) out << Say("Внимание: %s\n", {Unusable()});
    for (const ExerciseKey& e : key.exercises) {
      out << "\n" << e.title << "\n";
      for (const TaskKey& t : e.tasks) {
        out << Say("  Задача %s\n", {std::to_string(t.number)});
        for (const std::string& g : t.given) out << "    " << g << "\n";
        for (const std::string& a : t.answers) out << "    " << a << "\n";
      }
    }
  }
  return out.str();
}

std::string HtmlSheet(const std::vector<std::string>& names, const std::string& word) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"" << Say.Language()
      << "\"><head><meta charset=\"utf-8\">\n<title>" << Html(Say("Практикум по SDH: ответы"))
      << "</title>\n<style>\n"
         "body { font-family: sans-serif; font-size: 10pt; margin: 1.5cm; }\n"
         "section { page-break-after: always; }\n"
         "h1 { font-size: 14pt; } h2 { font-size: 11pt; margin: 0.8em 0 0.2em; }\n"
         "table { border-collapse: collapse; width: 100%; }\n"
         "td { border: 1px solid #888; padding: 2px 4px; vertical-align: top; }\n"
         "td.given { font-family: monospace; } .warn { color: #a00; }\n"
         "</style></head><body>\n";
  for (const std::string& name : names) {
    const StudentKey key = KeyOf(name, word);
    // Names come from the command line or a list, so markup in them must be escaped to show as
    // text.
    out << "<section>\n<h1>" << Html(key.name) << "</h1>\n";
    if (!word.empty()) out << "<p>" << Html(Say("Слово курса: %s", {word})) << "</p>\n";
    if (key.unusable_characters)
      out << "<p class=\"warn\">" << Html(Say("Внимание: %s", {Unusable()})) << "</p>\n";
    for (const ExerciseKey& e : key.exercises) {
      out << "<h2>" << Html(e.title) << "</h2>\n<table>\n";
      for (const TaskKey& t : e.tasks) {
        out << "<tr><td>" << t.number << "</td><td class=\"given\">";
        for (const std::string& g : t.given) out << Html(g) << "<br>";
        out << "</td><td>";
        for (const std::string& a : t.answers) out << Html(a) << "<br>";
        out << "</td></tr>\n";
      }
      out << "</table>\n";
    }
    out << "</section>\n";
  }
  out << "</body></html>\n";
  return out.str();
}

std::vector<std::string> NamesOfList(const std::string& bytes) {
  std::vector<std::string> names;
  std::string text = bytes;
  // Without this the mark's three bytes would join the first name, and the tasks would be drawn
  // for another name.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tests for blanks only; a kept line goes in with its leading and trailing blanks.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    names.push_back(line);
  }
  return names;
}

}  // namespace practicekey
