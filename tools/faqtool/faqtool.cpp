/*
 * Checks, converts and lists question files, reading them with muxlab's own line and block readers
 * so that positions and errors follow what muxlab meets. A check looks at the encoding and line
 * ends first, then at each line, the blocks of each label and the counts. If the bytes cannot be
 * read as they stand, they are converted in memory and the result is checked instead.
 * ConvertToCp866 shares those conversion steps but yields no text while an error remains. Reader
 * lines and editor lines can differ, so findings go through byte offsets to reach the editor's
 * numbers.
 */
#include "faqtool.h"

#include <labscreen/cp866.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "question_file.h"
#include "tool_words.h"

namespace faqtool {

namespace {

const tools::Words Say("faqtool");

using labscreen::Cp866ToShownUtf8;
using muxlab::BlockRead;
using muxlab::QuestionBlock;
using muxlab::QuestionFileLines;

// What fits the question page: text at x = 30 in 8-pixel cells, the caption at x = 530,
// the options after "  n. ", and the question lines and options above "Ответ:" at y = 197.
constexpr std::size_t kLineWidth = (640 - 30) / 8;  // 76
// The prefix takes five cells, which leaves 71 characters for the option itself.
constexpr std::size_t kOptionWidth = kLineWidth - 5;
constexpr std::size_t kCaptionWidth = (640 - 530) / 8;  // 13
constexpr int kRowsAboveAnswer = 6;
constexpr int kShownMost = 10;  // lines named one by one for a problem of many lines

// Windows-1251, bytes 0x80..0xFF (0 where the code page has no character).
constexpr std::array<char32_t, 128> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// A line of the file in «quotes», shortened when long.
std::string Quoted(std::string_view cp866) {
  constexpr std::size_t kMost = 60;
  // The cut is made in CP866, where a character is one byte, so it cannot split a character as a
  // cut in UTF-8 could.
  const std::string s = Cp866ToShownUtf8(cp866.substr(0, kMost));
  return Say("«%s»", {s + (cp866.size() > kMost ? "…" : "")});
}

std::string N(long long n) { return std::to_string(n); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "$End" written with blanks around it or in other case: not the end of a question.
bool NearEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  // Setting bit 0x20 makes an ASCII capital small. An exact "$End" passes too, so callers hand in
  // lines that the reader did not take as the end of a question.
  return text.size() == 4 && text[0] == '$' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 'n' &&
         (text[3] | 0x20) == 'd';
}

// One line as muxlab's reader gives it, with where it stands in the file.
struct Line {
  std::string text;  // cut to 255 bytes
  // length is the size before the cut to 255, which is how CheckEveryLine can tell that text is
  // incomplete; start leads back to the editor's line.
  std::size_t start = 0, length = 0;
};

// Numbers lines as an editor does: CR LF, a lone CR and a lone LF each end one.
class EditorLines {
 public:
  explicit EditorLines(std::string_view bytes) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // At CR LF the index moves on to the LF, so the pair adds one line start and not two.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      if (bytes[i] == '\r' || bytes[i] == '\n') starts_.push_back(i + 1);
    }
  }
  int At(std::size_t offset) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                            starts_.begin());
  }

 private:
  std::vector<std::size_t> starts_;
};

// The state of one check. bytes and name are views, so their text must outlive the Checker.
// ReadLines fills lines and has to run before the steps that look at lines or blocks, since those
// index it by reader line number minus 1.
struct Checker {
  std::string_view bytes;
  std::string_view name;
  EditorLines editor;
  std::vector<Line> lines;  // lines[k - 1] is the reader's line k
  CheckReport report;
  int broken[kLabels] = {};  // blocks with one of the reader's errors, per label
  bool english;              // the English bank's labels (FAQ-EN.RES)

  Checker(std::string_view b, std::string_view n)
      : bytes(b), name(n), editor(b), english(HasEnglishLabels(b)) {}

