"""The bonus words: built from our lists and the levels' answers, every word checked, the rejects kept out."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from content import scattered_letters, words  # noqa: E402
from content.common import alphabet  # noqa: E402
from content.scattered_letters_levels import Level  # noqa: E402


class Dictionary:
    def __init__(self, known):
        self.known = set(known)

    def knows(self, word):
        return word in self.known


def built(common, answers=(), accepted=(), rejected=None, known=None):
    faults = []
    out = words.bonus_words(common, set(answers), set(accepted), rejected or {}, alphabet(),
                            Dictionary(known if known is not None else list(common) + list(answers)), faults)
    return out, faults


class BonusWords(unittest.TestCase):
    def test_sorted_by_code_point_once_each_and_short_words_left_out(self):
        out, faults = built(["قمر", "باب", "قمر", "يد", "أسد", "اسم"])
        self.assertEqual(out, sorted({"قمر", "باب", "أسد", "اسم"}))
        self.assertEqual(faults, [])

    def test_our_own_word_outside_the_dictionary_or_the_alphabet_is_a_fault(self):
        for word, reason in (("بيث", "not in the Arabic dictionary"), ("كتـاب", "not a letter of the game"),
                             ("كِتاب", "not a letter of the game")):
            with self.subTest(word):
                out, faults = built(["باب", word], known=["باب"])
                self.assertEqual(out, ["باب"])
                self.assertTrue(any(reason in f for f in faults), faults)

    def test_answers_that_are_names_articles_or_rejected_are_left_out(self):
        out, faults = built(["باب"], answers=["نخلة", "باريس", "الشمر", "دمشق"], accepted=["باريس"],
                            rejected={"دمشق": "اسم مكان"})
        self.assertEqual(out, ["باب", "نخلة"])
        self.assertEqual(faults, [])

    def test_a_reject_that_keeps_nothing_out_and_a_word_both_listed_and_rejected_are_faults(self):
        _, faults = built(["باب"], rejected={"حلب": "اسم مكان", "باب": "خطأ"})
        self.assertTrue(any("'حلب' is no answer" in f for f in faults), faults)
        self.assertTrue(any("'باب' is also rejected" in f for f in faults), faults)

    def test_a_rejected_word_needs_its_reason(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
            f.write("# no reason yet\nحلب\n[اسم مكان]\nدمشق\n")
        try:
            rejected, faults = words.rejected_words(f.name)
        finally:
            os.remove(f.name)
        self.assertEqual(rejected["دمشق"], "اسم مكان")
        self.assertEqual(len(faults), 1)


class Verbs(unittest.TestCase):
    def test_a_sound_verb_is_written_out_and_the_imperative_kept_apart(self):
        forms, imperative = words.conjugated("كتب")
        self.assertEqual(forms, ["كتبت", "كتبنا", "كتبوا", "يكتب", "تكتب", "نكتب", "أكتب", "يكتبون"])
        self.assertEqual(imperative, "اكتب")

    def test_a_verb_that_is_not_sound_is_refused(self):
        # Long vowel, hamza, doubled letter, four letters: their written forms follow other rules.
        for verb in ("قال", "أكل", "سأل", "مشى", "وصل", "عدد", "ترجم"):
            with self.subTest(verb):
                with self.assertRaises(ValueError):
                    words.conjugated(verb)


class GridWords(unittest.TestCase):
    def test_a_grid_lays_no_small_word_imperative_or_dictionary_pick(self):
        bonus = words.read_bonus_words()
        grid = set(words.grid_words(bonus))
        _, imperatives, _ = words.verb_forms()
        for name, kept_out in (("small words", words.words_of(words.BONUS_ONLY)), ("imperatives", imperatives),
                               ("dictionary picks", words.words_of(words.DICTIONARY_WORDS))):
            with self.subTest(name):
                common = set(words.words_of(words.COMMON))
                self.assertEqual(grid & (set(kept_out) - common), set())
        self.assertTrue(grid <= bonus)


class TraceableBonusWords(unittest.TestCase):
    def test_answers_and_words_under_three_letters_are_no_bonus(self):
        # ب ا ب across the top, م ر in the row below: باب is the answer; بر is too short; رب too.
        level = Level("", "x", ["باب", "مر·"], ["باب", "مر"])
        self.assertEqual(scattered_letters.bonus_traceable(level, {"باب", "بر", "رب", "بار", "ربا", "سبب"}),
                         {"بار", "ربا"})


if __name__ == "__main__":
    unittest.main()
