"""The scattered-letters levels (type 2): a grid of letter tiles in which every word of a theme is hidden as a
path of neighbouring tiles, built into level records.

A level is its theme, its picture and its grid, row by row, with the hidden words in play order (LEVELS, in
play order, are kept in scattered_letters_levels.py):

    Level("theme", "emoji code point", ["row 0", "row 1", ...], ["word", ...])

A row is written as the board shows it: its first letter is column 0, on the right-hand edge (an Arabic string
shows its first letter on the right), and "·" is a blank tile. Rows and columns count from 0, the cell index is
row * vv + column. A word is spelled with the game's own letters (game/Script_main/Chars.cpp: hamza carriers,
alef maksura and teh marbuta are letters of their own); a space makes a multi-word answer (written -3 between
its words' cells). The words' paths are not written down: each word must be spelled by exactly one path of
neighbouring tiles (across, down or diagonal, no tile twice) in the whole grid, so the tool finds it, and the
player cannot trace a word anywhere but where the game expects it (nor backwards: a word that reads the same
both ways has two paths).

Checks: rows of one length, every letter in the alphabet, every word spelled by exactly one path, the paths
share no tile and cover every letter tile, each word box fits the screen (word i goes to box 1 when
i < count / 2, else box 2; labels are as wide as the game makes them), the picture is set.

Layouts are made with the generator and pasted in:

    python3 tools/content/scattered_letters.py [--theme THEME] ROWS COLUMNS BLANKS SEED WORD...

prints rows in which the words hide on random turning paths and each has one path only, and in which no other
word of the theme THEME (tools/content/reviewed/themes.txt) can be traced when --theme THEME comes first.

Built into assets/steps/steps.json by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
import os
import random
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from content.common import alphabet, picture_folder
    from content.scattered_letters_levels import LEVELS, Level
else:
    from content.common import picture_folder
    from content.scattered_letters_levels import LEVELS, Level

BLANK = "·"
SPACE = -3
# The word boxes of the scene "Game2": their width, and the spacing between labels.
BOX_WIDTH = 404
LABEL_SPACING = 8

def neighbours(cell, hh, vv):
    row, column = divmod(cell, vv)
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            r, c = row + dr, column + dc
            if (dr or dc) and 0 <= r < hh and 0 <= c < vv:
                yield r * vv + c


def paths_spelling(letters, grid, hh, vv, limit=2):
    """Every path of neighbouring cells that spells `letters` (up to `limit` of them)."""
    found = []

    def extend(path):
        if len(found) >= limit:
            return
        if len(path) == len(letters):
            found.append(list(path))
            return
        for cell in neighbours(path[-1], hh, vv):
            if cell not in path and grid[cell] == letters[len(path)]:
                path.append(cell)
                extend(path)
                path.pop()

    for start, letter in enumerate(grid):
        if letter == letters[0]:
            extend([start])
    return found


def label_width(text):
    """The label width the game gives a word of this many characters (UTF-16 units, spaces included)."""
    n = len(text.encode("utf-16-le")) // 2
    return {2: 60, 3: 60, 4: 60, 5: 80, 6: 80, 7: 100, 8: 120, 9: 140, 10: 160, 11: 180}.get(n, 200)


def build(level, codes, number):
    """The level record, or an exception naming the fault."""
    where = f"scattered letters level {number} ({level.theme})"
    hh, vv = len(level.rows), len(level.rows[0]) if level.rows else 0
    if hh < 1 or vv < 1 or hh * vv < 2:
        raise ValueError(f"{where}: a grid needs at least 2 tiles")
    for r, row in enumerate(level.rows):
        if len(row) != vv:
            raise ValueError(f"{where}: row {r} has {len(row)} tiles, row 0 has {vv}")
    grid = "".join(level.rows)
    for k, letter in enumerate(grid):
        if letter != BLANK and letter not in codes:
            raise ValueError(f"{where}: tile {k} holds {letter!r} (U+{ord(letter):04X}), not a letter of the game")
    if not level.words:
        raise ValueError(f"{where}: no words")
    if not level.picture:
        raise ValueError(f"{where}: no picture")

    owner = {}
    qus = []
    for n, word in enumerate(level.words):
        name = f"{where}, word {n + 1} ({word})"
        letters = word.replace(" ", "")
        if len(letters) < 2:
            raise ValueError(f"{name}: a word has at least 2 letters")
        for letter in letters:
            if letter not in codes:
                raise ValueError(f"{name}: {letter!r} (U+{ord(letter):04X}) is not a letter of the game")
        paths = paths_spelling(letters, grid, hh, vv)
        if not paths:
            raise ValueError(f"{name}: no path of neighbouring tiles spells it")
        if len(paths) > 1:
            raise ValueError(f"{name}: two paths spell it ({paths[0]} and {paths[1]}); the player could trace "
                             "the one the game does not expect")
        path = paths[0]
        for cell in path:
            if cell in owner:
                raise ValueError(f"{name}: shares tile {cell} with word {owner[cell] + 1}; once one is found the "
                                 "other can never be")
            owner[cell] = n
        # The space between the words of an answer sits between their cells.
        ans, i = [], 0
        for part in word.split(" "):
            if ans:
                ans.append(SPACE)
            ans += path[i:i + len(part)]
            i += len(part)
        qus.append({"ans": ans})
    for k, letter in enumerate(grid):
        if letter != BLANK and k not in owner:
            raise ValueError(f"{where}: tile {k} ({letter}) is in no word, so the level can never be won")

    half = len(level.words) // 2
    for box, words in (("1", level.words[:half]), ("2", level.words[half:])):
        width = sum(label_width(w) for w in words) + LABEL_SPACING * max(0, len(words) - 1)
        if width > BOX_WIDTH:
            raise ValueError(f"{where}: word box {box} is {width} wide ({words}); it holds {BOX_WIDTH}")

    chars = [-1 if letter == BLANK else codes[letter] for letter in grid]
    return {"hh": hh, "vv": vv, "chars": chars, "qus": qus}


def record(level, codes):
    """The level record; an exception names the fault."""
    number = LEVELS.index(level) + 1 if level in LEVELS else 0
    out = build(level, codes, number)
    out["url_img"] = number
    return out


def pictures(level, step, img_url):
    """The level's one picture, loaded by the launcher as <part>/type2/img<set>."""
    return [(f"{picture_folder('scattered_letters', step, img_url)}/img{img_url}.webp", level.picture)]


