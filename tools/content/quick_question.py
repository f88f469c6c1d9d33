"""The quick-question levels (type 19): a question with a picture or a one-line clue, and its answer.

    Level(question, answer, clue=None, picture=None)

The answer is one word (single-word mode: the player spells it into letter squares), or a phrase whose words
to find are in square brackets, "الصبر [مفتاح] الفرج" (phrase mode: the other words are printed, each word to
find is a slot of stars). A level has either a clue (shown under the question) or a picture, an emoji code point
of the Fluent Emoji 3D set, shown in its place; a level's picture is new/web19/img<number>, where the number is
the level's picture set (img_url), its place in LEVELS from 1. Words are spelled with the game's own letters
(game/Script_main/Chars.cpp: hamza carriers, alef maksura and teh marbuta are letters of their own).

Checks: a question; a clue or a picture, not both; a phrase has at least two words and one to find; every
letter to find is a letter of the game and they fit on the 16 letter buttons; a single word has 2 to 11
letters; a phrase's slots fit the answer row's 392 units.

Built into assets/steps/steps.json by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
from collections import namedtuple

TYPE = 19
BUTTONS = 16
ROW_WIDTH = 392
PHRASE_SPACING = 8

Level = namedtuple("Level", "question answer clue picture", defaults=(None, None))

LEVELS = [
    Level("ما اسم هذا الحيوان؟", "جمل", picture="1f42a"),
    Level("أكمل المثل", "الصبر [مفتاح] الفرج", clue="مثل عن الصبر"),
    Level("في أي شهر يصوم المسلمون؟", "رمضان", clue="شهر يأتي بعد شعبان"),
    Level("ماذا يظهر في السماء أول الشهر؟", "هلال", picture="1f319"),
    Level("أكمل الحكمة", "[الوقت] من [ذهب]", picture="23f3"),
    Level("ما اسم هذه الفاكهة؟", "عنب", picture="1f347"),
    Level("ما عاصمة مصر؟", "القاهرة", clue="مدينة على ضفاف النيل"),
    Level("أكمل المثل", "الصديق [وقت] [الضيق]", clue="مثل عن الصداقة"),
    Level("من ملك الغابة؟", "أسد", picture="1f981"),
    Level("أكمل الحكمة", "[العلم] نور", picture="1f4da"),
    Level("ما أكبر كوكب في المجموعة الشمسية؟", "المشتري", clue="كوكب غازي عملاق"),
    Level("أكمل المثل", "من [جد] [وجد]", clue="مثل عن الجد والعمل"),
]


def words_of(answer):
    """(word, to find) in reading order."""
    out = []
    for token in answer.split():
        find = token.startswith("[") and token.endswith("]")
        out.append((token[1:-1] if find else token, find))
    return out


def slot_width(word, find):
    """A slot holds the word's stars, or the word once found; a printed word only needs its letters."""
    return 30 + 18 * len(word) if find else 16 + 17 * len(word)


def record(level, codes):
    """The level record; an exception names the fault."""
    where = f"quick question {level.question!r}"
    if not level.question.strip():
        raise ValueError(f"{where}: no question")
    if (level.clue is None) == (level.picture is None):
        raise ValueError(f"{where}: give a clue or a picture, not both or neither")
    words = words_of(level.answer)
    single = len(words) == 1
    if single:
        words = [(words[0][0], True)]
    elif not any(find for _, find in words):
        raise ValueError(f"{where}: no word of the phrase is in [brackets], so there is nothing to find")
    to_find = [word for word, find in words if find]
    for word in to_find:
        for letter in word:
            if letter not in codes:
                raise ValueError(f"{where}: {letter!r} (U+{ord(letter):04X}) in {word} is not a letter of the game")
    letters = sum(len(word) for word in to_find)
    if letters > BUTTONS:
        raise ValueError(f"{where}: {letters} letters to find, but there are {BUTTONS} buttons")
    if single and not 2 <= len(words[0][0]) <= 11:
        raise ValueError(f"{where}: a single word has 2 to 11 letters, not {len(words[0][0])}")
    ans = [{"str": word, "isOpen": 1 if find else 0, "width": 0 if single else slot_width(word, find)}
           for word, find in words]
    if not single:
        row = sum(w["width"] for w in ans) + PHRASE_SPACING * (len(ans) - 1)
        if row > ROW_WIDTH:
            raise ValueError(f"{where}: the phrase's slots take {row} units; the answer row has {ROW_WIDTH}")
    return {
        "TopQus": level.question,
        "isImg": 1 if level.picture else 0,
        "ImgUrl": str(LEVELS.index(level) + 1) if level.picture else "",
        "hint": level.clue or "",
        "ans": ans,
        "spacing": 6 if single else PHRASE_SPACING,
        "AdminID": "n",
    }


def pictures(level, step, img_url):
    """The level's picture, or the path that must not exist for a level told by its clue."""
    return [(f"new/web19/img{img_url}.webp", level.picture)]


def show(level, codes):
    r = record(level, codes)
    print(r["TopQus"])
    print(f"  [picture {level.picture}]" if level.picture else f"  {r['hint']}")
    print("  " + " ".join(w["str"] if not w["isOpen"] else "[" + w["str"] + "]" for w in r["ans"]))


def answers(level):
    """The words a player must find: the single word, or a phrase's words in brackets."""
    return [word for word, find in words_of(level.answer) if find] if "[" in level.answer else [level.answer]


def clues(level):
    """The question the player reads."""
    return [level.question]