  int EditorLine(int reader_line) const {
    // A number outside the file gives 0, the mark of a finding about the whole file, which Check
    // sorts behind the numbered ones.
    if (reader_line < 1 || reader_line > static_cast<int>(lines.size())) return 0;
    return editor.At(lines[reader_line - 1].start);
  }
  void Error(int editor_line, std::string text) {
    report.findings.push_back({editor_line, true, std::move(text)});
  }
  void Remark(int editor_line, std::string text) {
    report.findings.push_back({editor_line, false, std::move(text)});
  }
  // The command that makes muxlab's file from this one (FAQ-EN.RES for the English bank): the
  // source stays as it is.
  std::string Convert() const {
    // A name without a slash gives an empty folder; "res/q.txt" gives "res/", so the suggested
    // output lands beside the source.
    const std::size_t slash = name.rfind('/');
    const std::string folder(name.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
    return "faqtool convert " + std::string(name) + " " + folder +
           (english ? "FAQ-EN.RES" : "FAQ.RES");
  }

  bool CheckEncodingAndLineEnds();
  void ReadLines();
  void CheckEveryLine();
  void CheckLabelLike(int reader_line);
  void CheckBlocksOf(int k);
  void CheckBlock(const QuestionBlock& b, int k);
  void ExplainError(int error, int at, const QuestionBlock& b, int k);
  void CheckCounts();
};

// True means that muxlab's reader can find lines and labels in the bytes as they stand; false
// makes Check go on with a converted copy. A file that mixes CR LF with lone LF gets its errors
// but still counts as readable.
bool Checker::CheckEncodingAndLineEnds() {
  const muxlab::FileEncoding encoding = muxlab::GuessEncoding(bytes);
  switch (encoding) {
    case muxlab::FileEncoding::kCp866:
      break;
    case muxlab::FileEncoding::kUtf8:
    case muxlab::FileEncoding::kUtf8Bom: {
      const bool bom = encoding == muxlab::FileEncoding::kUtf8Bom;
      Error(0, bom ? Say("файл сохранён в кодировке UTF-8 (с меткой BOM), а muxlab читает только "
                         "CP866 (DOS): ни одной метки он в нём не узнает. Сохраните файл в CP866 "
                         "или преобразуйте его: %s",
                         {Convert()})
                   : Say("файл сохранён в кодировке UTF-8, а muxlab читает только CP866 (DOS): "
                         "ни одной метки он в нём не узнает. Сохраните файл в CP866 или "
                         "преобразуйте его: %s",
                         {Convert()}));
      return false;
    }
    case muxlab::FileEncoding::kWindows1251:
      Error(0, Say("файл сохранён в кодировке Windows-1251 (ANSI), а muxlab читает только CP866 "
                   "(DOS): ни одной метки он в нём не узнает. Сохраните файл в CP866 или "
                   "преобразуйте его: %s",
                   {Convert()}));
      return false;
    case muxlab::FileEncoding::kUtf16Le:
    case muxlab::FileEncoding::kUtf16Be: {
      const bool le = encoding == muxlab::FileEncoding::kUtf16Le;
      Error(0, le ? Say("файл сохранён в кодировке UTF-16LE («Юникод» в Блокноте), а muxlab читает "
                        "только CP866 (DOS): ни одной метки он в нём не узнает. Сохраните файл "
                        "в CP866 или преобразуйте его: %s",
                        {Convert()})
                  : Say("файл сохранён в кодировке UTF-16BE («Юникод Big Endian» в Блокноте), а "
                        "muxlab читает только CP866 (DOS): ни одной метки он в нём не узнает. "
                        "Сохраните файл в CP866 или преобразуйте его: %s",
                        {Convert()}));
      return false;
    }
  }
  if (!muxlab::HasLoneLf(bytes)) return true;
  // With no CR anywhere each line end is a lone LF, so one finding for the whole file takes the
  // place of one per line.
  if (bytes.find('\r') == std::string_view::npos) {
    Error(0, Say("строки кончаются знаком LF (как в Linux), а muxlab делит строки только по CR: "
                 "для него весь файл — одна строка. Нужны концы строк CR LF (DOS); преобразуйте "
                 "файл: %s",
                 {Convert()}));
    return false;
  }
  int shown = 0, more = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // An LF behind a CR is the second half of a proper line end. An LF at offset 0 has nothing
    // before it and counts as lone.
    if (bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) continue;
    if (shown < kShownMost) {
      ++shown;
      // The next line starts at i + 1, so the LF's own offset still names the line that ends
      // wrongly.
      Error(editor.At(i), Say("строка кончается знаком LF без CR: muxlab склеит её со следующей. "
                              "Нужны концы строк CR LF (DOS): %s",
                              {Convert()}));
    } else {
      ++more;
    }
  }
  // With 25 such lines, ten are named one by one and this finding stands for the other 15.
  if (more > 0)
    Error(0, Say("ещё %s знаком LF без CR: %s",
                 {Say.Counted(more, "строка кончается", "строки кончаются", "строк кончаются"),
                  Convert()}));
  return true;
}

void Checker::ReadLines() {
  QuestionFileLines reader(bytes);
  while (!reader.AtEnd()) {
    std::string text = reader.ReadLine();
    // LineStart and LineLength speak of the line just read, so they are taken after ReadLine and
    // before the next call.
    lines.push_back({std::move(text), reader.LineStart(), reader.LineLength()});
  }
}

void Checker::CheckEveryLine() {
  for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
    const Line& line = lines[n - 1];
    if (line.length > muxlab::kMaxLineLength)
      Error(EditorLine(n), Say("строка длиннее 255 знаков (%s): muxlab прочтёт только первые 255",
                               {N(static_cast<long long>(line.length))}));
    for (const char c : line.text) {
      // Where char is signed, CP866 letters from 0x80 up are negative and would pass for control
      // codes without this cast.
      const auto b = static_cast<unsigned char>(c);
      // An LF inside the text comes from a lone LF, which CheckEncodingAndLineEnds has already
      // reported.
      if (b >= 32 || c == '\n') continue;
      Error(EditorLine(n),
            c == '\t' ? Say("в строке управляющий знак с кодом %s (табуляция): на экране muxlab "
                            "он виден значком; замените его пробелами",
                            {N(b)})
                      : Say("в строке управляющий знак с кодом %s: на экране muxlab он виден "
                            "значком; замените его пробелами",
                            {N(b)}));
      // One finding a line is enough, however many control characters it holds.
      break;
    }
    std::size_t first = 0;
    while (first < line.text.size() && IsBlank(line.text[first])) ++first;
    // Leading blanks are passed over so that an indented label is looked at too; CheckLabelLike
    // itself turns away exact labels and unrelated text.
    if (first < line.text.size() && line.text[first] == '#') CheckLabelLike(n);
  }
}

// Decoded into code points, look-alikes of the other alphabet made the label's own (Latin ones
// Cyrillic in a Russian label, Cyrillic ones Latin in an English one), letters made lower case.
std::u32string FoldLabel(std::string_view cp866, bool english, bool& foreign, bool& other_case) {
  static constexpr std::pair<char, char32_t> kLookAlikes[] = {
      {'A', 0x410}, {'a', 0x430}, {'B', 0x412}, {'E', 0x415}, {'e', 0x435},
      {'K', 0x41A}, {'k', 0x43A}, {'M', 0x41C}, {'H', 0x41D}, {'O', 0x41E},
      {'o', 0x43E}, {'P', 0x420}, {'p', 0x440}, {'C', 0x421}, {'c', 0x441},
      {'T', 0x422}, {'X', 0x425}, {'x', 0x445}, {'y', 0x443}};
  // The two flags are set here but not cleared, so the caller starts them at false. Each byte
  // gives one code point, which lets CheckLabelLike count back from the end of the raw text.
  std::u32string out;
  for (const char ch : cp866) {
    char32_t cp = labscreen::Cp866ToUnicode(static_cast<unsigned char>(ch));
    for (const auto& [latin_letter, cyrillic] : kLookAlikes) {
      if (!english && ch == latin_letter) {
        cp = cyrillic;
        foreign = true;
      } else if (english && cp == cyrillic) {
        cp = static_cast<unsigned char>(latin_letter);
        foreign = true;
      }
    }
    out += cp;
  }
  // The first letter of a label is a capital, the others small.
  bool first_letter = true;
  for (char32_t& cp : out) {
    const bool upper =
        english ? cp >= U'A' && cp <= U'Z' : (cp >= 0x410 && cp <= 0x42F) || cp == 0x401;
    const bool lower =
        english ? cp >= U'a' && cp <= U'z' : (cp >= 0x430 && cp <= 0x44F) || cp == 0x451;
    // Signs, blanks and digits do not use up the first letter, so the leading "#" leaves the
    // capital expected at the letter after it.
    if (!upper && !lower) continue;
    // A small letter in first place or a capital further on sets the flag: both "variant" and
    // "VARIANT" do, "Variant" does not.
    if (upper != first_letter) other_case = true;
    first_letter = false;
    // The other capitals lie 0x20 below their small letters in both alphabets, but Ё at 0x401
    // folds to 0x451, so it needs its own case.
    if (upper) cp = cp == 0x401 ? 0x451 : cp + 0x20;
  }
  return out;
}

