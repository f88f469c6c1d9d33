"""The four-pictures levels (type 4): four pictures that share one word, built into level records.

A level is its number, its answer, the letters that tempt a wrong guess, and its four pictures:

    Level(number, answer, decoys, (picture1, picture2, picture3, picture4))

The number is the level's picture set (img_url): its pictures are web<number>/img1 to img4, each an emoji code
point of the Fluent Emoji 3D set. The answer is what the four have in common (a thing, a colour, a place, an
action), spelled with the game's own letters (game/Script_main/Chars.cpp: hamza carriers, alef maksura and teh
marbuta are letters of their own). The decoys fill the other letter buttons with the letters of the wrong
guesses a player is likely to try (written beside each level), so that a near miss can be spelled and the
buttons alone do not give the word away.

The buttons are the answer's letters and the decoys, shuffled the same way on every run (seeded by the level's
number) so that the answer never reads in a row.

Checks: every letter is in the alphabet, the answer has 2 to 8 letters, answer and decoys fill exactly the
twelve buttons, the four pictures are four different ones.

Built into assets/steps/steps.json by tools/build_steps.py, at the steps tools/content/plan.py gives the kind.
"""
import random
from collections import namedtuple

from content.common import part_folder

TYPE = 4
BUTTONS = 12
MIN_ANSWER, MAX_ANSWER = 2, 8

Level = namedtuple("Level", "number answer decoys pictures")

LEVELS = [
    # The tutorial step: waves, a tropical fish, a sailing boat, a shell. Tempting: موج, سمك, ماء, شط.
    Level(1, "بحر", "موجسكاءشط", ("1f30a", "1f420", "26f5", "1f41a")),
    # A raised hand, a waving hand, a handshake, gloves. Tempting: كف, سلام, قفاز, إصبع.
    Level(2, "يد", "كفسلامقزصب", ("270b", "1f44b", "1f91d", "1f9e4")),
    # Flames, a candle, a volcano, a fire extinguisher. Tempting: حريق, شمعة, بركان.
    Level(3, "نار", "حيقشمعةبك", ("1f525", "1f56f-fe0f", "1f30b", "1f9ef")),
    # A sleeping face, a bed, the crescent moon, zzz. Tempting: ليل, سرير, حلم, تعب.
    Level(4, "نوم", "لليسرحتعب", ("1f634", "1f6cf-fe0f", "1f319", "1f4a4")),
    # An apple, a strawberry, a rose, a fire engine. Tempting: لون, وردة, تفاح, and plain ا for أ.
    Level(5, "أحمر", "الوندةتف", ("1f34e", "1f353", "1f339", "1f692")),
    # A rocket, a ringed planet, an astronaut, a satellite. Tempting: سماء (the same length), صاروخ, كوكب.
    Level(6, "فضاء", "سمصروخكب", ("1f680", "1fa90", "1f9d1-200d-1f680", "1f6f0-fe0f")),
    # A cow, a tractor, a hen, a sheaf of rice. Tempting: بقرة, ريف, حقل, and ه for ة.
    Level(7, "مزرعة", "بقيفحله", ("1f404", "1f69c", "1f414", "1f33e")),
    # A school, a school bag, a pencil, books. Tempting: دراسة (the same length), كتب, فصل.
    Level(8, "مدرسة", "اكتبفصل", ("1f3eb", "1f392", "270f-fe0f", "1f4da")),
    # A guitar, a piano, a violin, a drum. Tempting: موسيقي (ي for ى), عزف, طبل.
    Level(9, "موسيقى", "يعزفطب", ("1f3b8", "1f3b9", "1f3bb", "1f941")),
    # Lightning, a light bulb, a plug, a battery. Tempting: طاقة, برق, ضوء.
    Level(10, "كهرباء", "طقةضوم", ("26a1", "1f4a1", "1f50c", "1f50b")),
    # Plus, divide, a set square, an abacus. Tempting: حساب, أرقام.
    Level(11, "رياضيات", "حسبقم", ("2795", "2797", "1f4d0", "1f9ee")),
    # A party popper, a balloon, a birthday cake, fireworks. Tempting: حفلة, عيد, فرح.
    Level(12, "احتفالات", "ةعيد", ("1f389", "1f388", "1f382", "1f386")),
]


def shuffled(level, letters):
    """The buttons' letters: a fixed shuffle of the level's letters in which the answer never reads in a row
    (right to left, as the buttons are laid out)."""
    draw = random.Random(level.number)
    while True:
        order = list(letters)
        draw.shuffle(order)
        if level.answer not in "".join(order):
            return order


def build(level, codes):
    """The level record, or an exception naming the fault."""
    where = f"four pictures level {level.number} ({level.answer})"
    if not MIN_ANSWER <= len(level.answer) <= MAX_ANSWER:
        raise ValueError(f"{where}: {len(level.answer)} letters; an answer has {MIN_ANSWER} to {MAX_ANSWER}")
    letters = level.answer + level.decoys
    if len(letters) != BUTTONS:
        raise ValueError(f"{where}: answer and decoys make {len(letters)} buttons; the scene has {BUTTONS}")
    for letter in letters:
        if letter not in codes:
            raise ValueError(f"{where}: {letter!r} (U+{ord(letter):04X}) is not a letter of the game")
    if len(level.pictures) != 4 or len(set(level.pictures)) != 4:
        raise ValueError(f"{where}: a level shows four different pictures, not {list(level.pictures)}")
    return {
        "url_img": level.number,
        "ans": [codes[letter] for letter in level.answer],
        "btns": [codes[letter] for letter in shuffled(level, letters)],
    }


def record(level, codes):
    """The level record; an exception names the fault."""
    return build(level, codes)


def pictures(level, step, img_url):
    """(path under assets, emoji code point): the four pictures in picture order."""
    folder = f"{part_folder(step)}/type4/web{img_url}"
    return [(f"{folder}/img{k}.webp", picture) for k, picture in enumerate(level.pictures, 1)]


def show(level, codes):
    """Prints the answer, the buttons in two rows as the board lays them out, and the pictures."""
    buttons = shuffled(level, level.answer + level.decoys)
    build(level, codes)
    print(f"{level.answer} ({len(level.answer)} letters)")
    for row in (buttons[:6], buttons[6:]):
        # Button 0 is on the right.
        print(" ".join(reversed(row)))
    print("pictures: " + " ".join(level.pictures))


def answers(level):
    """The words a player must find."""
    return [level.answer]


def clues(level):
    """The pictures are the question: no text to read."""
    return []
