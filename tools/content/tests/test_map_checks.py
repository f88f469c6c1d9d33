"""Each check over the whole map refuses a small map built to break it, and lets the right form through."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from content import map_checks, question_segments, quick_question, scattered_letters  # noqa: E402
from content.crossword import Level as CrosswordLevel  # noqa: E402
from content.four_pictures import Level as PicturesLevel  # noqa: E402
from content.question_segments_levels import Level as SegmentsLevel  # noqa: E402
from content.scattered_letters_levels import Level as LettersLevel  # noqa: E402


def step(number, kind, questions, level=None):
    return (number, kind, questions, level)


class Repeats(unittest.TestCase):
    def test_an_answer_twice_anywhere_on_the_map_is_refused_the_article_set_aside(self):
        faults = []
        # Steps 5 and 250 are in different parts of the map: the player still meets the word twice.
        map_checks.repeats([step(5, "crossword", [("ملك الغابة", "أسد")]),
                            step(250, "quick_question", [("ما هذا الحيوان؟", "الأسد")])], {}, faults)
        self.assertEqual(len(faults), 1)
        self.assertIn("repeats step 5", faults[0])

    def test_a_reviewed_exception_passes_and_one_that_no_longer_repeats_is_a_fault(self):
        placed = [step(5, "crossword", [("", "أسد")]), step(9, "crossword", [("", "أسد")])]
        faults = []
        map_checks.repeats(placed, {"أسد": "why"}, faults)
        self.assertEqual(faults, [])
        map_checks.repeats(placed[:1], {"أسد": "why"}, faults)
        self.assertEqual(len(faults), 1)

    def test_more_than_ten_exceptions_is_a_fault(self):
        faults = []
        map_checks.repeats([], {str(n): "why" for n in range(11)}, faults)
        self.assertTrue(any("at most 10" in f for f in faults))


class Facts(unittest.TestCase):
    def test_a_fact_asked_from_both_ends_is_refused(self):
        faults = []
        map_checks.facts([step(154, "question_segments", [("راوية ألف ليلة وليلة", "شهرزاد")]),
                          step(162, "quick_question", [("كتاب ترويه شهرزاد", "ألف ليلة وليلة")])], [], faults)
        self.assertEqual(len(faults), 1)

    def test_a_clue_that_names_another_answer_for_another_fact_passes(self):
        faults = []
        map_checks.facts([step(1, "crossword", [("يعيش في البحر", "حوت")]),
                          step(2, "crossword", [("ماء مالح واسع", "بحر")])], [], faults)
        self.assertEqual(faults, [])

    def test_an_answer_named_behind_a_joined_preposition_is_named(self):
        faults = []
        map_checks.facts([step(172, "crossword", [("نقيسها بالمحرار حين نمرض", "حرارة")]),
                          step(40, "question_segments", [("يقيس درجة الحرارة", "محرار")])], [], faults)
        self.assertEqual(len(faults), 1)

    def test_both_ends_of_a_reviewed_linked_pair_are_refused(self):
        faults = []
        map_checks.facts([step(3, "crossword", [("صاحب كتاب الأغاني", "أبو الفرج")]),
                          step(8, "crossword", [("كتاب في الشعر والغناء", "الأغاني")])],
                         [(1, "أبو الفرج", "الأغاني")], faults)
        self.assertEqual(len(faults), 1)


class Openings(unittest.TestCase):
    def test_an_opening_on_more_than_one_clue_in_twenty_is_refused(self):
        clues = ["مدينة على النيل", "المدينة المنورة", "مدينة الياسمين"] + [f"كلمة{n} أخرى" for n in range(37)]
        faults = []
        map_checks.openings([step(n, "crossword", [(clue, "x")]) for n, clue in enumerate(clues)], faults)
        self.assertEqual(len(faults), 1)
        self.assertIn("'مدينة'", faults[0])

    def test_a_question_word_opens_with_the_word_after_it(self):
        self.assertEqual(map_checks.opening("ما اسم هذا الحيوان؟"), "ما اسم")
        self.assertEqual(map_checks.opening("المدينة المنورة"), "مدينة")


class CluesHoldingAnswers(unittest.TestCase):
    CASES = [
        ("يحرس المرمى", "الحارس", True),
        ("جهة شروق الشمس", "شرق", True),
        ("حيوان بأذنين طويلتين يحب الجزر", "أرنب", False),
        ("ملك الغابة", "أسد", False),
        ("البحر الأبيض", "بحر", True),
        # Derived answers share their root with the clue once the letters of their form are taken off.
        ("ارتفاع حرارة الأرض بغازات تحبس الحرارة", "احتباس", True),
        ("مكان تعار فيه الكتب", "مكتبة", True),
        ("تغير السرعة مع الزمن", "تسارع", True),
        ("مكان نستعير منه ما نقرؤه", "مكتبة", False),
    ]

    def test_the_answer_or_its_stem_in_the_clue_is_refused(self):
        for clue, answer, refused in self.CASES:
            with self.subTest(clue=clue):
                faults = []
                map_checks.clues_hold_answers([step(1, "crossword", [(clue, answer)])], faults)
                self.assertEqual(bool(faults), refused, faults)


class NearAnswers(unittest.TestCase):
    WINDOW = PicturesLevel(9, "نافذة", "شبكاعلمرو", ("1fa9f", "1f3e0", "1f304", "1f6aa"))

    def test_buttons_that_spell_a_near_answer_of_the_answers_length_are_refused(self):
        faults = []
        map_checks.near_answers([step(56, "four_pictures", [("", "نافذة")], self.WINDOW)],
                                {("four_pictures", 9): (["شباك"], "synonym")}, faults, None)
        self.assertEqual(faults, [])  # شباك has four letters, the answer five
        level = self.WINDOW._replace(answer="نافذ", decoys="شبكاعلمروة")
        map_checks.near_answers([step(56, "four_pictures", [("", "نافذ")], level)],
                                {("four_pictures", 9): (["شباك"], "synonym")}, faults, None)
        self.assertEqual(len(faults), 1)

    def test_segment_keys_that_build_a_near_answer_of_any_length_are_refused(self):
        # The decoys build أورانوس, also a far blue planet: the player cannot tell which one is meant.
        level = SegmentsLevel(7, "planets", 4, [("كوكب بعيد أزرق اللون", ["نب", "تون"])], ["أور", "انوس"])
        placed = [step(182, "question_segments", [("كوكب بعيد أزرق اللون", "نبتون")], level)]
        faults = []
        map_checks.near_answers(placed, {("question_segments", 7): (["أورانوس"], "also blue")}, faults,
                                question_segments.keys_build)
        self.assertEqual(len(faults), 1)
        faults = []
        map_checks.near_answers([step(182, "question_segments", placed[0][2], level._replace(decoys=["عط", "ارد"]))],
                                {("question_segments", 7): (["أورانوس"], "also blue")}, faults,
                                question_segments.keys_build)
        self.assertEqual(faults, [])

    def test_a_level_left_out_of_the_review_is_refused(self):
        faults = []
        map_checks.near_answers([step(56, "four_pictures", [("", "نافذة")], self.WINDOW)], {}, faults, None)
        self.assertEqual(len(faults), 1)


class CrosswordPictures(unittest.TestCase):
    def test_a_picture_alone_is_refused_unless_reviewed_as_unambiguous(self):
        level = CrosswordLevel(9, 5, 5, [(0, 0, "h", "كركدن", "حيوان بقرن على أنفه", "1f98f"),
                                         (0, 0, "v", "كلب", "وفي", None)])
        faults = []
        map_checks.crossword_pictures([step(174, "crossword", [], level)], set(), faults)
        self.assertEqual(len(faults), 1)
        faults = []
        map_checks.crossword_pictures([step(174, "crossword", [], level)], {("كركدن", "1f98f")}, faults)
        self.assertEqual(faults, [])


class ClueReviews(unittest.TestCase):
    CLUED = CrosswordLevel(9, 5, 5, [(0, 0, "h", "كركدن", "حيوان بقرن على أنفه", None)])
    PICTURED = CrosswordLevel(10, 5, 5, [(0, 0, "h", "كرة", "", "26bd")])

    def test_every_clued_crossword_and_quick_question_is_reviewed_and_nothing_else(self):
        quick = quick_question.LEVELS[0]
        placed = [step(174, "crossword", [], self.CLUED), step(175, "crossword", [], self.PICTURED),
                  step(33, "quick_question", [], quick)]
        full = {("crossword", 9): "checked", ("quick_question", 1): "checked"}
        cases = [("all read", full, 0),
                 ("a quick question left out", {("crossword", 9): "checked"}, 1),
                 ("a clued crossword left out", {("quick_question", 1): "checked"}, 1),
                 # A level shown by pictures alone has no clue to read; its entry is a note about nothing.
                 ("a pictures-only crossword listed", {**full, ("crossword", 10): "checked"}, 1)]
        for name, reviewed, expected in cases:
            with self.subTest(name):
                faults = []
                map_checks.clue_reviews(placed, reviewed, faults)
                self.assertEqual(len(faults), expected, faults)


class ThemeWords(unittest.TestCase):
    # فرس can be traced (ف ر س run down the left column) though the level does not ask it.
    GRID = LettersLevel("حيوانات", "1f981", ["بأف", "ئدر", "ذسس"], ["أسد", "ذئب", "فرس"])

    def test_a_traceable_theme_word_that_is_no_answer_is_refused(self):
        level = self.GRID._replace(words=["أسد", "ذئب"])
        faults = []
        map_checks.theme_words([step(7, "scattered_letters", [("", "أسد"), ("", "ذئب")], level)],
                               {"حيوانات": {"أسد", "ذئب", "فرس", "فيل"}}, faults, scattered_letters.traceable)
        self.assertEqual(len(faults), 1)
        self.assertIn("'فرس'", faults[0])

    def test_a_theme_word_that_is_an_answer_or_cannot_be_traced_passes_and_a_theme_needs_a_list(self):
        questions = [("", w) for w in self.GRID.words]
        faults = []
        map_checks.theme_words([step(7, "scattered_letters", questions, self.GRID)],
                               {"حيوانات": {"أسد", "ذئب", "فرس", "فيل"}}, faults, scattered_letters.traceable)
        self.assertEqual(faults, [])
        map_checks.theme_words([step(7, "scattered_letters", questions, self.GRID)], {}, faults,
                               scattered_letters.traceable)
        self.assertEqual(len(faults), 1)


if __name__ == "__main__":
    unittest.main()