def show(level, codes):
    """Prints the grid as the board lays it out (column 0 on the right), then each word's path."""
    built = build(level, codes, LEVELS.index(level) + 1 if level in LEVELS else 0)
    for row in level.rows:
        print(" ".join(reversed(row)))
    for n, (word, q) in enumerate(zip(level.words, built["qus"])):
        print(f"{n + 1:2}. {word}: {q['ans']}")
    from content.map_checks import read_themes

    theme = read_themes([]).get(level.theme, set())
    print("theme words that can be traced: " + " ".join(sorted(traceable(level, theme))))
    from content.words import read_bonus_words

    print("bonus words that can be traced: " + " ".join(sorted(bonus_traceable(level, read_bonus_words()))))


# --- The generator


class OutOfSteps(Exception):
    pass


def cover(words, cells, hh, vv, rng, budget=40000):
    """Disjoint paths spelling `words` (letters only) that cover `cells` exactly, each word spelled by its own
    path only, as the grid filled so far shows it: the letters of a word placed later can only add paths, so a
    word that is ambiguous now stays so. None when there is none, or when the search takes more than `budget`
    steps (another random start is cheaper than an exhaustive search)."""
    free = set(cells)
    grid = [None] * (hh * vv)
    steps = [0]

    def free_neighbours(cell):
        return [n for n in neighbours(cell, hh, vv) if n in free]

    def islands_fit(remaining):
        # Each island of free tiles must be filled by whole words.
        seen, smallest = set(), min(remaining) if remaining else 0
        for cell in free:
            if cell in seen:
                continue
            size, todo = 0, [cell]
            seen.add(cell)
            while todo:
                size += 1
                for n in free_neighbours(todo.pop()):
                    if n not in seen:
                        seen.add(n)
                        todo.append(n)
            if size < smallest:
                return False
        return bool(remaining) or not free

    def unique(placed):
        return all(len(paths_spelling(w, grid, hh, vv)) == 1 for w in placed)

    def place(index, out):
        if index == len(words):
            return not free
        # Start where the free tiles are tightest, so that corners are not left behind.
        starts = sorted(free, key=lambda c: (len(free_neighbours(c)), rng.random()))[:3]
        for start in starts:
            free.discard(start)
            grid[start] = words[index][0]
            if walk([start], index, out):
                return True
            grid[start] = None
            free.add(start)
        return False

    def walk(path, index, out):
        steps[0] += 1
        if steps[0] > budget:
            raise OutOfSteps()
        word = words[index]
        if len(path) == len(word):
            if islands_fit([len(w) for w in words[index + 1:]]) and unique(words[:index + 1]):
                out.append(list(path))
                if place(index + 1, out):
                    return True
                out.pop()
            return False
        options = free_neighbours(path[-1])
        rng.shuffle(options)
        for cell in options:
            free.discard(cell)
            grid[cell] = word[len(path)]
            path.append(cell)
            if walk(path, index, out):
                return True
            path.pop()
            grid[cell] = None
            free.add(cell)
        return False

    out = []
    try:
        return out if place(0, out) else None
    except OutOfSteps:
        return None


