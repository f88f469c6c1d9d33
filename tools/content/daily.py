"""The daily puzzles (assets/game_data/daily_puzzles.json): a wheel of 5 to 7 letters and a small crossword of
the words it spells, one puzzle per calendar date. days[i] is played on the date i days after 1970-01-01
(mod 371 = 53 weeks, so a puzzle always falls on the same weekday); the three "intro" puzzles are the first
dates a player opens.

A puzzle's grid: col 0 is its rightmost column, "across" runs right to left (col increasing), "down" top to
bottom. Checked here: every word in the Arabic dictionary or our reviewed lists, spelled from the wheel's
letters, crossing cells agreeing, words touching only where they cross, the grid connected and at most 8 x 8;
no grid word twice within 30 days of the pool (read as a cycle); the difficulty rising from Saturday to
Friday; the intro puzzles easy.

    python3 tools/content/daily.py            check the shipped pool
    python3 tools/content/daily.py --write    generate it again (fixed seed: the same pool every time)
    python3 tools/content/daily.py --show N   print day N's grid and the bonus words its wheel spells
"""
import argparse
import json
import os
import random
import statistics
import sys
from collections import Counter

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from content.checks import Dictionary  # noqa: E402
from content.common import ASSETS, alphabet  # noqa: E402
from content.words import read_bonus_words, grid_words, verb_forms  # noqa: E402

POOL = os.path.join(ASSETS, "game_data", "daily_puzzles.json")
DAYS, INTRO = 371, 3
# A grid word comes back no sooner than this many days later.
REPEAT_GAP = 30
MAX_SIDE = 8
WHEEL = (5, 7)
WORDS = (3, 8)
SHORTEST = 3
# 0 = Sunday. 1970-01-01, day 0, was a Thursday.
THURSDAY = 4
SATURDAY = 6
# Saturday opens the week with the easiest puzzle, Friday closes it with the hardest.
DIFFICULTY = {6: 1, 0: 2, 1: 2, 2: 3, 3: 3, 4: 4, 5: 5}
INTRO_DIFFICULTY = 1
# How each difficulty is made: letters on the wheel, words in the grid.
SHAPES = {1: (5, 3), 2: (5, 4), 3: (6, 4), 4: (6, 5), 5: (7, 6)}
# Verb forms are good words but a grid of them reads like a grammar lesson.
MAX_VERB_FORMS = 2
SEED = 1970
STEP = {"across": (0, 1), "down": (1, 0)}


def weekday(day):
    return (day + THURSDAY) % 7


def spellable(word, letters):
    return not Counter(word) - Counter(letters)


def cells(word):
    (dr, dc) = STEP[word["dir"]]
    return [(word["row"] + dr * i, word["col"] + dc * i) for i in range(len(word["word"]))]


