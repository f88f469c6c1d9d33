"""The question-segments levels (type 6): themed questions whose answers are split into segments, the
segments (with a few decoys that fit a wrong answer) shuffled onto a board of keys.

A level is its number, its theme (for the reader of this file), how many keys a row holds, its questions and
its decoys:

    Level(number, theme, vv, [(question, [segment, ...]), ...], [decoy, ...])

An answer is its segments joined. Answers and segments are spelled with the game's own letters
(game/Script_main/Chars.cpp: hamza carriers, alef maksura and teh marbuta are letters of their own). The
segments are shuffled by the level's number, so a level's board stays the same from one build to the next; the
board has as many rows as the segments need, and the places left over in the last row are empty.

Checks: 3 to 7 questions, 2 to 4 segments an answer, answers of at most MAX_ANSWER letters, every letter in
the alphabet, every row of keys fits the board's width, and the level cannot be lost: however the player
builds the answers (any keys whose texts join into an answer solve it, also a decoy or another answer's
keys), every answer left can still be built from the keys left.

The levels are in tools/content/question_segments_levels.py, in play order. Built into assets/steps/steps.json
by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
import math
import random
from collections import Counter

from .question_segments_levels import LEVELS, Level  # noqa: F401 (Level: the format, for readers)

MIN_QUESTIONS, MAX_QUESTIONS = 3, 7
MIN_SEGMENTS, MAX_SEGMENTS = 2, 4
# The answer field of a row shows about this many letters at its full type size.
MAX_ANSWER = 10
# The keys as the scene "Game6" sizes them (Btn6.cpp, Game6Scene.cpp): 26-unit type, about 0.55 of it a
# letter, 30 units of padding, 72 at the least, 8 between keys, on a row 382 units wide.
KEY_TYPE, KEY_LETTER, KEY_PADDING, KEY_MIN, KEY_SPACING, ROW_WIDTH = 26, 0.55, 30, 72, 8, 382
# Question rows and key rows share the screen: more questions leave room for fewer rows of keys.
MAX_KEY_ROWS = {3: 6, 4: 5, 5: 5, 6: 4, 7: 4}

def key_width(segment):
    return 0 if not segment else max(KEY_MIN, KEY_PADDING + len(segment) * KEY_TYPE * KEY_LETTER)


def board(level):
    """(hh, chars): the shuffled segments, the empty places first (they are made last, at the end of the
    bottom row)."""
    segments = [s for _, parts in level.questions for s in parts] + list(level.decoys)
    random.Random(level.number).shuffle(segments)
    hh = math.ceil(len(segments) / level.vv)
    return hh, [""] * (hh * level.vv - len(segments)) + segments


def rows(hh, vv, chars):
    """The rows of keys as the board makes them: key k shows segment n - 1 - k; a row's first key is on the
    right."""
    n = hh * vv
    return [[chars[n - 1 - (r * vv + j)] for j in range(vv)] for r in range(hh)]


def builds(answer, left):
    """Every multiset of segments (a Counter) whose texts, in some order, join into the answer, taken from
    the unused segments `left` (a Counter)."""
    out = set()

    def walk(pos, used):
        if pos == len(answer):
            out.add(tuple(sorted(used.elements())))
            return
        for text in list(left):
            if left[text] - used[text] > 0 and answer.startswith(text, pos):
                used[text] += 1
                walk(pos + len(text), used)
                used[text] -= 1

    walk(0, Counter())
    return [Counter(b) for b in out]


def dead_end(answers, segments):
    """A way of solving that leaves an answer no keys can build, as (solved so far, the answer stuck), or
    None. One selection solves every unsolved question with its answer, so answers are taken as a set."""
    seen = set()

    def walk(unsolved, left, path):
        state = (unsolved, tuple(sorted(left.elements())))
        if state in seen:
            return None
        seen.add(state)
        for answer in unsolved:
            ways = builds(answer, left)
            if not ways:
                return path, answer
            for way in ways:
                found = walk(unsolved - {answer}, left - way, path + [answer])
                if found:
                    return found
        return None

    return walk(frozenset(answers), Counter(segments), [])


def record(level, codes):
    """The level record; an exception names the fault."""
    where = f"question segments level {level.number}"
    if not MIN_QUESTIONS <= len(level.questions) <= MAX_QUESTIONS:
        raise ValueError(f"{where}: {len(level.questions)} questions; a level has {MIN_QUESTIONS} to {MAX_QUESTIONS}")
    for n, (question, parts) in enumerate(level.questions, 1):
        name = f"{where}, question {n} ({question})"
        answer = "".join(parts)
        if not question.strip():
            raise ValueError(f"{name}: no question text")
        if not MIN_SEGMENTS <= len(parts) <= MAX_SEGMENTS:
            raise ValueError(f"{name}: {len(parts)} segments; an answer has {MIN_SEGMENTS} to {MAX_SEGMENTS}")
        if len(answer) > MAX_ANSWER:
            raise ValueError(f"{name}: {answer} has {len(answer)} letters; the answer field shows {MAX_ANSWER}")
    for segment in [s for _, parts in level.questions for s in parts] + list(level.decoys):
        if not segment:
            raise ValueError(f"{where}: an empty segment")
        for letter in segment:
            if letter not in codes:
                raise ValueError(f"{where}: segment {segment}: {letter!r} (U+{ord(letter):04X}) is not a letter of the game")

    hh, chars = board(level)
    if hh > MAX_KEY_ROWS[len(level.questions)]:
        raise ValueError(f"{where}: {hh} rows of keys; with {len(level.questions)} questions the screen has room "
                         f"for {MAX_KEY_ROWS[len(level.questions)]}")
    for r, row in enumerate(rows(hh, level.vv, chars), 1):
        keys = [s for s in row if s]
        width = sum(key_width(s) for s in keys) + KEY_SPACING * (len(row) - 1)
        if width > ROW_WIDTH:
            raise ValueError(f"{where}: row {r} of keys is {width:.0f} units wide; the board is {ROW_WIDTH}")

    answers = ["".join(parts) for _, parts in level.questions]
    stuck = dead_end(answers, [s for s in chars if s])
    if stuck:
        path, answer = stuck
        raise ValueError(f"{where}: solving {' then '.join(path) or 'nothing'} leaves no keys for {answer}")
    return {"hh": hh, "vv": level.vv, "chars": chars,
            "qus": [{"qus": question, "ans": answer} for (question, _), answer in zip(level.questions, answers)]}


def pictures(level, step, img_url):
    """This puzzle has no pictures."""
    return []


def show(level, codes):
    """Prints the board's rows of keys (each from its right-hand key), then the questions and answers."""
    hh, chars = record(level, codes)["hh"], board(level)[1]
    print(f"{level.theme}: {hh} x {level.vv}")
    for row in rows(hh, level.vv, chars):
        print("  " + " | ".join(s or "·" for s in row))
    for n, (question, parts) in enumerate(level.questions, 1):
        print(f"{n}. {question} -> {' + '.join(parts)}")
    print(f"decoys: {' + '.join(level.decoys)}")


def answers(level):
    """The words a player must find."""
    return ["".join(segments) for _, segments in level.questions]


def clues(level):
    """The questions the player reads."""
    return [question for question, _ in level.questions]


def keys_build(word, level):
    """Whether the level's keys (its answers' segments and its decoys) can build the word."""
    keys = Counter(s for _, parts in level.questions for s in parts) + Counter(level.decoys)
    return bool(builds(word, keys))
