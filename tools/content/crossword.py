"""The crossword levels (type 1): words placed on a grid, built into level records.

A level is its grid size and its questions, each a word placed at (column, row, direction):

    Level(number, hh, vv, [(column, row, "h" | "v", word, clue, picture), ...])

The levels themselves are in tools/content/crossword_levels.py (LEVELS, in play order). The number is the
level's picture set (img_url): its pictures are web<number>/img<k>. Columns are the grid's strips, counted
from the right-hand edge (strip 0 is the rightmost, as the board lays them out), rows from the top. "h" runs
from the start cell to the left (the reading direction), "v" runs down. A word is spelled with the game's own
letters (game/Script_main/Chars.cpp: hamza carriers, alef maksura and teh marbuta are letters of their own).
The picture is an emoji code point of the Fluent Emoji 3D set, or None for a question shown by its clue
alone (a question with a picture shows the picture and hides its clue until the player buys it, so the
picture alone must name the answer).

Checks: every letter is in the alphabet, every word fits the grid and has 1 to 10 letters, crossing words
agree on their shared letter, no two words run into each other end to end or side by side (a letter touches
another word only where it crosses it), all words hang together.

Layouts are made with the generator and pasted in:

    python3 tools/content/crossword.py HH VV SEED WORD...

prints a placement of the words (in the order given) on a grid of at most HH strips by VV rows, trimmed to
the cells it uses, as Level lines with the clue and picture to fill in. It places the longest word first,
then each time the longest word left that can cross the words placed, where it crosses the most of them
(ties broken by SEED), and backs up when the words left find no place; the same arguments always give the
same layout.

Built into assets/steps/steps.json by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
import os
import random
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from content.common import alphabet, picture_folder
    from content.crossword_levels import LEVELS, Level
else:
    from content.common import picture_folder
    from content.crossword_levels import LEVELS, Level  # noqa: F401 (LEVELS is read by build_steps)

MAX_ANSWER = 10


def cells_of(column, row, direction, length):
    step = (1, 0) if direction == "h" else (0, 1)
    return [(column + step[0] * i, row + step[1] * i) for i in range(length)]


def build(level, codes):
    """The level record and the picture of each question, or an exception naming the fault."""
    where = f"crossword level {level.number}"
    grid = {}  # (column, row) -> (letter, set of word numbers)
    spans = []
    for n, (column, row, direction, word, clue, picture) in enumerate(level.words):
        name = f"{where}, word {n + 1} ({word})"
        if direction not in ("h", "v"):
            raise ValueError(f"{name}: direction is 'h' or 'v', not {direction!r}")
        if not 1 <= len(word) <= MAX_ANSWER:
            raise ValueError(f"{name}: {len(word)} letters; an answer has 1 to {MAX_ANSWER}")
        if not clue.strip():
            raise ValueError(f"{name}: no clue")
        for letter in word:
            if letter not in codes:
                raise ValueError(f"{name}: {letter!r} (U+{ord(letter):04X}) is not a letter of the game")
        cells = cells_of(column, row, direction, len(word))
        for c, r in cells:
            if not (0 <= c < level.hh and 0 <= r < level.vv):
                raise ValueError(f"{name}: cell ({c}, {r}) is outside the {level.hh} x {level.vv} grid")
        for (c, r), letter in zip(cells, word):
            if (c, r) in grid and grid[(c, r)][0] != letter:
                raise ValueError(f"{name}: crosses another word at ({c}, {r}) with {letter} against {grid[(c, r)][0]}")
            grid.setdefault((c, r), (letter, set()))[1].add(n)
        spans.append((cells, direction))

    # Two words in the same direction never share a cell, and a word's ends are free.
    for n, (cells, direction) in enumerate(spans):
        name = f"{where}, word {n + 1} ({level.words[n][3]})"
        for other in range(n):
            if spans[other][1] == direction and set(cells) & set(spans[other][0]):
                raise ValueError(f"{name}: lies along word {other + 1} ({level.words[other][3]})")
        step = (1, 0) if direction == "h" else (0, 1)
        before = (cells[0][0] - step[0], cells[0][1] - step[1])
        after = (cells[-1][0] + step[0], cells[-1][1] + step[1])
        for end in (before, after):
            if end in grid:
                raise ValueError(f"{name}: runs into the letter at {end}")
        # Side by side: a letter's neighbours across the word belong to a word crossing it there.
        side = (step[1], step[0])
        for c, r in cells:
            for dc, dr in (side, (-side[0], -side[1])):
                neighbour = (c + dc, r + dr)
                if neighbour in grid and not (grid[neighbour][1] & grid[(c, r)][1] - {n}):
                    raise ValueError(f"{name}: the letter at ({c}, {r}) touches the letter at {neighbour}")

    # One connected grid.
    seen, todo = set(), [0]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        for cell in spans[n][0]:
            todo.extend(grid[cell][1] - seen)
    if len(seen) != len(spans):
        loose = [level.words[n][3] for n in range(len(spans)) if n not in seen]
        raise ValueError(f"{where}: words {loose} do not cross the others")

    # Cell index: strip * vv + position in the strip.
    chars = [-1] * (level.hh * level.vv)
    for (c, r), (letter, _) in grid.items():
        chars[c * level.vv + r] = codes[letter]
    qus = [{"ans": [c * level.vv + r for c, r in cells], "hint": word[4]}
           for (cells, _), word in zip(spans, level.words)]
    return {"chars": chars, "qus": qus, "hh": level.hh, "vv": level.vv, "url_img": level.number}


def record(level, codes):
    """The level record; an exception names the fault."""
    return build(level, codes)


def pictures(level, step, img_url):
    """(path under assets, emoji code point or None): question k's picture, or a path that must not exist
    for a question shown by its clue alone."""
    folder = picture_folder("crossword", step, img_url)
    return [(f"{folder}/img{k}.webp", word[5]) for k, word in enumerate(level.words, 1)]


def show(level, codes):
    """Prints the grid as the board lays it out, then the questions."""
    build(level, codes)
    grid = {}
    for column, row, direction, word, _, _ in level.words:
        for cell, letter in zip(cells_of(column, row, direction, len(word)), word):
            grid[cell] = letter
    for r in range(level.vv):
        # Strip 0 is on the right.
        print(" ".join(grid.get((c, r), "·") for c in reversed(range(level.hh))))
    for n, (column, row, direction, word, clue, picture) in enumerate(level.words):
        print(f"{n + 1:2}. {word} ({column}, {row}, {direction}) {clue}" + (f"  [{picture}]" if picture else ""))


def answers(level):
    """The words a player must find."""
    return [word for _, _, _, word, _, _ in level.words]


def clues(level):
    """The questions the player reads."""
    return [clue for _, _, _, _, clue, _ in level.words]


def fit(grid, word, column, row, direction, hh, vv):
    """How many placed words the word crosses at (column, row, direction); -1 when it may not lie there.
    grid: cell -> (letter, directions of the words through it)."""
    step = (1, 0) if direction == "h" else (0, 1)
    cells = cells_of(column, row, direction, len(word))
    if not all(0 <= c < hh and 0 <= r < vv for c, r in cells):
        return -1
    for end in ((column - step[0], row - step[1]), (cells[-1][0] + step[0], cells[-1][1] + step[1])):
        if end in grid:
            return -1
    crossings = 0
    for (c, r), letter in zip(cells, word):
        if (c, r) in grid:
            if grid[(c, r)][0] != letter or direction in grid[(c, r)][1]:
                return -1
            crossings += 1
        elif (c + step[1], r + step[0]) in grid or (c - step[1], r - step[0]) in grid:
            return -1
    return crossings


def layout(hh, vv, words, seed, budget=200000):
    """(column, row, direction) of each word, in the order given, trimmed to the cells used, and the
    trimmed size (hh, vv); None when no layout is found."""
    rng = random.Random(seed)
    order = sorted(range(len(words)), key=lambda i: -len(words[i]))
    grid, placed, tries = {}, {}, [0]

    def put(word, column, row, direction):
        for cell, letter in zip(cells_of(column, row, direction, len(word)), word):
            grid.setdefault(cell, (letter, set()))[1].add(direction)

    def take(word, column, row, direction):
        for cell in cells_of(column, row, direction, len(word)):
            grid[cell][1].discard(direction)
            if not grid[cell][1]:
                del grid[cell]

    def options_for(word, first):
        out = []
        for direction in "hv":
            for column in range(hh):
                for row in range(vv):
                    crossings = fit(grid, word, column, row, direction, hh, vv)
                    if crossings > 0 or (first and crossings == 0):
                        out.append((-crossings, rng.random(), column, row, direction))
        return sorted(out)

    def place(left):
        if not left:
            return True
        # The longest word that crosses the grid somewhere; a word that crosses none yet waits.
        for i in left:
            options = options_for(words[i], len(left) == len(words))
            if options:
                break
        else:
            return False
        rest = [j for j in left if j != i]
        for _, _, column, row, direction in options:
            tries[0] += 1
            if tries[0] > budget:
                return False
            put(words[i], column, row, direction)
            placed[i] = (column, row, direction)
            if place(rest):
                return True
            take(words[i], column, row, direction)
            del placed[i]
        return False

    if not place(order):
        return None
    left, top = min(c for c, _ in grid), min(r for _, r in grid)
    size = (max(c for c, _ in grid) - left + 1, max(r for _, r in grid) - top + 1)
    return [(c - left, r - top, d) for c, r, d in (placed[i] for i in range(len(words)))], size


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__.split("Layouts are made")[1].split("Built into")[0].strip())
    h, v, s = (int(x) for x in sys.argv[1:4])
    found = layout(h, v, sys.argv[4:], s)
    if not found:
        sys.exit("no layout found; try another seed or a larger grid")
    places, (h, v) = found
    level = Level(0, h, v, [(c, r, d, w, "CLUE", None) for (c, r, d), w in zip(places, sys.argv[4:])])
    show(level, alphabet())
    print(f"    Level(N, {h}, {v}, [")
    for c, r, d, w, _, _ in level.words:
        print(f'        ({c}, {r}, "{d}", "{w}", "CLUE", None),')
    print("    ]),")