def grid_faults(puzzle, known, codes):
    """Every fault of one puzzle; known(word) tells a word of the language."""
    where = f"daily puzzle {puzzle.get('id', '?')}"
    faults = []
    letters, words = puzzle.get("letters"), puzzle.get("words")
    rows, cols = puzzle.get("rows"), puzzle.get("cols")
    if puzzle.get("difficulty") not in SHAPES:
        faults.append(f"{where}: difficulty {puzzle.get('difficulty')!r} is not 1 to 5")
    if not isinstance(letters, list) or not WHEEL[0] <= len(letters) <= WHEEL[1]:
        return faults + [f"{where}: the wheel holds {WHEEL[0]} to {WHEEL[1]} letters"]
    for letter in letters:
        if letter not in codes:
            faults.append(f"{where}: wheel letter {letter!r} is not a letter of the game")
    if not isinstance(rows, int) or not isinstance(cols, int) or not (1 <= rows <= MAX_SIDE and 1 <= cols <= MAX_SIDE):
        return faults + [f"{where}: the grid is {rows} x {cols}; at most {MAX_SIDE} x {MAX_SIDE}"]
    if not isinstance(words, list) or not WORDS[0] <= len(words) <= WORDS[1]:
        return faults + [f"{where}: a grid holds {WORDS[0]} to {WORDS[1]} words"]
    grid, starts = {}, {}
    for word in words:
        text = word.get("word", "")
        name = f"{where}, {text!r}"
        if len(text) < SHORTEST:
            faults.append(f"{name}: a word has at least {SHORTEST} letters")
        elif not known(text):
            faults.append(f"{name}: not in the Arabic dictionary nor our reviewed lists")
        if not spellable(text, letters):
            faults.append(f"{name}: the wheel {''.join(letters)} cannot spell it")
        if word.get("dir") not in STEP:
            faults.append(f"{name}: dir is 'across' or 'down'")
            continue
        if (word["dir"], text) in {(d, t) for (_, d), t in starts.items()} or text in starts.values():
            faults.append(f"{name}: twice in the grid")
        starts[(word.get("row"), word.get("col")), word["dir"]] = text
        for cell, letter in zip(cells(word), text):
            if not (0 <= cell[0] < rows and 0 <= cell[1] < cols):
                faults.append(f"{name}: leaves the {rows} x {cols} grid")
                break
            if grid.setdefault(cell, letter) != letter:
                faults.append(f"{name}: crosses {grid[cell]!r} with {letter!r} at row {cell[0]}, col {cell[1]}")
    # Every run of two letters or more, across or down, must be one of the words laid that way: otherwise two
    # words touch where they do not cross and spell something nobody asked for.
    for direction, (dr, dc) in STEP.items():
        for (r, c) in grid:
            if (r - dr, c - dc) in grid:
                continue
            run = ""
            while (r + dr * len(run), c + dc * len(run)) in grid:
                run += grid[(r + dr * len(run), c + dc * len(run))]
            if len(run) >= 2 and starts.get(((r, c), direction)) != run:
                faults.append(f"{where}: {run!r} runs {direction} from row {r}, col {c} but is no word laid there")
    if grid:
        todo, seen = [next(iter(grid))], set()
        while todo:
            r, c = todo.pop()
            if (r, c) in seen:
                continue
            seen.add((r, c))
            todo += [n for n in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)) if n in grid]
        if len(seen) != len(grid):
            faults.append(f"{where}: the grid falls apart into pieces")
        if {r for r, _ in grid} != set(range(rows)) or {c for _, c in grid} != set(range(cols)):
            faults.append(f"{where}: the grid has an empty row or column; it is {rows} x {cols} around its words")
    unused = Counter(letters) - Counter("".join(w.get("word", "") for w in words))
    if set(unused) == set(letters):
        faults.append(f"{where}: no word uses the wheel")
    return faults


