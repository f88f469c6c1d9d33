"""Which puzzle kind is at which step: the one place where the step order of all kinds is kept.

The n-th step listed for a kind gets that kind's n-th level (its LEVELS, in play order). A step listed for a
kind that has fewer levels is written as not authored yet. Every step from 1 to the last one listed must be
listed exactly once. The tutorial steps follow the settings (assets/game_data/gamedata.json, LearnGame1..6):
1 crossword, 3 four pictures, 7 scattered letters, 9 question segments.

Each kind's line stands alone, between comment lines, so that the kinds' lists can change independently.
"""

# --- crossword (type 1), tools/content/crossword.py
crossword = [1, 2, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15]

# --- four pictures (type 4), tools/content/four_pictures.py
four_pictures = [3] + list(range(16, 27))

# --- scattered letters (type 2), tools/content/scattered_letters.py
scattered_letters = [7] + list(range(27, 38))

# --- question segments (type 6), tools/content/question_segments.py
question_segments = [9] + list(range(38, 49))

# --- quick question (type 19), tools/content/quick_question.py
quick_question = list(range(49, 61))

# ---
KINDS = {
    "crossword": crossword,
    "four_pictures": four_pictures,
    "scattered_letters": scattered_letters,
    "question_segments": question_segments,
    "quick_question": quick_question,
}
