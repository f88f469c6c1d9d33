"""Which puzzle kind is at which step: the one place where the step order of all kinds is kept.

The n-th step listed for a kind gets that kind's n-th level (its LEVELS, in play order). A step listed for a
kind that has fewer levels is written as not authored yet. Every step from 1 to the last one listed must be
listed exactly once. The tutorial steps follow the settings (assets/game_data/gamedata.json, LearnGame1..6):
1 crossword, 3 four pictures, 7 scattered letters, 9 question segments.

Each kind's line stands alone, between comment lines, so that the kinds' lists can change independently.
"""

# --- crossword (type 1), tools/content/crossword.py
crossword = [
    1, 2, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 29, 32, 41, 54, 59, 63, 66, 75, 77, 89, 91, 93, 96, 100, 103,
    107, 110, 114, 116, 120, 123, 132, 136, 138, 141, 151, 159, 161, 172, 174, 176, 191, 197, 204, 208, 211,
    213, 215, 217, 223, 226, 231, 233, 241, 248, 264, 273, 275, 278, 287, 295, 298,
]

# --- four pictures (type 4), tools/content/four_pictures.py
four_pictures = [
    3, 16, 17, 18, 19, 20, 23, 25, 27, 31, 34, 37, 44, 46, 49, 53, 60, 72, 76, 79, 82, 90, 92, 102, 104,
    108, 115, 122, 124, 127, 131, 140, 142, 144, 155, 163, 165, 169, 179, 193, 198, 205, 210, 214, 216, 228,
    230, 232, 243, 247, 249, 254, 256, 258, 269, 272, 277, 282, 290, 296,
]

# --- scattered letters (type 2), tools/content/scattered_letters.py
scattered_letters = [
    7, 21, 24, 30, 40, 42, 45, 47, 50, 58, 61, 68, 70, 74, 78, 81, 83, 87, 109, 111, 113, 119, 121, 125,
    130, 137, 139, 146, 148, 150, 158, 160, 164, 168, 170, 178, 184, 187, 190, 195, 200, 212, 221, 225, 227,
    235, 237, 239, 245, 252, 260, 262, 266, 271, 281, 283, 285, 289, 291, 299,
]

# --- question segments (type 6), tools/content/question_segments.py
question_segments = [
    9, 22, 26, 28, 36, 39, 43, 51, 56, 62, 64, 73, 80, 84, 86, 94, 97, 99, 101, 105, 117, 129, 133, 135,
    145, 147, 149, 152, 154, 156, 166, 171, 175, 180, 182, 186, 188, 192, 202, 206, 218, 220, 238, 240, 244,
    250, 259, 263, 267, 270, 274, 276, 279, 286, 288, 292, 294, 297,
]

# --- quick question (type 19), tools/content/quick_question.py
quick_question = [
    33, 35, 38, 48, 52, 55, 57, 65, 67, 69, 71, 85, 88, 95, 98, 106, 112, 118, 126, 128, 134, 143, 153, 157,
    162, 167, 173, 177, 181, 183, 185, 189, 194, 196, 199, 201, 203, 207, 209, 219, 222, 224, 229, 234, 236,
    242, 246, 251, 253, 255, 257, 261, 265, 268, 280, 284, 293,
]

# ---
KINDS = {
    "crossword": crossword,
    "four_pictures": four_pictures,
    "scattered_letters": scattered_letters,
    "question_segments": question_segments,
    "quick_question": quick_question,
}
