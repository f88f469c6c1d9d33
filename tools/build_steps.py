#!/usr/bin/env python3
"""The shipped steps: every kind's levels (tools/content/<kind>.py) at the steps the plan gives them
(tools/content/plan.py), checked and written into assets/steps/steps.json with their pictures.

A kind's row in the table of kinds (assets/game_data/puzzle_kinds.json, which the game reads too) gives its
type and its folder of pictures. Its level source provides LEVELS (in play order), record(level, codes) ->
the level record (an exception names a fault), pictures(level, step, img_url) -> [(path under assets, emoji
code point or None)] (None: the path must not exist), and may provide show(level, codes). A level's picture set (img_url) is its
number in LEVELS, from 1.

    python3 tools/build_steps.py                  check steps.json and the pictures against the sources
    python3 tools/build_steps.py --write          write steps.json, the bonus words and the tables of
                                                  tools/content/README.md (the daily puzzles are generated
                                                  by tools/content/daily.py --write)
    python3 tools/build_steps.py --emoji DIR      copy the pictures from DIR (the emoji package's assets
                                                  folder, see assets/emoji/README.md)
    python3 tools/build_steps.py --show KIND N    print level N of a kind
"""
import argparse
import importlib
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import plan  # noqa: E402
from content.checks import check_words  # noqa: E402
from content.map_checks import check_map  # noqa: E402
from content.common import ASSETS, ROOT, STEPS, alphabet, kinds  # noqa: E402
from content import daily, words  # noqa: E402
from content.table import table, with_table  # noqa: E402

README = os.path.join(ROOT, "tools", "content", "README.md")

# The type of each kind, from the table of kinds.
TYPES = {name: row["type"] for name, row in kinds().items()}
# The first steps teach the kinds one by one; after them no kind runs longer than this.
FREE_RUNS_UNTIL, MAX_RUN = 20, 3


def level_source(kind):
    try:
        return importlib.import_module(f"content.{kind}")
    except ModuleNotFoundError as missing:
        if missing.name != f"content.{kind}":
            raise
        return None


def planned_steps(faults):
    """Step -> kind, every step from 1 to the last one listed exactly once."""
    by_step = {}
    for kind, steps in plan.KINDS.items():
        if kind not in TYPES:
            faults.append(f"plan: unknown kind {kind!r}")
        for step in steps:
            if step in by_step:
                faults.append(f"plan: step {step} is listed for {by_step[step]} and {kind}")
            by_step[step] = kind
    last = max(by_step, default=0)
    for step in range(1, last + 1):
        if step not in by_step:
            faults.append(f"plan: step {step} is listed for no kind")
    # Past the first steps the kinds take turns: no kind plays more than MAX_RUN steps in a row.
    run = 0
    for step in range(FREE_RUNS_UNTIL + 1, last + 1):
        run = run + 1 if step > FREE_RUNS_UNTIL + 1 and by_step.get(step) == by_step.get(step - 1) else 1
        if run > MAX_RUN:
            faults.append(f"plan: {by_step.get(step)} plays {run} steps in a row up to step {step}")
    return by_step, last


def entries(codes, faults):
    """The step entries in step order, every picture they need: (step, path, emoji or None), and the words of
    each authored step: (step, kind, answers, clues, level)."""
    by_step, last = planned_steps(faults)
    sources = {kind: level_source(kind) for kind in plan.KINDS}
    for kind, source in sources.items():
        if source and len(source.LEVELS) > len(plan.KINDS[kind]):
            faults.append(f"{kind}: {len(source.LEVELS)} levels but {len(plan.KINDS[kind])} steps in the plan")
    out, pictures, placed = [], [], []
    for step in range(1, last + 1):
        kind = by_step.get(step)
        source = sources.get(kind)
        index = plan.KINDS[kind].index(step) if kind else -1
        if not source or index >= len(source.LEVELS):
            out.append({"type": TYPES.get(kind, 0), "img_url": 0, "json": None})
            continue
        level, img_url = source.LEVELS[index], index + 1
        try:
            record = source.record(level, codes)
        except ValueError as fault:
            faults.append(f"step {step} ({kind} level {img_url}): {fault}")
            record = None
        out.append({"type": TYPES[kind], "img_url": img_url, "json": record})
        pictures += [(step, path, emoji) for path, emoji in source.pictures(level, step, img_url)]
        placed.append((step, kind, source.answers(level), source.clues(level), level))
    return out, pictures, placed


def steps_text(steps):
    # One step a line, each level record on one line, so that a level reads as one entry in a diff.
    lines = [json.dumps(entry, ensure_ascii=False, separators=(", ", ": ")) for entry in steps]
    return '{"steps": [\n ' + ",\n ".join(lines) + "\n]}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--write", action="store_true", help="write steps.json")
    parser.add_argument("--emoji", metavar="DIR", help="copy the pictures from this folder")
    parser.add_argument("--show", nargs=2, metavar=("KIND", "N"), help="print level N of a kind")
    args = parser.parse_args()
    codes = alphabet()

    if args.show:
        kind, number = args.show[0], int(args.show[1])
        source = level_source(kind)
        if not source or not 1 <= number <= len(source.LEVELS) or not hasattr(source, "show"):
            sys.exit(f"no level {number} of {kind} to show")
        source.show(source.LEVELS[number - 1], codes)
        return

    faults = []
    steps, pictures, placed = entries(codes, faults)
    # A word fault (spelling, a repeat, a pattern) fails the check but leaves the records whole: they are
    # still written, so that one kind's words under review do not hold up the others.
    record_faults = len(faults)
    check_words([entry[:4] for entry in placed], faults)
    check_map(placed, faults)
    # The bonus words come from the levels' answers too, and the daily puzzles lay only known words.
    bonus = set(words.check(faults, write=args.write and not faults[:record_faults]))
    pool = daily.read_pool()
    faults += daily.pool_faults(pool, daily.known_words(bonus), codes)
    text = steps_text(steps)
    readme = open(README, encoding="utf-8").read()
    counted = with_table(readme, table([(step, kind, answers, level) for step, kind, answers, _, level in placed],
                                       bonus))
    counted = with_table(counted, daily.table(pool, bonus), daily.TABLE_BEGIN, daily.TABLE_END)
    if args.write and not faults[:record_faults]:
        with open(STEPS, "w", encoding="utf-8") as f:
            f.write(text)
        with open(README, "w", encoding="utf-8") as f:
            f.write(counted)
    elif not args.write:
        if open(STEPS, encoding="utf-8").read() != text:
            faults.append(f"{os.path.relpath(STEPS, ROOT)} differs from the level sources; run with --write")
        if readme != counted:
            faults.append(f"{os.path.relpath(README, ROOT)}: its table differs from the level sources; run with --write")
    for step, path, emoji in pictures:
        file = os.path.join(ASSETS, path)
        if emoji and args.emoji:
            os.makedirs(os.path.dirname(file), exist_ok=True)
            shutil.copyfile(os.path.join(args.emoji, emoji + ".webp"), file)
        elif not emoji and args.emoji and os.path.exists(file):
            os.remove(file)
        if emoji and not os.path.exists(file):
            faults.append(f"step {step}: no picture assets/{path} (emoji {emoji})")
        if not emoji and os.path.exists(file):
            faults.append(f"step {step}: assets/{path} exists, but the level wants no picture there")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    authored = sum(1 for entry in steps if entry["json"] is not None)
    print(f"{len(steps)} steps, {authored} with their level, pictures ok")


if __name__ == "__main__":
    main()