// One letter put in, left out, changed, or two neighbours swapped.
bool OneTypoApart(std::u32string_view a, std::u32string_view b) {
  // From here on a is the shorter word, so an extra letter and a missing letter are one case.
  if (a.size() > b.size()) std::swap(a, b);
  // Equal words are not a typo, and that also guarantees a differing position for the equal-length
  // tests below.
  if (b.size() - a.size() > 1 || a == b) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  // With the odd letter of the longer word skipped, the rests must agree: "varant" and "variant"
  // share "var", and then "ant" equals "ant".
  if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;
  // "vairant" and "variant" part at index 2, where i, r stands against r, i, and the rest "ant"
  // agrees. The bound comes first because the last letter has no neighbour to swap with.
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);
}

// The label's word in small letters: "вариант", "задача"; "variant", "task".
std::u32string LabelWord(int k, bool english) {
  bool foreign = false, other_case = false;
  std::u32string word = FoldLabel(LabelCp866(k, english), english, foreign, other_case);
  // A label is a word, one blank and a number, so the part before the blank is the word. Both
  // flags are of no interest here and are dropped.
  return word.substr(0, word.find(U' '));
}

// A line that starts with "#" and reads like a key label but is not exactly one: a blank too
// many or missing, letters of the other alphabet or in other case, a typo in the word, a
// number muxlab has not.
void Checker::CheckLabelLike(int n) {
  // The line is taken apart as blanks, "#", blanks, word, blanks, digits and blanks. What deviates
  // is remembered on the way and becomes the list of reasons at the end; a line of any other shape
  // is left alone without a finding.
  const std::string& text = lines[n - 1].text;
  for (int k = 0; k < kLabels; ++k)
    if (text == "#" + LabelCp866(k, english)) return;
  bool foreign = false, other_case = false;
  const std::u32string folded = FoldLabel(text, english, foreign, other_case);
  std::size_t i = 0;
  const auto blank = [&](char32_t c) { return c == U' ' || c == U'\t'; };
  const auto skip_blanks = [&] {
    // The count of blanks passed is what later tells a missing blank from one too many.
    const std::size_t from = i;
    while (i < folded.size() && blank(folded[i])) ++i;
    return i - from;
  };
  const auto letter = [&](char32_t c) {
    // The text is already in small letters. The Russian range reaches to 0x451 so that ё, which
    // lies apart from а to я, belongs to a word.
    return english ? c >= U'a' && c <= U'z' : c >= 0x430 && c <= 0x451;
  };
  const std::size_t leading = skip_blanks();
  if (i >= folded.size() || folded[i] != U'#') return;
  ++i;
  const std::size_t after_hash = skip_blanks();
  const std::size_t word_start = i;
  while (i < folded.size() && letter(folded[i])) ++i;
  const std::u32string word = folded.substr(word_start, i - word_start);
  const std::u32string variant = LabelWord(0, english), task_word = LabelWord(8, english);
  // An exact variant word is kept from being taken for a mistyped task word. A word one typo away
  // from task is settled as task before variant is tried.
  const bool task = word == task_word || (word != variant && OneTypoApart(word, task_word));
  const bool typo = word != variant && word != task_word;
  if (!task && word != variant && !OneTypoApart(word, variant)) return;
  const std::size_t between = skip_blanks();
  const std::size_t digits_start = i;
  while (i < folded.size() && folded[i] >= U'0' && folded[i] <= U'9') ++i;
  const std::size_t digits = i - digits_start;
  const std::size_t trailing = skip_blanks();
  // A number must follow, with nothing but blanks after it: "#Variant 3 old" is ordinary text and
  // gets no finding.
  if (digits == 0 || i != folded.size()) return;
  // The number is cut out of the raw line from its end. For "#Variant 12 " there are two digits
  // and one trailing blank, so it lies between the third and the first position from the end.
  const std::string number(text.end() - static_cast<std::ptrdiff_t>(digits + trailing),
                           text.end() - static_cast<std::ptrdiff_t>(trailing));
  const int highest = task ? 2 : 8;
  const std::string label_word = LabelUtf8(task ? 8 : 0, english);
  // The blank and the number are one byte each even in UTF-8, so dropping two bytes leaves the
  // word.
  const std::string word_only = label_word.substr(0, label_word.size() - 2);
  const std::string shown = word_only + " " + number;
  // The length is tested first, so "12" and "01" are turned away as numbers that no label has,
  // whatever their first digit.
  if (digits != 1 || number[0] < '1' || number[0] > '0' + highest) {
    Error(EditorLine(n),
          task ? Say("метка %s: задачи %s в muxlab нет, студент выбирает задачу 1 или 2",
                     {Quoted(text), number})
               : Say("метка %s: варианта %s в muxlab нет, студент выбирает вариант от 1 до 8",
                     {Quoted(text), number}));
    return;
  }
  std::vector<std::string> why;
  if (leading) why.push_back(Say("пробел в начале строки"));
  if (after_hash) why.push_back(Say("пробел после «#»"));
  if (foreign)
    why.push_back(english ? Say("русские буквы вместо латинских")
                          : Say("латинские буквы вместо русских"));
  if (other_case) why.push_back(Say("буквы не того регистра"));
  if (typo) why.push_back(Say("опечатка в слове «%s»", {word_only}));
  if (between == 0) why.push_back(Say("нет пробела перед номером"));
  // A tab between word and number also counts as one blank, so the text is searched for a tab to
  // tell it from the proper single space.
  if (between > 1 || (between == 1 && text.find('\t') != std::string::npos))
    why.push_back(Say("между словом и номером должен быть ровно один пробел"));
  if (trailing) why.push_back(Say("пробел в конце строки"));
  std::string reasons;
  for (const auto& w : why) reasons += (reasons.empty() ? "" : ", ") + w;
  Error(EditorLine(n), Say("строка %s похожа на метку «#%s», но muxlab её не узнает (%s): метка "
                           "— это ровно «#%s», без других знаков",
                           {Quoted(text), shown, reasons, shown}));
}