def pool_faults(pool, known, codes):
    """Every fault of the whole pool."""
    faults = []
    if pool.get("version") != 1:
        faults.append("daily puzzles: version is 1")
    intro, days = pool.get("intro", []), pool.get("days", [])
    if len(intro) != INTRO:
        faults.append(f"daily puzzles: {len(intro)} intro puzzles, {INTRO} wanted")
    if len(days) != DAYS:
        faults.append(f"daily puzzles: {len(days)} days, {DAYS} wanted (53 weeks)")
    ids = Counter(p.get("id") for p in intro + days)
    faults += [f"daily puzzles: id {i!r} is used {n} times" for i, n in ids.items() if n > 1]
    for puzzle in intro + days:
        faults += grid_faults(puzzle, known, codes)
    for puzzle in intro:
        if puzzle.get("difficulty") != INTRO_DIFFICULTY:
            faults.append(f"daily puzzle {puzzle.get('id')}: an intro puzzle is easy (difficulty {INTRO_DIFFICULTY})")
    # The week's curve: each weekday one difficulty, rising from Saturday to Friday.
    by_weekday = {}
    for day, puzzle in enumerate(days):
        by_weekday.setdefault(weekday(day), set()).add(puzzle.get("difficulty"))
    order = [(SATURDAY + k) % 7 for k in range(7)]
    levels = [by_weekday.get(w, {0}) for w in order]
    for k, (today, tomorrow) in enumerate(zip(levels, levels[1:])):
        if max(today) > min(tomorrow):
            faults.append(f"daily puzzles: difficulty falls from weekday {order[k]} to {order[k + 1]} (0 = Sunday)")
    if len(days) == DAYS and max(levels[0]) >= min(levels[-1]):
        faults.append("daily puzzles: Saturday's puzzles are not easier than Friday's")
    seen = {}
    for day, puzzle in enumerate(days):
        for word in {w.get("word") for w in puzzle.get("words", [])}:
            seen.setdefault(word, []).append(day)
    for word, used in sorted(seen.items()):
        # The pool is a cycle: the last days are followed by the first ones again.
        for a, b in zip(used, used[1:] + [used[0] + len(days)]) if len(used) > 1 else ():
            if b - a < REPEAT_GAP:
                faults.append(f"daily puzzles: {word!r} on day {a} and again on day {b % len(days)}, under "
                              f"{REPEAT_GAP} days apart")
    return faults


# --- The generator


def fits(grid, owners, word, r, c, direction):
    """How many letters of the grid the word would cross there, or -1 where it may not go."""
    dr, dc = STEP[direction]
    if (r - dr, c - dc) in grid or (r + dr * len(word), c + dc * len(word)) in grid:
        return -1
    crossed = 0
    for i, letter in enumerate(word):
        cell = (r + dr * i, c + dc * i)
        if cell in grid:
            if grid[cell] != letter or direction in owners[cell]:
                return -1
            crossed += 1
        elif (cell[0] + dc, cell[1] + dr) in grid or (cell[0] - dc, cell[1] - dr) in grid:
            return -1
    return crossed if crossed < len(word) else -1


def span(grid):
    rows, cols = [r for r, _ in grid], [c for _, c in grid]
    return max(rows) - min(rows) + 1, max(cols) - min(cols) + 1


def kin(a, b):
    """Whether two words share three letters in the same order, as words of one root do (هرب, هارب, نهرب)."""
    common = [[0] * (len(b) + 1) for _ in range(len(a) + 1)]
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            common[i + 1][j + 1] = common[i][j] + 1 if x == y else max(common[i][j + 1], common[i + 1][j])
    return common[-1][-1] >= 3


def lay_out(words, count, rng, tries=60):
    """`count` of `words` (the first is laid first) as a crossword within 8 x 8, or None."""
    for _ in range(tries):
        first = words[0]
        grid = {(0, i): letter for i, letter in enumerate(first)}
        owners = {cell: {"across"} for cell in grid}
        laid = [(first, 0, 0, "across")]
        rest = words[1:]
        rng.shuffle(rest)
        rest.sort(key=len, reverse=True)
        for word in rest:
            if len(laid) == count:
                break
            # One word of a family is enough: يفقد beside يفقدون, هرب beside هارب give nothing new to find.
            if any(kin(word, other) for other, _, _, _ in laid):
                continue
            options = []
            for (gr, gc), letter in grid.items():
                for i, own in enumerate(word):
                    if own != letter:
                        continue
                    for direction, (dr, dc) in STEP.items():
                        r, c = gr - dr * i, gc - dc * i
                        crossed = fits(grid, owners, word, r, c, direction)
                        if crossed > 0:
                            cells_of = {(r + dr * k, c + dc * k) for k in range(len(word))}
                            rows, cols = span(set(grid) | cells_of)
                            if rows <= MAX_SIDE and cols <= MAX_SIDE:
                                options.append((crossed, rng.random(), word, r, c, direction))
            if options:
                _, _, word, r, c, direction = max(options)
                dr, dc = STEP[direction]
                for k, letter in enumerate(word):
                    grid[(r + dr * k, c + dc * k)] = letter
                    owners.setdefault((r + dr * k, c + dc * k), set()).add(direction)
                laid.append((word, r, c, direction))
        if len(laid) == count:
            return laid
    return None


