#!/usr/bin/env python3
"""Writes the two question walks, muxlab-questions.keys and muxlab-tasks.keys, for a question file.

Every question is answered wrong first ("0"), then right, so each question shows both
verdicts and the walk keeps its shape (three lines per question) whatever the options'
order. The right option's number comes from a headless run: the options are shuffled
by the program's generator, which a headless run seeds the same way each time.

By default the walks are written into walks/ for the fixed question file of the stored
screens, walks/questions/FAQ.RES; scripts/gallery writes them for the shipped (or the
teacher's) file into its build folder. The file must pass `faqtool check`.

The English walks take the same keys: where an English question file FAQ-EN.RES lies beside
the question file, its walks are made too (in English, under its English labels) and must
come out the same, so its blocks answer as the Russian ones do.

Usage: tools/gallery/make_question_walks.py BUILD_DIR [QUESTION_FILE [OUT_DIR]]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FAQ = os.path.join(ROOT, "walks", "questions", "FAQ.RES")
OPTION = re.compile(r"^  (\d+)\. (.*)$")


def read_blocks(faq, label):
    """The right answers of the blocks of one key label, in file order."""
    with open(faq, "rb") as f:
        raw = f.read().split(b"\x1a")[0]
    lines = raw.replace(b"\r\n", b"\r").split(b"\r")
    lines = [line.decode("cp866") for line in lines]
    answers, i = [], 0
    while i < len(lines):
        if lines[i] != "#" + label:
            i += 1
            continue
        i += 2  # key line, caption line
        while lines[i] != "$End":
            i += 1
        i += 1
        block = []
        while i < len(lines) and lines[i] != "":
            block.append(lines[i][2:])
            i += 1
        answers.append(block)
        i += 1
    return answers


def escape(text):
    return text.replace("{", "{{")


def run(binary, faq, keys, english=False):
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copyfile(faq, os.path.join(tmp, "FAQ-EN.RES" if english else "FAQ.RES"))
        trace = os.path.join(tmp, "trace")
        env = dict(os.environ, LABSCREEN_DRIVER="headless", LABSCREEN_KEYS=keys,
                   LABSCREEN_TRACE=trace, LABSCREEN_LANG="en" if english else "ru")
        env.pop("LABSCREEN_KEYS_FILE", None)
        env.pop("MUXLAB_JOURNAL", None)
        status = subprocess.run([binary], cwd=tmp, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL).returncode
        if status != 0:
            sys.exit(f"make_question_walks: muxlab не прошёл вопросы файла {faq} "
                     f"(код выхода {status}); проверьте файл: faqtool check {faq}")
        with open(trace, encoding="utf-8") as f:
            return [line.rstrip("\n").split("\t") for line in f]


def wrong_for(right):
    """An answer muxlab takes for wrong."""
    return "1" if right.upper() == "0" else "0"


def walk(binary, faq, menu_key, word, count, english=False):
    # A variant the file has no questions for is left out: the gallery shows what the file has.
    numbered = [(n, read_blocks(faq, f"{word} {n}")) for n in range(1, count + 1)]
    numbered = [(n, b) for n, b in numbered if b]
    # A first run answers every question wrong twice, to see where the options stand.
    def wrong(answers):
        return escape(wrong_for(answers[0] if len(answers) == 1 else "")) + "{Enter}"
    trial = "{Enter}" + "".join(
        menu_key + str(n) + "{Enter}" + "".join(wrong(a) * 2 + "{Enter}" for a in b) + "{Enter}"
        for n, b in numbered) + "{Esc}"
    # The option lines of each question page stand above its "Ответ: " (y = 197).
    pages, current = [], []
    for fields in run(binary, faq, trial, english):
        if fields[0] != "text" or fields[2] != "30":
            continue
        y, text = int(fields[3]), fields[8]
        if y == 197:
            pages.append(current)
            current = []
        elif 80 <= y < 197:
            current.append(text)
    out = ["{Enter}"]
    page = iter(pages)
    for n, b in numbered:
        out.append(menu_key + str(n) + "{Enter}")
        for answers in b:
            options = next(page)
            if len(answers) == 1:
                right = answers[0]
            elif not answers:
                right = ""
            else:
                right = next(m.group(1) for m in map(OPTION.match, options)
                             if m and m.group(2) == answers[0])
            out.append(escape(wrong_for(right)) + "{Enter}" + escape(right) + "{Enter}{Enter}")
        out.append("{Enter}")
    out.append("{Esc}")
    return "\n".join(out) + "\n"


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__)
    binary = os.path.join(os.path.abspath(sys.argv[1]), "muxlab", "muxlab")
    faq = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else FAQ
    walks = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "walks")
    questions = walk(binary, faq, "{Enter}", "Вариант", 8)
    tasks = walk(binary, faq, "0", "Задача", 2)
    english = os.path.join(os.path.dirname(faq), "FAQ-EN.RES")
    if os.path.exists(english):
        if (walk(binary, english, "{Enter}", "Variant", 8, True) != questions or
                walk(binary, english, "0", "Task", 2, True) != tasks):
            sys.exit(f"make_question_walks: вопросы файла {english} отвечаются иначе, чем "
                     f"вопросы файла {faq}: у каждого вопроса должно быть столько же ответов, "
                     f"у задачи - тот же ответ")
    with open(os.path.join(walks, "muxlab-questions.keys"), "w", encoding="utf-8") as f:
        f.write(questions)
    with open(os.path.join(walks, "muxlab-tasks.keys"), "w", encoding="utf-8") as f:
        f.write(tasks)


if __name__ == "__main__":
    main()