void Checker::ExplainError(int error, int at, const QuestionBlock& b, int k) {
  const std::string label = Say("«#%s»", {LabelUtf8(k, english)});
  const int key = EditorLine(b.key_line);
  // The file can end inside a block, and then there is no line at the stopping place to quote; the
  // finding goes to the key line instead.
  const bool past_end = at > static_cast<int>(lines.size());
  const std::string text = past_end ? std::string() : lines[at - 1].text;
  std::string what;
  int where = past_end ? key : EditorLine(at);
  switch (error) {
    case 1:
      what = past_end ? Say("после метки %s файл кончается: нет ни заголовка, ни вопроса", {label})
                      : Say("после метки %s (строка %s) пустая строка, а должна стоять строка "
                            "заголовка, начинающаяся с «$»",
                            {label, N(key)});
      break;
    case 2:
      what =
          Say("после метки %s (строка %s) должна стоять строка заголовка, начинающаяся с «$», "
              "а стоит %s",
              {label, N(key), Quoted(text)});
      break;
    case 3:
      what = past_end ? Say("у вопроса %s нет строки «$End»: файл кончился раньше", {label})
                      : Say("вопрос %s (метка в строке %s) длиннее 5 строк: строка «$End» должна "
                            "стоять не дальше шестой строки после заголовка",
                            {label, N(key)});
      // The line after the key line is the caption, so the question's text starts two lines on.
      // Each line up to the stopping place that looks like a misspelt end or is another block's
      // label adds a hint at the likely cause.
      for (int n = b.key_line + 2; n <= at && n <= static_cast<int>(lines.size()); ++n) {
        if (NearEnd(lines[n - 1].text))
          what += Say("; строка %s %s не считается концом вопроса: нужно ровно «$End»",
                      {N(EditorLine(n)), Quoted(lines[n - 1].text)});
        for (int j = 0; j < kLabels; ++j)
          if (lines[n - 1].text == "#" + LabelCp866(j, english))
            what +=
                Say("; в строке %s уже начинается вопрос «#%s»: этому вопросу не хватает "
                    "«$End»",
                    {N(EditorLine(n)), LabelUtf8(j, english)});
      }
      break;
    case 4:
    case 5:
    case 6: {
      // A line of blanks looks empty in an editor but does not close the answers. An empty text is
      // excluded first, since all_of is true for an empty range.
      const bool blanks = !text.empty() && std::all_of(text.begin(), text.end(), IsBlank);
      bool is_label = false;
      // A label among the answers points to a missing empty line before it, which is why labels of
      // every kind are compared, not just label k.
      for (int j = 0; j < kLabels; ++j) is_label = is_label || text == "#" + LabelCp866(j, english);
      if (error == 4)
        what =
            Say("четвёртая строка ответа %s у вопроса %s (метка в строке %s): ответов не "
                "больше трёх, после них нужна пустая строка",
                {Quoted(text), label, N(key)});
      else if (error == 5)
        what =
            Say("строка ответа %s из одного знака (вопрос %s, метка в строке %s); строка "
                "ответа пишется так: «1:текст ответа»",
                {Quoted(text), label, N(key)});
      else
        what =
            Say("во второй позиции строки ответа %s не двоеточие (вопрос %s, метка в строке "
                "%s); строка ответа пишется так: «1:текст ответа»",
                {Quoted(text), label, N(key)});
      if (blanks) what += Say("; строка из пробелов не считается пустой — уберите пробелы");
      if (is_label) what += Say("; ответы предыдущего вопроса должна закрыть пустая строка");
      break;
    }
    default:
      break;
  }
  // muxlab's words as its edition of the file's labels writes them.
  Error(where, english ? Say("#%1$s (muxlab напишет «Error #%1$s in FAQ-EN.RES» и прервёт тест): "
                             "%2$s",
                             {N(error), what})
                       : Say("#%1$s (muxlab напишет «Ошибка в файле #%1$s FAQ.RES» и прервёт "
                             "тест): %2$s",
                             {N(error), what}));
}

