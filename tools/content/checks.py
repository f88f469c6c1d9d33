"""The checks over the words of all kinds together: spelling against Debian's Arabic hunspell dictionary,
answers whose last letter a person must look at, and clue patterns asked too often (answers met twice are
found over the whole map by map_checks.py).

Each kind keeps its reviewed words in tools/content/reviewed/<kind>.txt, one a line, "word  note":

    [accepted]   right, though the dictionary lacks it (a city, a name, a term); the note says why
    باريس        عاصمة فرنسا
    [endings]    ends in ي, ى, ه or ة and was looked at: the note says what was checked
    موسيقى       بالألف المقصورة كما في المعاجم

The dictionary accepts both spellings of those endings (موسيقي and موسيقى, مدرسه and مدرسة), so an answer
with such an ending passes only once someone has looked at it and listed it.
"""
import ctypes
import ctypes.util
import os
import re
from collections import Counter, defaultdict

from content.common import ROOT

DICTIONARY = "/usr/share/hunspell/ar"
REVIEWED = os.path.join(ROOT, "tools", "content", "reviewed")
LOOK_ENDINGS = ("ي", "ى", "ه", "ة")
# Harakat and tatweel: a clue may carry them, the dictionary does not.
MARKS = re.compile("[\u064B-\u0652\u0640]")
# A clue pattern may ask this share of a part's questions at most.
PATTERN_SHARE = 1 / 20


def part_of(step):
    return 1 if step <= 100 else 2 if step <= 200 else 3


class Dictionary:
    """Debian's hunspell-ar through libhunspell's C interface."""

    def __init__(self):
        name = ctypes.util.find_library("hunspell-1.7") or "libhunspell-1.7.so.0"
        try:
            lib = ctypes.CDLL(name)
        except OSError:
            raise SystemExit("libhunspell is missing: run scripts/setup (Debian package libhunspell-1.7-0)")
        if not os.path.exists(DICTIONARY + ".dic"):
            raise SystemExit(f"{DICTIONARY}.dic is missing: run scripts/setup (Debian package hunspell-ar)")
        lib.Hunspell_create.restype = ctypes.c_void_p
        lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.lib = lib
        self.handle = lib.Hunspell_create((DICTIONARY + ".aff").encode(), (DICTIONARY + ".dic").encode())

    def knows(self, word):
        return self.lib.Hunspell_spell(self.handle, word.encode("utf-8")) != 0


def reviewed(kind):
    """{"accepted": {word: note}, "endings": {word: note}} of a kind; an entry without a note is a fault."""
    lists, faults = {"accepted": {}, "endings": {}}, []
    path = os.path.join(REVIEWED, f"{kind}.txt")
    if not os.path.exists(path):
        return lists, faults
    section = None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            if section not in lists:
                faults.append(f"reviewed/{kind}.txt:{number}: unknown section [{section}]")
            continue
        word, _, note = line.partition(" ")
        if section not in lists or not note.strip():
            faults.append(f"reviewed/{kind}.txt:{number}: {word!r} needs a section and a note")
            continue
        lists[section][word] = note.strip()
    return lists, faults


def clue_pattern(clue):
    """A short clue with its last word taken out ("عاصمة فرنسا" -> "عاصمة …"); a longer clue is its own text."""
    words = MARKS.sub("", clue).replace("؟", " ").replace("...", " ").split()
    return " ".join(words[:-1]) + " …" if 2 <= len(words) <= 3 else " ".join(words)


def check_words(placed, faults):
    """placed: (step, kind, answers, clues) of every authored step. Appends every fault found."""
    dictionary = Dictionary()
    lists = {}
    for kind in {kind for _, kind, _, _ in placed}:
        lists[kind], list_faults = reviewed(kind)
        faults.extend(list_faults)
    patterns = defaultdict(Counter)  # part -> pattern -> questions
    questions = Counter()
    for step, kind, answers, clues in placed:
        part = part_of(step)
        accepted, endings = lists[kind]["accepted"], lists[kind]["endings"]
        for answer in answers:
            for word in answer.split():
                if not dictionary.knows(word) and word not in accepted:
                    faults.append(f"step {step} ({kind}): {word!r} is not in the Arabic dictionary; fix it, or "
                                  f"list it under [accepted] in tools/content/reviewed/{kind}.txt with why")
                if word.endswith(LOOK_ENDINGS) and word not in endings:
                    faults.append(f"step {step} ({kind}): {word!r} ends in {word[-1]}; look at its spelling and "
                                  f"list it under [endings] in tools/content/reviewed/{kind}.txt")
        for clue in clues:
            patterns[part][clue_pattern(clue)] += 1
            questions[part] += 1
    # A reviewed word no answer uses any more is a note about nothing: the list says what is shipped.
    for kind in sorted(lists):
        words = {word for _, other, answers, _ in placed if other == kind for answer in answers
                 for word in answer.split()}
        for section in ("accepted", "endings"):
            for word in sorted(set(lists[kind][section]) - words):
                faults.append(f"tools/content/reviewed/{kind}.txt: {word!r} under [{section}] is no answer any more")
    for part, counted in sorted(patterns.items()):
        allowed = max(1, int(questions[part] * PATTERN_SHARE))
        for pattern, count in counted.most_common():
            if count <= allowed:
                break
            faults.append(f"part {part}: {count} of {questions[part]} questions ask {pattern!r}; at most {allowed}")