def as_puzzle(pid, difficulty, letters, laid):
    top = min(r for _, r, _, _ in laid)
    right = min(c for _, _, c, _ in laid)
    grid = {}
    for word, r, c, direction in laid:
        dr, dc = STEP[direction]
        for k in range(len(word)):
            grid[(r + dr * k, c + dc * k)] = True
    rows, cols = span(grid)
    words = [{"word": w, "row": r - top, "col": c - right, "dir": d} for w, r, c, d in laid]
    words.sort(key=lambda w: (w["row"], w["col"], w["dir"]))
    return {"id": pid, "difficulty": difficulty, "letters": letters, "rows": rows, "cols": cols, "words": words}


def wheels(pool, size):
    """(wheel letters, its longest word) for every wheel of this size: a word of the size itself, or for the
    largest wheels also a word one letter shorter with one more letter that spells the most."""
    out = [(tuple(sorted(w)), w) for w in pool if len(w) == size]
    if size == WHEEL[1]:
        common = [letter for letter, _ in Counter("".join(pool)).most_common(12)]
        for word in pool:
            if len(word) == size - 1:
                best = max(common, key=lambda extra: (sum(spellable(w, word + extra) for w in pool), extra))
                out.append((tuple(sorted(word + best)), word))
    return sorted(set(out))


class Generator:
    def __init__(self, pool, verbs, seed=SEED):
        self.pool, self.verbs = pool, verbs
        self.rng = random.Random(seed)
        self.wheels = {size: wheels(pool, size) for size in range(WHEEL[0], WHEEL[1] + 1)}
        self.used = {}  # word -> days it is laid on

    def free(self, word, day):
        return all(min((day - d) % DAYS, (d - day) % DAYS) >= REPEAT_GAP for d in self.used.get(word, []))

    def puzzle(self, pid, difficulty, day=None, avoid=()):
        size, count = SHAPES[difficulty]
        choices = list(self.wheels[size])
        self.rng.shuffle(choices)
        for letters, longest in choices:
            ok = (lambda w: w not in avoid) if day is None else (lambda w: self.free(w, day) and w not in avoid)
            if not ok(longest):
                continue
            others = [w for w in self.pool if w != longest and spellable(w, letters) and ok(w)]
            verbs = [w for w in others if w in self.verbs]
            self.rng.shuffle(verbs)
            others = [w for w in others if w not in self.verbs] + verbs[:MAX_VERB_FORMS - (longest in self.verbs)]
            if len(others) < count - 1:
                continue
            laid = lay_out([longest] + others, count, self.rng)
            if not laid:
                continue
            wheel = list(letters)
            self.rng.shuffle(wheel)
            if day is not None:
                for word, _, _, _ in laid:
                    self.used.setdefault(word, []).append(day)
            return as_puzzle(pid, difficulty, wheel, laid)
        raise SystemExit(f"no puzzle of difficulty {difficulty} for {pid}: the word list is too thin")


def generate(pool, verbs, days=DAYS):
    gen = Generator(pool, verbs)
    out = {"version": 1, "intro": [], "days": []}
    for day in range(days):
        out["days"].append(gen.puzzle(f"d{day + 1:03}", DIFFICULTY[weekday(day)], day))
    # The intro ones are met on a player's first days, before the cycle: they only avoid each other.
    taken = set()
    for n in range(INTRO):
        puzzle = gen.puzzle(f"i{n + 1}", INTRO_DIFFICULTY, avoid=taken)
        taken |= {w["word"] for w in puzzle["words"]}
        out["intro"].append(puzzle)
    return out