void Checker::CheckBlock(const QuestionBlock& b, int k) {
  const std::string label = Say("«%s»", {LabelUtf8(k, english)});
  const int key = b.key_line;
  const int caption_line = key + 1, end_line = key + 2 + b.line_count;
  // Key lines of any label inside the block: a block before them was not closed.
  for (int n = caption_line; n < end_line + 1 + b.answer_count; ++n) {
    if (n == end_line) continue;
    for (int j = 0; j < kLabels; ++j) {
      if (lines[n - 1].text != "#" + LabelCp866(j, english)) continue;
      Error(EditorLine(n), Say("метка «#%s» попала внутрь вопроса %s (метка в строке %s): muxlab "
                               "прочтёт её как строку вопроса; проверьте «$End» и пустую строку "
                               "после ответов",
                               {LabelUtf8(j, english), label, N(EditorLine(key))}));
    }
  }
  if (b.caption.size() > kCaptionWidth)
    Error(EditorLine(caption_line),
          Say("заголовок %s длиннее %s знаков: на экране его конец не поместится",
              {Quoted(b.caption), N(static_cast<long long>(kCaptionWidth))}));
  for (int q = 1; q <= b.line_count; ++q) {
    // Lines and answers in a block are counted from 1, so q = 1 is the second line after the key
    // line.
    const int n = key + 1 + q;
    const std::string& text = b.lines[q];
    if (NearEnd(text))
      Error(EditorLine(n), Say("строка %s не закрывает вопрос: конец вопроса — ровно «$End», без "
                               "пробелов и с большой E",
                               {Quoted(text)}));
    // The length comes from the file's line and not from the block's text, so the message gives
    // the real size of a line that was cut at 255.
    if (lines[n - 1].length > kLineWidth)
      Error(EditorLine(n),
            Say("строка вопроса длиннее %s знаков (%s): на экране её конец не поместится",
                {N(static_cast<long long>(kLineWidth)),
                 N(static_cast<long long>(lines[n - 1].length))}));
  }
  // A single answer is not listed on the page and takes no row. Four lines of text with three
  // options need seven rows, one more than fit.
  const int options = b.answer_count > 1 ? b.answer_count : 0;
  if (b.line_count + options > kRowsAboveAnswer)
    Error(EditorLine(key),
          options ? Say("вопрос %s занимает %s и %s варианта ответа, а над строкой «Ответ:» "
                        "помещается %s: строки наложатся",
                        {label, Say.Counted(b.line_count, "строку", "строки", "строк"), N(options),
                         N(kRowsAboveAnswer)})
                  : Say("вопрос %s занимает %s, а над строкой «Ответ:» помещается %s: строки "
                        "наложатся",
                        {label, Say.Counted(b.line_count, "строку", "строки", "строк"),
                         N(kRowsAboveAnswer)}));
  if (b.answer_count == 0) {
    Error(EditorLine(end_line), Say("у вопроса %s нет ни одной строки ответа: верным muxlab "
                                    "сочтёт только пустой ответ",
                                    {label}));
    return;
  }
  // With one answer line the text must match what the student enters, so blanks at either end
  // change the result and count as errors. Among several options a leading blank is just a remark,
  // as it affects the display.
  if (b.answer_count == 1) {
    const int n = end_line + 1;
    const std::string& answer = b.answers[1];
    if (answer.empty())
      Error(EditorLine(n), Say("ответ пуст: верным muxlab сочтёт только пустой ответ"));
    else if (IsBlank(answer.front()))
      Error(EditorLine(n), Say("после «%s» стоит пробел: он часть ответа, и ответ без него не "
                               "будет засчитан",
                               {Cp866ToShownUtf8(lines[n - 1].text.substr(0, 2))}));
    else if (IsBlank(answer.back()))
      Error(EditorLine(n), Say("в конце ответа %s пробел: он часть ответа, и ответ без него не "
                               "будет засчитан",
                               {Quoted(answer)}));
    return;
  }
  bool in_order = true;
  for (int a = 1; a <= b.answer_count; ++a) {
    const int n = end_line + a;
    const std::string& raw = lines[n - 1].text;
    // Indexing is possible because a line of fewer than two characters is not accepted as an
    // answer: an empty one ends the answers and one character is error 5.
    if (raw[0] != '0' + a) in_order = false;
    const std::string& answer = b.answers[a];
    if (answer.empty()) Error(EditorLine(n), Say("вариант ответа пуст"));
    // The answer lacks the digit and the colon, so the message takes these two characters from the
    // raw line.
    if (!answer.empty() && IsBlank(answer.front()))
      Remark(EditorLine(n), Say("после «%s» стоит пробел: на экране он будет лишним",
                                {Cp866ToShownUtf8(raw.substr(0, 2))}));
    if (answer.size() > kOptionWidth)
      Error(EditorLine(n),
            Say("вариант ответа длиннее %s знаков: на экране его конец не поместится",
                {N(static_cast<long long>(kOptionWidth))}));
  }
  if (!in_order)
    Error(EditorLine(end_line + 1),
          Say("варианты ответа вопроса %s пронумерованы не 1:, 2:, 3: по порядку. Верным muxlab "
              "считает первую строку ответа, а номера на экране ставит сам, в случайном порядке",
              {label}));
}

void Checker::CheckBlocksOf(int k) {
  // After a broken block the search goes on from the line after its key line, so that a
  // block the broken one ran into is checked too. base: reader lines before the part read.
  int base = 0;
  QuestionFileLines reader(bytes);
  for (;;) {
    QuestionBlock b;
    int error = 0;
    const BlockRead r = muxlab::ReadNextBlock(reader, LabelCp866(k, english), b, error);
    if (r == BlockRead::kEndOfFile) return;
    b.key_line += base;
    if (r == BlockRead::kError) {
      ++broken[k];
      // The stopping place still refers to the old base, so the error is explained before base
      // changes.
      ExplainError(error, base + reader.LineNumber(), b, k);
      // A key on the last line leaves nothing to read on from, and lines[base] would lie outside
      // the vector.
      if (b.key_line >= static_cast<int>(lines.size())) return;
      base = b.key_line;
      // Index base is the line after the key line, as lines counts from 0. Each restart begins
      // behind a later key than the last one, so the loop comes to an end.
      reader = QuestionFileLines(bytes.substr(lines[base].start));
      continue;
    }
    ++report.blocks[k];
    CheckBlock(b, k);
  }
}

