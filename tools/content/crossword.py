"""The crossword levels (type 1): words placed on a grid, built into level records.

A level is its grid size and its questions, each a word placed at (column, row, direction):

    Level(number, hh, vv, [(column, row, "h" | "v", word, clue, picture), ...])

The number is the level's picture set (img_url): its pictures are web<number>/img<k>. Columns are the grid's
strips, counted from the right-hand edge (strip 0 is the rightmost, as the board lays them out), rows from the
top. "h" runs from the start cell to the left (the reading direction), "v" runs down. A word is spelled with
the game's own letters (game/Script_main/Chars.cpp: hamza carriers, alef maksura and teh marbuta are letters
of their own). The picture is an emoji code point of the Fluent Emoji 3D set, or None for a question shown by
its clue alone.

Checks: every letter is in the alphabet, every word fits the grid and has 1 to 10 letters, crossing words
agree on their shared letter, no two words run into each other end to end or side by side (a letter touches
another word only where it crosses it), all words hang together.

Built into assets/steps/steps.json by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
from collections import namedtuple

from content.common import part_folder

TYPE = 1
MAX_ANSWER = 10

Level = namedtuple("Level", "number hh vv words")

LEVELS = [
    Level(1, 5, 5, [
        (1, 2, "h", "قطة", "حيوان أليف يموء", "1f431"),
        (3, 0, "v", "كرة", "نلعب بها في الملعب", "26bd"),
        (1, 2, "v", "قمر", "يضيء السماء في الليل", None),
    ]),
    Level(2, 5, 5, [
        (1, 0, "v", "تفاحة", "فاكهة حمراء مستديرة", "1f34e"),
        (0, 1, "h", "مفتاح", "يفتح القفل", "1f511"),
        (3, 0, "v", "باريس", "عاصمة فرنسا", None),
        (1, 3, "h", "حديد", "معدن قوي يجذبه المغناطيس", None),
    ]),
    Level(3, 6, 6, [
        (3, 1, "v", "زرافة", "أطول الحيوانات رقبة", "1f992"),
        (1, 2, "h", "بيروت", "عاصمة لبنان", None),
        (1, 1, "v", "صبار", "نبات الصحراء الشوكي", "1f335"),
        (5, 0, "v", "مستشفى", "مكان علاج المرضى", None),
        (0, 4, "h", "خريف", "تتساقط فيه أوراق الشجر", None),
    ]),
    Level(4, 6, 6, [
        (0, 0, "v", "شمعة", "تذوب لتضيء", "1f56f-fe0f"),
        (0, 1, "h", "موسيقى", "فن الألحان", None),
        (2, 1, "v", "سحابة", "تحمل المطر", "2601-fe0f"),
        (4, 1, "v", "قهوة", "شراب الصباح المر", "2615"),
        (1, 4, "h", "إبرة", "أداة للخياطة", None),
    ]),
    Level(5, 7, 6, [
        (5, 3, "v", "شرق", "جهة شروق الشمس", None),
        (2, 3, "h", "فراشة", "حشرة بأجنحة ملونة", "1f98b"),
        (2, 0, "v", "هاتف", "نتصل به بأصدقائنا", "1f4f1"),
        (2, 5, "h", "مطرقة", "أداة لدق المسامير", "1f528"),
        (0, 1, "h", "طرابلس", "عاصمة ليبيا", None),
        (0, 1, "v", "طائرة", "تحلق في السماء", "2708-fe0f"),
    ]),
    Level(6, 7, 6, [
        (3, 1, "v", "مدرسة", "مكان التعلم", None),
        (1, 3, "h", "سكر", "يحلي الشاي", None),
        (3, 1, "h", "مطر", "ينزل من السحاب", None),
        (0, 5, "h", "شجرة", "لها جذع وأغصان", "1f333"),
        (5, 0, "v", "برتقال", "فاكهة لونها كاسمها", "1f34a"),
        (1, 1, "v", "شمس", "نجم يضيء النهار", "2600-fe0f"),
        (3, 4, "h", "سلام", "تحية المسلمين", None),
    ]),
    Level(7, 6, 7, [
        (0, 6, "h", "صاروخ", "ينطلق إلى الفضاء", "1f680"),
        (2, 3, "v", "حرير", "تصنعه دودة القز", None),
        (0, 4, "h", "بارد", "عكس حار", None),
        (0, 1, "v", "أرنب", "حيوان يحب الجزر", "1f407"),
        (0, 1, "h", "أخطبوط", "له ثمانية أذرع", "1f419"),
        (3, 0, "v", "جبن", "يصنع من الحليب", "1f9c0"),
        (5, 1, "v", "طوكيو", "عاصمة اليابان", None),
    ]),
    Level(8, 7, 7, [
        (0, 3, "v", "بعيد", "عكس قريب", None),
        (0, 6, "h", "دراجة", "لها عجلتان ودواستان", "1f6b2"),
        (4, 2, "v", "سيارة", "لها أربع عجلات", "1f697"),
        (2, 2, "h", "موسكو", "عاصمة روسيا", None),
        (2, 0, "v", "ليمون", "فاكهة صفراء حامضة", "1f34b"),
        (6, 1, "v", "بوصلة", "تدل على الاتجاهات", "1f9ed"),
        (0, 0, "h", "نخلة", "شجرة التمر", "1f334"),
        (0, 4, "h", "عين", "عضو البصر", None),
    ]),
    Level(9, 8, 8, [
        (4, 4, "h", "صلاة", "عماد الدين", None),
        (4, 3, "v", "مصباح", "ينير الغرفة", "1f4a1"),
        (6, 3, "v", "حافلة", "تنقل الركاب", "1f68c"),
        (0, 3, "h", "طماطم", "خضار حمراء للسلطة", "1f345"),
        (2, 0, "v", "ثعبان", "زاحف بلا أرجل", "1f40d"),
        (2, 6, "h", "فراولة", "ثمرة حمراء بذورها على قشرتها", "1f353"),
        (2, 1, "h", "عنكبوت", "ينسج بيته من الخيوط", "1f577-fe0f"),
        (0, 3, "v", "طويل", "عكس قصير", None),
    ]),
    Level(10, 8, 7, [
        (6, 0, "v", "سفينة", "تبحر في البحر", "1f6a2"),
        (3, 4, "h", "نجمة", "تلمع في السماء ليلا", "2b50"),
        (4, 2, "h", "هدية", "نقدمها لمن نحب", "1f381"),
        (3, 4, "v", "نور", "عكس الظلام", None),
        (1, 6, "h", "صحراء", "أرض رملية واسعة", None),
        (0, 0, "h", "مغناطيس", "يجذب الحديد", "1f9f2"),
        (0, 0, "v", "ملعقة", "نأكل بها الحساء", "1f944"),
        (5, 4, "v", "ماء", "سر الحياة", None),
        (2, 0, "v", "نيل", "نهر يجري في مصر", None),
    ]),
    Level(11, 8, 8, [
        (6, 2, "v", "دجاجة", "تبيض لنا كل صباح", "1f414"),
        (3, 4, "h", "ببغاء", "طائر يقلد الكلام", "1f99c"),
        (2, 6, "h", "حديقة", "فيها أشجار وأزهار", None),
        (4, 2, "h", "وردة", "زهرة جميلة الرائحة", "1f339"),
        (4, 4, "v", "بطيخ", "فاكهة الصيف الكبيرة", "1f349"),
        (5, 0, "v", "بئر", "نستخرج منها الماء", None),
        (2, 0, "h", "مكتبة", "بيت الكتب", None),
        (2, 5, "v", "بحر", "ماء مالح واسع", None),
        (2, 0, "v", "ملكة", "زوجة الملك", None),
        (0, 7, "h", "تمر", "ثمر النخيل", None),
    ]),
    Level(12, 8, 9, [
        (1, 2, "h", "سلحفاة", "تحمل بيتها على ظهرها", "1f422"),
        (1, 2, "v", "سؤال", "عكس جواب", None),
        (0, 5, "h", "كلب", "حيوان وفي ينبح", "1f415"),
        (4, 0, "v", "دلفين", "حيوان بحري ذكي", "1f42c"),
        (2, 0, "v", "فيل", "أضخم حيوان بري", "1f418"),
        (2, 5, "v", "بومة", "طائر يسهر الليل", "1f989"),
        (1, 7, "h", "خميس", "اليوم الذي يسبق الجمعة", None),
        (4, 4, "h", "نملة", "حشرة صغيرة نشيطة", "1f41c"),
        (6, 4, "v", "لسان", "عضو الذوق", None),
        (1, 0, "h", "حفيد", "ابن الابن", None),
        (5, 6, "h", "شاي", "مشروب ساخن نقدمه للضيف", None),
    ]),
]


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
    folder = f"{part_folder(step)}/type1/web{img_url}"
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