def pool_text(pool):
    # One puzzle a line, so that a puzzle reads as one entry in a diff.
    def lines(puzzles):
        return ",\n  ".join(json.dumps(p, ensure_ascii=False, separators=(", ", ": ")) for p in puzzles)
    return ('{"version": 1,\n "intro": [\n  ' + lines(pool["intro"]) + "\n ],\n \"days\": [\n  " +
            lines(pool["days"]) + "\n ]}\n")


def known_words(bonus=None):
    """A word of the language: the dictionary's, or one of our reviewed bonus words."""
    dictionary, bonus = Dictionary(), read_bonus_words() if bonus is None else bonus
    return lambda word: word in bonus or dictionary.knows(word)


def read_pool(path=POOL):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


TABLE_BEGIN, TABLE_END = "<!-- daily table: written by tools/build_steps.py -->", "<!-- end of daily table -->"


def table(pool, bonus):
    """The daily pool in figures: puzzles per difficulty, letters per wheel, words per grid, and the bonus
    words a wheel spells beside its grid's words."""
    puzzles = pool["days"] + pool["intro"]
    extra = [sum(1 for w in bonus if spellable(w, p["letters"]) and w not in {x["word"] for x in p["words"]})
             for p in puzzles]

    def counted(values, label):
        return ", ".join(f"{label.format(n)}: {count}" for n, count in sorted(Counter(values).items()))
    names = ("Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday")
    week = [(SATURDAY + k) % 7 for k in range(7)]
    lines = [f"| | the daily puzzles ({len(pool['days'])} days and {len(pool['intro'])} intro ones) |",
             "|---|---|",
             "| puzzles per difficulty | " + counted((p["difficulty"] for p in puzzles), "difficulty {}") + " |",
             "| difficulty by weekday | " + ", ".join(f"{names[w]} {DIFFICULTY[w]}" for w in week) + " |",
             "| letters per wheel | " + counted((len(p["letters"]) for p in puzzles), "{} letters") + " |",
             "| words per grid | " + counted((len(p["words"]) for p in puzzles), "{} words") + " |",
             "| grids (rows×columns) | " + f"{min(p['rows'] for p in puzzles)} to {max(p['rows'] for p in puzzles)} rows, "
             f"{min(p['cols'] for p in puzzles)} to {max(p['cols'] for p in puzzles)} columns |",
             "| distinct grid words | " + str(len({w["word"] for p in puzzles for w in p["words"]})) + " |",
             f"| bonus words a wheel spells (median per puzzle) | {statistics.median(extra):g} |"]
    return "\n".join(lines) + "\n"


def show(puzzle, bonus):
    grid = {}
    for word in puzzle["words"]:
        for cell, letter in zip(cells(word), word["word"]):
            grid[cell] = letter
    print(f"{puzzle['id']}  difficulty {puzzle['difficulty']}  wheel {' '.join(puzzle['letters'])}")
    for r in range(puzzle["rows"]):
        # Column 0 is on the right, as the board shows it.
        print(" ".join(grid.get((r, c), "·") for c in reversed(range(puzzle["cols"]))))
    answers = {w["word"] for w in puzzle["words"]}
    print("words: " + " ".join(w["word"] for w in puzzle["words"]))
    print("bonus words: " + " ".join(sorted(w for w in bonus if spellable(w, puzzle["letters"]) and w not in answers)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--write", action="store_true", help="generate the pool again and write it")
    parser.add_argument("--show", type=int, metavar="N", help="print day N (from 0)")
    args = parser.parse_args()
    if args.write:
        bonus = read_bonus_words()
        forms, _, _ = verb_forms()
        with open(POOL, "w", encoding="utf-8") as f:
            f.write(pool_text(generate(grid_words(bonus), set(forms))))
    pool = read_pool()
    if args.show is not None:
        show(pool["days"][args.show], read_bonus_words())
        return
    faults = pool_faults(pool, known_words(), alphabet())
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(pool['days'])} days, {len(pool['intro'])} intro puzzles: {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