void Checker::CheckCounts() {
  std::string absent;
  for (int k = 0; k < kLabels; ++k) {
    // Broken blocks have their errors; they count as the questions they are meant to be.
    const int meant = report.blocks[k] + broken[k];
    if (meant == 0) absent += (absent.empty() ? "" : ", ") + Say("«%s»", {LabelUtf8(k, english)});
  }
  // Missing questions leave the others usable, so this is a remark and does not add to Errors.
  if (!absent.empty())
    Remark(0, Say("в файле нет вопросов для %s: выбравший их студент узнает только это, muxlab "
                  "остальное читает",
                  {absent}));
}

}  // namespace

int CheckReport::Errors() const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.error; }));
}

// k from 0 to 7 means variants 1 to 8, and 8 and 9 mean tasks 1 and 2: k = 9 gives '1' + 9 - 8 =
// '2'. The loops over kLabels rely on this order.
std::string LabelCp866(int k, bool english) {
  using namespace labscreen::literals;
  if (english)
    return k < 8 ? "Variant " + std::string(1, static_cast<char>('1' + k))
                 : "Task " + std::string(1, static_cast<char>('1' + k - 8));
  return k < 8 ? std::string("Вариант "_cp866) + static_cast<char>('1' + k)
               : std::string("Задача "_cp866) + static_cast<char>('1' + k - 8);
}

std::string LabelUtf8(int k, bool english) { return Cp866ToShownUtf8(LabelCp866(k, english)); }

bool HasEnglishLabels(std::string_view cp866) {
  // The Russian labels' words, from the label table.
  const std::string variant = "#" + LabelCp866(0, false), task = "#" + LabelCp866(8, false);
  // The last two bytes, blank and number, are dropped, so a label with a wrong number or a missing
  // blank still shows which bank the file is.
  const std::string russian[] = {variant.substr(0, variant.size() - 2),
                                 task.substr(0, task.size() - 2)};
  bool english = false;
  for (QuestionFileLines reader(cp866); !reader.AtEnd();) {
    const std::string line = reader.ReadLine();
    if (line.starts_with("#Variant ") || line.starts_with("#Task ")) english = true;
    // One Russian label settles the matter at once, even after English ones. An English label just
    // sets the flag, and the search goes on in case a Russian one follows.
    if (line.starts_with(russian[0]) || line.starts_with(russian[1])) return false;
  }
  return english;
}

std::string SourceName(Source s) {
  switch (s) {
    case Source::kUtf8:
      return "UTF-8";
    case Source::kWindows1251:
      return "Windows-1251";
    case Source::kCp866:
      return "CP866";
    case Source::kUtf16Le:
      return "UTF-16LE";
    case Source::kUtf16Be:
      return "UTF-16BE";
    case Source::kGuess:
      break;
  }
  return "?";
}

namespace {
// Check needs both before their definitions, hence the declarations here.
void ConvertReplacing(std::string_view bytes, Source from, Conversion& result);
void SortOutProblems(Conversion& c);
}  // namespace

namespace {

// ours: bytes are faqtool's own CP866 with CR LF, whatever an encoding guess says.
CheckReport Check(std::string_view bytes, std::string_view name, bool ours) {
  Checker c(bytes, name);
  // A text converted here skips the guess about its encoding, which also keeps the call of Check
  // on itself one level deep.
  if (ours || c.CheckEncodingAndLineEnds()) {
    c.report.checked_blocks = true;
    c.ReadLines();
    c.CheckEveryLine();
    for (int k = 0; k < kLabels; ++k) c.CheckBlocksOf(k);
    c.CheckCounts();
    // Broken blocks also show that the file has questions, so both arrays must be zero before the
    // file is called empty.
    if (std::all_of(std::begin(c.report.blocks), std::end(c.report.blocks),
                    [](int n) { return n == 0; }) &&
        std::all_of(std::begin(c.broken), std::end(c.broken), [](int n) { return n == 0; }))
      c.Error(0, Say("в файле нет ни одного вопроса ни для одного варианта и ни для одной задачи"));
  } else {
    // Checked as it will read once converted, so that one run names every problem.
    Conversion converted;
    // The guess made here also covers CP866 with LF line ends: the characters stay as they are and
    // the line ends become CR LF. Characters that cannot be converted turn into "?", so there is a
    // text to check even when problems remain.
    ConvertReplacing(bytes, Source::kGuess, converted);
    // This step must come before the findings are copied, as it strips the internal mark from
    // their texts.
    SortOutProblems(converted);
    for (Finding& f : converted.problems) c.report.findings.push_back(std::move(f));
    CheckReport after = Check(converted.out, name, true);
    for (Finding& f : after.findings) c.report.findings.push_back(std::move(f));
    // The block counts are taken over but checked_blocks is not, because that flag tells of the
    // file's own bytes and not of the converted copy.
    std::copy(std::begin(after.blocks), std::end(after.blocks), std::begin(c.report.blocks));
  }
  // In line order; what concerns the whole file after the lines.
  const auto key = [](const Finding& f) { return f.line > 0 ? f.line : INT_MAX; };
  // A stable sort keeps findings on one line in the order in which they were made, such as
  // conversion problems before block errors.
  std::stable_sort(c.report.findings.begin(), c.report.findings.end(),
                   [&](const Finding& a, const Finding& b) { return key(a) < key(b); });
  return c.report;
}

}  // namespace

CheckReport CheckQuestionFile(std::string_view bytes, std::string_view name) {
  return Check(bytes, name, false);
}

