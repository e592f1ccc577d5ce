#pragma once
// The results journal: one CSV line per finished run of control questions or tasks,
// appended to the file named by MUXLAB_JOURNAL (nothing when it is unset or empty).
// The browser edition hands the same record to its page.
#include <string>
#include <string_view>

namespace muxlab {

// The line typed on the title page (CP866): the name recorded with each run, blanks around it
// trimmed.
void SetJournalName(std::string_view cp866_line);
bool HasJournalName();
// Whether the title page asks for the student's name and goes on only with one: when results
// are recorded (MUXLAB_JOURNAL set, or MUXLAB_ASK_NAME=1, as the browser edition sets it inside
// a learning platform); MUXLAB_ASK_NAME=0 never asks.
bool NameWanted();

// A run ended on its results page: records it, and when the journal cannot be written
// says so in one console line on that page.
void RecordRun(std::string_view cp866_label, int asked, int right, long long elapsed_ms);

// Where a console line saying the journal cannot be written stands.
struct JournalMessagePlace {
  int col, row;
};

// The same record for any lab: the file named by journal_variable (practicelab's
// PRACTICELAB_JOURNAL), the name typed on its title page, the message at place.
void RecordRunIn(const char* journal_variable, std::string_view cp866_name,
                 std::string_view cp866_label, int asked, int right, long long elapsed_ms,
                 JournalMessagePlace place);

enum class JournalError { kNone, kOpen, kNotRegularFile, kWrite, kLink };

// Appends one line (with the header first when the file is empty) in a single write on
// a file opened for appending, under an advisory lock; a write cut short (a full disk) is
// taken back, so the file holds whole records only. The last name of the path is not
// followed as a symbolic link unless MUXLAB_JOURNAL_FOLLOW_LINK=1.
JournalError AppendJournalLine(const std::string& path, const std::string& line);

// The file's first line: UTF-8 byte order mark, column names, CRLF.
extern const std::string_view kJournalHeader;

}  // namespace muxlab
