"""The daily pool's checks refuse a puzzle or a pool built to break them, and let the right form through."""
import copy
import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from content import daily  # noqa: E402
from content.common import alphabet  # noqa: E402

KNOWN = {"كتاب", "كتب", "بيت", "تبت", "كبت"}.__contains__


def puzzle(pid="d001", difficulty=1):
    # كتاب across the top; كتب down from its first letter and بيت down from its last:
    #   ب ا ت ك
    #   ي · · ت
    #   ت · · ب
    return {"id": pid, "difficulty": difficulty, "letters": ["ك", "ت", "ا", "ب", "ي"], "rows": 3, "cols": 4,
            "words": [{"word": "كتاب", "row": 0, "col": 0, "dir": "across"},
                      {"word": "كتب", "row": 0, "col": 0, "dir": "down"},
                      {"word": "بيت", "row": 0, "col": 3, "dir": "down"}]}


def changed(change):
    p = puzzle()
    change(p)
    return p


class Grids(unittest.TestCase):
    def test_a_sound_puzzle_passes(self):
        self.assertEqual(daily.grid_faults(puzzle(), KNOWN, alphabet()), [])

    CASES = [
        ("a word outside the dictionary and our lists", lambda p: p["words"][2].update(word="بيث"), "not in the"),
        ("a word the wheel cannot spell", lambda p: p.update(letters=["ك", "ت", "ا", "ب", "ن"]), "cannot spell"),
        ("crossing letters that disagree", lambda p: p["words"][1].update(word="تبت"), "crosses"),
        ("words side by side that spell nothing laid", lambda p: p["words"][2].update(col=1, row=1),
         "is no word laid there"),
        ("a word leaving the grid", lambda p: p.update(rows=2), "leaves"),
        ("an empty column", lambda p: p.update(cols=5), "empty row or column"),
        ("a wheel of four letters", lambda p: p.update(letters=["ك", "ت", "ا", "ب"]), "5 to 7 letters"),
        ("a grid wider than eight", lambda p: p.update(cols=9), "at most 8 x 8"),
        ("two words", lambda p: p["words"].pop(), "3 to 8 words"),
        ("a letter that is not the game's", lambda p: p["letters"].append("پ"), "not a letter of the game"),
        ("a difficulty of 6", lambda p: p.update(difficulty=6), "not 1 to 5"),
        ("one word twice", lambda p: p["words"].append(dict(p["words"][1], col=3, row=0, word="كتب")), "twice"),
    ]

    def test_each_fault_is_refused_with_its_reason(self):
        for name, change, reason in self.CASES:
            with self.subTest(name):
                faults = daily.grid_faults(changed(change), KNOWN, alphabet())
                self.assertTrue(any(reason in f for f in faults), faults)

    def test_a_grid_in_two_pieces_is_refused(self):
        # بيت moved two columns past كتاب: every run is still a word laid there, but the grid falls apart.
        p = changed(lambda p: p["words"][2].update(col=5))
        p["cols"] = 6
        faults = daily.grid_faults(p, KNOWN, alphabet())
        self.assertTrue(any("falls apart" in f for f in faults), faults)


def pool(days=daily.DAYS):
    out = {"version": 1, "intro": [puzzle(f"i{n}") for n in range(3)], "days": []}
    for day in range(days):
        p = puzzle(f"d{day:03}", daily.DIFFICULTY[daily.weekday(day)])
        # Each day its own words, so that only the case under test repeats one.
        for word in p["words"]:
            word["word"] += f"#{day}"
        out["days"].append(p)
    return out


def pool_faults(p):
    return daily.pool_faults(p, lambda w: True, alphabet())


def repeat_faults(p):
    return [f for f in pool_faults(p) if "days apart" in f]


# The grids are checked above; here only what the pool adds.
@mock.patch.object(daily, "grid_faults", lambda *args: [])
class Pools(unittest.TestCase):
    def test_a_sound_pool_passes(self):
        self.assertEqual(pool_faults(pool()), [])

    def test_a_word_back_within_thirty_days_is_refused_across_the_end_of_the_cycle(self):
        for first, second, refused in ((10, 39, True), (10, 40, False), (365, 5, True), (350, 9, False)):
            with self.subTest(days=(first, second)):
                p = pool()
                p["days"][second]["words"][0]["word"] = p["days"][first]["words"][0]["word"]
                self.assertEqual(bool(repeat_faults(p)), refused)

    def test_the_week_rises_from_saturday_to_friday_and_the_intro_is_easy(self):
        p = pool()
        friday = next(d for d in range(7) if daily.weekday(d) == 5)
        p["days"][friday]["difficulty"] = 1
        p["intro"][0]["difficulty"] = 3
        faults = pool_faults(p)
        self.assertTrue(any("difficulty falls" in f for f in faults), faults)
        self.assertTrue(any("intro puzzle is easy" in f for f in faults), faults)

    def test_a_pool_short_of_53_weeks_is_refused(self):
        faults = pool_faults(pool(370))
        self.assertTrue(any("371 wanted" in f for f in faults), faults)


class Generator(unittest.TestCase):
    def test_the_same_seed_lays_the_same_valid_puzzles(self):
        words = ["ملابس", "باسم", "سلام", "مال", "لبس", "سلم", "اسم", "ماس"]
        first = [daily.Generator(words, set()).puzzle(f"d{n}", 1) for n in range(2)]
        again = [daily.Generator(words, set()).puzzle(f"d{n}", 1) for n in range(2)]
        self.assertEqual(first, again)
        for p in first:
            self.assertEqual(daily.grid_faults(p, set(words).__contains__, alphabet()), [])


if __name__ == "__main__":
    unittest.main()