namespace {

// Ends the text of a problem that is no character at all (a wrong encoding, never a remark).
constexpr const char* kBrokenMark = "\x01";

// A replacement to suggest for characters that editors put in and CP866 lacks.
const char* Suggestion(char32_t cp) {
  switch (cp) {
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return "-";
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
      return "\"";
    case 0x2018:
    case 0x2019:
      return "'";
    case 0x2026:
      return "...";
    default:
      return nullptr;
  }
}

// The character at bytes[i] read as `from`; i moves past it. broken: no character of
// `from` there (then the value is what stood there).
char32_t Decode(std::string_view bytes, Source from, std::size_t& i, bool& broken) {
  const std::size_t at = i;
  broken = false;
  if (from == Source::kUtf8) {
    const char32_t cp = labscreen::detail::DecodeUtf8(bytes, i);
    // U+FFFD can also stand in the file as a character of its own, written EF BF BD. It means a
    // decoding failure when other bytes stood there.
    broken = cp == 0xFFFD && bytes.substr(at, 3) != "\xEF\xBF\xBD";
    return cp;
  }
  if (from == Source::kUtf16Le || from == Source::kUtf16Be) {
    const auto unit = [&](std::size_t k) -> char32_t {
      const auto a = static_cast<unsigned char>(bytes[k]);
      const auto b = static_cast<unsigned char>(bytes[k + 1]);
      return from == Source::kUtf16Le ? a | b << 8 : b | a << 8;
    };
    // A unit needs two bytes, so this test protects both reads in unit. Moving on by one byte is
    // also how ConvertReplacing recognises this case.
    if (i + 1 >= bytes.size()) {  // an odd byte at the end
      broken = true;
      return static_cast<unsigned char>(bytes[i++]);
    }
    const char32_t first = unit(i);
    i += 2;
    // Values outside D800 to DFFF are characters by themselves; those inside have a meaning in
    // pairs alone.
    if (first < 0xD800 || first > 0xDFFF) return first;
    if (first <= 0xDBFF && i + 1 < bytes.size()) {
      const char32_t second = unit(i);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        i += 2;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
      }
    }
    // Just the first unit has been passed, so whatever follows a lone half is decoded in its own
    // right.
    broken = true;
    return first;
  }
  const auto b = static_cast<unsigned char>(bytes[i++]);
  const char32_t cp = b < 0x80                 ? b
                      : from == Source::kCp866 ? labscreen::Cp866ToUnicode(b)
                                               : kWindows1251High[b - 0x80];
  // Zero marks a gap in the Windows-1251 table. A zero byte in the text takes the same path, and
  // the value returned is the byte found.
  broken = cp == 0;
  return broken ? b : cp;
}

}  // namespace

namespace {

// Converts every character; one CP866 lacks becomes "?" and a problem (an error).
void ConvertReplacing(std::string_view bytes, Source from, Conversion& result) {
  // Nothing of an earlier conversion may survive in the result, since out and problems are
  // appended to below.
  result = Conversion{};
  if (from == Source::kGuess) {
    switch (muxlab::GuessEncoding(bytes)) {
      case muxlab::FileEncoding::kUtf8:
      case muxlab::FileEncoding::kUtf8Bom:
        from = Source::kUtf8;
        break;
      case muxlab::FileEncoding::kWindows1251:
        from = Source::kWindows1251;
        break;
      case muxlab::FileEncoding::kCp866:
        from = Source::kCp866;
        break;
      case muxlab::FileEncoding::kUtf16Le:
        from = Source::kUtf16Le;
        break;
      case muxlab::FileEncoding::kUtf16Be:
        from = Source::kUtf16Be;
        break;
    }
  }
  // By now a guess has been replaced by the encoding it found, so the caller learns which one was
  // used.
  result.from = from;
  // A byte-order mark is no part of the text. Left in, it would shift the columns of the first
  // line and be reported as a character that CP866 lacks.
  if (from == Source::kUtf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if ((from == Source::kUtf16Le && bytes.substr(0, 2) == "\xFF\xFE") ||
      (from == Source::kUtf16Be && bytes.substr(0, 2) == "\xFE\xFF"))
    bytes.remove_prefix(2);
  int line = 1, column = 0;
  bool line_open = false;  // something after the last line end
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t at = i;
    bool broken = false;
    const char32_t cp = Decode(bytes, from, i, broken);
    if (cp == U'\r' || cp == U'\n') {
      if (cp == U'\r' && i < bytes.size()) {
        // The look ahead works on a copy of the index, so a lone CR takes nothing with it. Going
        // through Decode makes this hold for UTF-16 too, where CR and LF have two bytes each.
        std::size_t next = i;
        bool next_broken = false;
        if (Decode(bytes, from, next, next_broken) == U'\n') i = next;
      }
      // CR LF, a lone CR and a lone LF all come out as CR LF, and each counts as one line, in step
      // with the numbering of EditorLines.
      result.out += "\r\n";
      ++line;
      column = 0;
      line_open = false;
      continue;
    }
    // Columns count characters of the source and not bytes, so a problem's place matches what an
    // editor shows.
    ++column;
    line_open = true;
    // A broken character has no meaningful code point to look up, so it goes straight to the
    // problem branch.
    const int b = broken ? -1 : labscreen::UnicodeToCp866(cp);
    if (b >= 0) {
      result.out += static_cast<char>(b);
      continue;
    }
    std::string what = Say("знак %s: ", {N(column)});
    // A single byte passed in UTF-16 means the odd byte at the end, because a lone surrogate half
    // takes two.
    if (broken && (from == Source::kUtf16Le || from == Source::kUtf16Be) && i - at == 1) {
      what +=
          Say("лишний байт в конце файла — текст UTF-16 состоит из пар байтов; проверьте "
              "кодировку (--from=...)");
    } else if (broken && (from == Source::kUtf16Le || from == Source::kUtf16Be)) {
      char code[16];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(cp));
      what +=
          Say("код %s — половина суррогатной пары без второй половины, не знак %s; "
              "проверьте кодировку (--from=...)",
              {code, SourceName(from)});
    } else if (broken) {
      char code[8];
      // The mask undoes the sign extension of a signed char: byte C0 prints as C0 and not as
      // FFFFFFC0.
      std::snprintf(code, sizeof code, "%02X", static_cast<unsigned>(bytes[at]) & 0xFF);
      what +=
          Say("байт %s — не знак %s; проверьте кодировку (--from=...)", {code, SourceName(from)});
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      // A control or direction mark is named by its code only: it would act on the terminal.
      const bool invisible = cp < 0xA0 || (cp >= 0x200B && cp <= 0x200F) ||
                             (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
                             cp == 0xFEFF;
      std::string shown;
      labscreen::AppendUtf8(shown, cp);
      what += invisible ? Say("знак %s — такого знака в CP866 нет", {code})
                        : Say("«%s» (%s) — такого знака в CP866 нет", {shown, code});
      if (const char* s = Suggestion(cp)) what += Say(", замените его на «%s»", {s});
    }
    // The replacement is one character wide, so lines keep their length and the block structure
    // can still be checked.
    result.out += '?';
    result.problems.push_back({line, true, what});
    // SortOutProblems finds this mark at the end of the text and keeps such a problem an error
    // wherever it stands.
    if (broken) result.problems.back().text += kBrokenMark;
  }
  // line is one more than the number of line ends passed. "a" with a line end leaves line at 2 and
  // nothing open, so 1 line; a "b" after it makes 2; an empty input gives 0.
  result.lines = line - (line_open ? 0 : 1);
  if (line_open) result.out += "\r\n";
}

// The lines (from, to) of every block muxlab reads in a CP866 text; after a broken block
// the rest of the file counts as inside.
std::vector<std::pair<int, int>> BlockLines(std::string_view cp866) {
  std::vector<std::pair<int, int>> spans;
  const bool english = HasEnglishLabels(cp866);
  for (int k = 0; k < kLabels; ++k) {
    QuestionFileLines reader(cp866);
    for (;;) {
      QuestionBlock b;
      int error = 0;
      const BlockRead r = muxlab::ReadNextBlock(reader, LabelCp866(k, english), b, error);
      if (r == BlockRead::kEndOfFile) break;
      if (r == BlockRead::kError) {
        // The open end takes in everything after the error, as there is no telling which later
        // lines belong to the block.
        spans.emplace_back(b.key_line > 0 ? b.key_line : reader.LineNumber(), INT_MAX);
        break;
      }
      spans.emplace_back(b.key_line, reader.LineNumber());
    }
  }
  return spans;
}

// Problems outside every block become remarks: muxlab never reads those lines.
void SortOutProblems(Conversion& c) {
  // The converted text has CR LF at each line end, so the reader's line numbers in these spans
  // equal the converter's and can be compared directly.
  const auto spans = BlockLines(c.out);
  for (Finding& p : c.problems) {
    const bool broken = p.text.ends_with(kBrokenMark);
    // The mark comes off before anything is added to the text, as it is found and cut at the very
    // end.
    if (broken) p.text.resize(p.text.size() - std::string_view(kBrokenMark).size());
    const bool inside = std::any_of(spans.begin(), spans.end(), [&](const auto& s) {
      return p.line >= s.first && p.line <= s.second;
    });
    // A byte that is no character points to a wrong encoding of the whole file, so it stays an
    // error even on a line outside the questions.
    if (broken || inside) continue;
    p.error = false;
    p.text +=
        Say("; строка вне вопросов (muxlab её не читает): при переводе знак заменяется на «?»");
  }
}

}  // namespace