def generate(hh, vv, blanks, seed, words, codes, tries=400, avoid=()):
    """Rows in which each word hides on one path only, most of them turning, and none of the words `avoid`
    (the theme's other words) can be traced."""
    rng = random.Random(seed)
    letters = [w.replace(" ", "") for w in words]
    if sum(map(len, letters)) + blanks != hh * vv:
        sys.exit(f"{sum(map(len, letters))} letters and {blanks} blanks do not fill {hh} x {vv} tiles")
    for _ in range(tries):
        cells = list(range(hh * vv))
        blank = set(rng.sample(cells, blanks))
        order = sorted(range(len(words)), key=lambda i: (-len(letters[i]), rng.random()))
        paths = cover([letters[i] for i in order], [c for c in cells if c not in blank], hh, vv, rng)
        if not paths:
            continue
        grid = [BLANK] * (hh * vv)
        straight = 0
        for i, path in zip(order, paths):
            for cell, letter in zip(path, letters[i]):
                grid[cell] = letter
            moves = {(b // vv - a // vv, b % vv - a % vv) for a, b in zip(path, path[1:])}
            straight += len(moves) == 1
        if straight > len(words) // 3:
            continue
        rows = ["".join(grid[r * vv:(r + 1) * vv]) for r in range(hh)]
        try:
            build(Level("", "x", rows, words), codes, 0)
        except ValueError:
            continue
        if traceable(Level("", "x", rows, words), avoid):
            continue
        return rows
    sys.exit("no layout found; try another seed")


def traceable(level, words):
    """The words that some path of the level's grid spells."""
    grid, hh, vv = "".join(level.rows), len(level.rows), len(level.rows[0])
    return {word for word in words if paths_spelling(word.replace(" ", ""), grid, hh, vv, limit=1)}


def bonus_traceable(level, bonus):
    """The bonus words a player can trace in the level's grid: in the list, three letters or more, no answer
    (as the game takes them)."""
    answers = {word.replace(" ", "") for word in level.words}
    return {word for word in traceable(level, (w for w in bonus if len(w) >= 3)) if word not in answers}


def answers(level):
    """The words a player must find."""
    return list(level.words)


def clues(level):
    """The theme names the words; it asks no question."""
    return []


def theme_others(theme, words):
    """The words of the theme that a grid of these answers must not let the player trace."""
    from content import map_checks

    return map_checks.theme_others(map_checks.read_themes([]).get(theme, set()), words)


if __name__ == "__main__":
    args = sys.argv[1:]
    theme = None
    if args[:1] == ["--theme"] and len(args) > 1:
        theme, args = args[1], args[2:]
    if len(args) < 5:
        sys.exit(__doc__.split("Layouts are made")[1].split("Built into")[0].strip())
    h, v, b, s = (int(x) for x in args[:4])
    avoid = theme_others(theme, args[4:]) if theme else ()
    for line in generate(h, v, b, s, args[4:], alphabet(), avoid=avoid):
        print(f'        "{line}",')
