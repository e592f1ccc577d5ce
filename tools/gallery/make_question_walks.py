#!/usr/bin/env python3
"""Writes walks/muxlab-questions.keys and walks/muxlab-tasks.keys from muxlab/data/FAQ.RES.

Every question is answered wrong first ("0"), then right, so each question shows both
verdicts and the walk keeps its shape (three lines per question) whatever the options'
order. The right option's number comes from a headless run: the options are shuffled
by the program's generator, which a headless run seeds the same way each time.

Usage: tools/gallery/make_question_walks.py BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "muxlab", "data")
OPTION = re.compile(r"^  (\d+)\. (.*)$")


def read_blocks(label):
    """The right answers of the blocks of one key label, in file order."""
    with open(os.path.join(DATA, "FAQ.RES"), "rb") as f:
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


def run(binary, keys):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        env = dict(os.environ, LABSCREEN_DRIVER="headless", LABSCREEN_KEYS=keys,
                   LABSCREEN_TRACE=trace)
        env.pop("LABSCREEN_KEYS_FILE", None)
        subprocess.run([binary], cwd=DATA, env=env, check=True, stdout=subprocess.DEVNULL)
        with open(trace, encoding="utf-8") as f:
            return [line.rstrip("\n").split("\t") for line in f]


def walk(binary, menu_key, word, count):
    labels = [f"{word} {n}" for n in range(1, count + 1)]
    blocks = [read_blocks(label) for label in labels]
    trial = "{Enter}" + "".join(
        menu_key + str(n) + "0{Enter}0{Enter}{Enter}" * len(b) + "{Enter}"
        for n, b in zip(range(1, count + 1), blocks)) + "{Esc}"
    # The option lines of each question page stand above its "Ответ: " (y = 197).
    pages, current = [], []
    for fields in run(binary, trial):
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
    for n, b in zip(range(1, count + 1), blocks):
        out.append(menu_key + str(n))
        for answers in b:
            options = next(page)
            if len(answers) == 1:
                right = answers[0]
            elif not answers:
                right = ""
            else:
                right = next(m.group(1) for m in map(OPTION.match, options)
                             if m and m.group(2) == answers[0])
            out.append("0{Enter}" + escape(right) + "{Enter}{Enter}")
        out.append("{Enter}")
    out.append("{Esc}")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.join(os.path.abspath(sys.argv[1]), "muxlab", "muxlab")
    walks = os.path.join(ROOT, "walks")
    with open(os.path.join(walks, "muxlab-questions.keys"), "w", encoding="utf-8") as f:
        f.write(walk(binary, "{Enter}", "Вариант", 8))
    with open(os.path.join(walks, "muxlab-tasks.keys"), "w", encoding="utf-8") as f:
        f.write(walk(binary, "0", "Задача", 2))


if __name__ == "__main__":
    main()
