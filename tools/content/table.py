"""The content table of tools/content/README.md: steps per kind per part of the map, the average answer length
per part, the answers no other step of the map repeats, the bonus words a letter grid lets a player trace,
and the board sizes per part. Written by tools/build_steps.py --write between the README's markers,
and checked against the sources by a plain run."""
import statistics
from collections import defaultdict

from content.checks import part_of
from content.map_checks import compared
from content.scattered_letters import bonus_traceable

BEGIN, END = "<!-- table: written by tools/build_steps.py -->", "<!-- end of table -->"
NAMES = {"crossword": "crossword", "four_pictures": "four pictures", "scattered_letters": "scattered letters",
         "question_segments": "question segments", "quick_question": "quick question"}
PARTS = ("1–100", "101–200", "201–299")


def board(level):
    """A level's board as "rows×columns" where its kind has a grid."""
    if hasattr(level, "hh") and hasattr(level, "vv"):
        return (level.vv, level.hh)
    if hasattr(level, "rows"):
        return (len(level.rows), len(level.rows[0]) if level.rows else 0)
    return None


def table(placed, bonus):
    """placed: (step, kind, answers, level) of every authored step; bonus: the bonus words."""
    steps = defaultdict(lambda: [0, 0, 0])
    letters, answers = [0, 0, 0], [0, 0, 0]
    boards = defaultdict(lambda: [[], [], []])
    bonus_counts = [[], [], []]
    for step, kind, words, level in placed:
        part = part_of(step) - 1
        steps[kind][part] += 1
        for answer in words:
            letters[part] += len(answer.replace(" ", ""))
            answers[part] += 1
        if kind == "scattered_letters":
            bonus_counts[part].append(len(bonus_traceable(level, bonus)))
        size = board(level)
        if size:
            boards[kind][part].append(size)
    # An answer is unique when no other answer on the whole map is the same word (the article set aside).
    counts = defaultdict(int)
    for _, _, words, _ in placed:
        for answer in words:
            counts[compared(answer)] += 1
    unique = [0, 0, 0]
    for step, _, words, _ in placed:
        unique[part_of(step) - 1] += sum(1 for answer in words if counts[compared(answer)] == 1)
    lines = ["| | part 1 (steps " + PARTS[0] + ") | part 2 (" + PARTS[1] + ") | part 3 (" + PARTS[2] + ") |",
             "|---|---|---|---|"]
    for kind, name in NAMES.items():
        lines.append(f"| {name}: steps | " + " | ".join(str(n) for n in steps[kind]) + " |")
    lines.append("| all kinds: steps | " + " | ".join(str(sum(steps[k][p] for k in steps)) for p in range(3)) + " |")
    lines.append("| average answer length (letters) | " +
                 " | ".join(f"{letters[p] / answers[p]:.1f}" if answers[p] else "–" for p in range(3)) + " |")
    lines.append("| answers unique across the map | " + " | ".join(f"{unique[p]} of {answers[p]}" for p in range(3)) + " |")
    lines.append("| scattered letters: bonus words available (median per grid) | " +
                 " | ".join(f"{statistics.median(c):g}" if c else "–" for c in bonus_counts) + " |")
    for kind in NAMES:
        if kind not in boards:
            continue

        def span(sizes):
            if not sizes:
                return "–"
            small, large = min(sizes, key=lambda s: s[0] * s[1]), max(sizes, key=lambda s: s[0] * s[1])
            return f"{small[0]}×{small[1]}" if small == large else f"{small[0]}×{small[1]} to {large[0]}×{large[1]}"
        lines.append(f"| {NAMES[kind]}: grids (rows×columns) | " + " | ".join(span(boards[kind][p]) for p in range(3)) + " |")
    return "\n".join(lines) + "\n"


def with_table(readme, text, begin=BEGIN, end=END):
    """The README's text with the table between its markers replaced."""
    head, _, rest = readme.partition(begin)
    _, _, tail = rest.partition(end)
    return head + begin + "\n" + text + end + tail