bool ConvertToCp866(std::string_view bytes, Source from, Conversion& result) {
  ConvertReplacing(bytes, from, result);
  SortOutProblems(result);
  // Remarks do not stop a conversion, for their "?" stands on lines outside the questions. One
  // error empties the text, but the problems stay in the result for the caller to show.
  if (std::any_of(result.problems.begin(), result.problems.end(),
                  [](const Finding& f) { return f.error; })) {
    result.out.clear();
    return false;
  }
  return true;
}

std::string ListQuestionFile(std::string_view bytes) {
  std::string out;
  const bool english = HasEnglishLabels(bytes);
  const EditorLines editor(bytes);
  // A block knows its key line by the reader's number while the list shows the editor's, so a
  // first pass collects the offsets that link the two.
  std::vector<std::size_t> starts;  // of the reader's lines
  for (QuestionFileLines all(bytes); !all.AtEnd();) {
    all.ReadLine();
    starts.push_back(all.LineStart());
  }
  for (int k = 0; k < kLabels; ++k) {
    std::string body;
    // Blocks of different labels may be mixed in the file, so each label starts a new reader at
    // the beginning.
    QuestionFileLines reader(bytes);
    int count = 0;
    for (;;) {
      QuestionBlock b;
      int error = 0;
      const BlockRead r = muxlab::ReadNextBlock(reader, LabelCp866(k, english), b, error);
      if (r == BlockRead::kEndOfFile) break;
      if (r == BlockRead::kError) {
        body +=
            Say("  ОШИБКА #%s (строка %s): здесь muxlab прервёт тест; подробности: faqtool "
                "check\n",
                {N(error), N(editor.At(reader.LineStart()))});
        // The list ends here for this label, since muxlab gets no further; blocks found before the
        // error stay in it, and the next label is still listed.
        break;
      }
      ++count;
      body += Say("  %s. [%s]  (строка %s)\n",
                  {N(count), Cp866ToShownUtf8(b.caption), N(editor.At(starts[b.key_line - 1]))});
      for (int q = 1; q <= b.line_count; ++q) body += "     " + Cp866ToShownUtf8(b.lines[q]) + "\n";
      if (b.answer_count == 0) {
        body += Say("     Ответ: пустая строка\n");
      } else if (b.answer_count == 1) {
        body += Say("     Ответ: %s\n", {Cp866ToShownUtf8(b.answers[1])});
      } else {
        // The first answer line is the right one whatever number it carries, so the plus sign goes
        // by position.
        for (int a = 1; a <= b.answer_count; ++a)
          body += a == 1 ? Say("     + %s   (верный)\n", {Cp866ToShownUtf8(b.answers[a])})
                         : "     - " + Cp866ToShownUtf8(b.answers[a]) + "\n";
      }
    }
    // The heading needs the count, which is known after the last block, so the blocks were
    // gathered in body first.
    out += LabelUtf8(k, english) + ": " +
           (count ? Say.Counted(count, "вопрос", "вопроса", "вопросов") : Say("нет вопросов")) +
           "\n" + body + "\n";
  }
  return out;
}

}  // namespace faqtool
