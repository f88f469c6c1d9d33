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

from content.common import picture_folder

BUTTONS = 12
MIN_ANSWER, MAX_ANSWER = 2, 8

Level = namedtuple("Level", "number answer decoys pictures")

LEVELS = [
    # --- Part 1 (steps 1-100): things that all four pictures plainly show.
    # The tutorial step: waves, a tropical fish, a sailing boat, a shell. Tempting: موج, سمك, ماء, شط.
    Level(1, "بحر", "موجسكاءشط", ("1f30a", "1f420", "26f5", "1f41a")),
    # A raised hand, a waving hand, clapping hands, a glove. Tempting: سلام, قفاز, إصبع (no ف: كف would fit).
    Level(2, "يد", "سلامقزإصبع", ("270b", "1f44b", "1f44f", "1f9e4")),
    # Lips, a bitten lip, an open mouth, an astonished face. Tempting: شفاه, لسان, ثغر.
    Level(3, "فم", "شاهلسنثغرك", ("1f444", "1fae6", "1f62e", "1f632")),
    # A bear's face, a teddy bear, a panda, a polar bear. Tempting: باندا, دمية, عسل.
    Level(4, "دب", "اانميةعسلر", ("1f43b", "1f9f8", "1f43c", "1f43b-200d-2744-fe0f")),
    # Flames, a candle, a volcano, a fire extinguisher. Tempting: حريق, شمعة, بركان.
    Level(5, "نار", "حيقشمعةبك", ("1f525", "1f56f-fe0f", "1f30b", "1f9ef")),
    # A sleeping face, a bed, the crescent moon, zzz. Tempting: ليل, سرير, حلم, تعب.
    Level(6, "نوم", "لليسرحتعب", ("1f634", "1f6cf-fe0f", "1f319", "1f4a4")),
    # Tears of joy, rolling on the floor, a grin with shut eyes, a laughing cat. Tempting: سعادة, نكتة (no ر:
    # فرح would fit).
    Level(7, "ضحك", "نتةسعادبف", ("1f602", "1f923", "1f606", "1f639")),
    # A money bag, a banknote, a coin, money with wings. Tempting: ذهب, بنك, عملة (no ق, د: نقد would fit).
    Level(8, "مال", "ذهبنكعةور", ("1f4b0", "1f4b5", "1fa99", "1f4b8")),
    # A white heart, a cloud, a glass of milk, a swan. Tempting: سحاب, حليب, ثلج, لون, and plain ا for أ.
    Level(9, "أبيض", "لوناحثجس", ("1f90d", "2601-fe0f", "1f95b", "1f9a2")),
    # A bone, an X-ray, meat on the bone, a skull. Tempting: هيكل, عظام, جمجمة, لحم.
    Level(10, "عظم", "هيكلجةبحا", ("1f9b4", "1fa7b", "1f356", "1f480")),
    # A house, a house with a garden, houses, a hut. Tempting: منزل, كوخ, عش (no د, ا: دار would fit).
    Level(11, "بيت", "منزلكوخعش", ("1f3e0", "1f3e1", "1f3d8-fe0f", "1f6d6")),
    # A shoe, a trainer, a high heel, a boot. Tempting: قدم, رجل, كعب (no ن, ل together: نعال would fit).
    Level(12, "حذاء", "قدمرجلكب", ("1f45e", "1f45f", "1f460", "1f97e")),
    # A bird, an eagle, a parrot, an owl. Tempting: جناح, ريش, طير, and ي for ئ (no و: طيور would fit).
    Level(13, "طائر", "عصفيشجنح", ("1f426", "1f985", "1f99c", "1f989")),
    # A cartwheel, a bicycle, a roller skate, a Ferris wheel. Tempting: إطار, دراجة, دائرة, دولاب.
    Level(14, "عجلة", "درائإطوب", ("1f6de", "1f6b2", "1f6fc", "1f3a1")),
    # A sweet, a lollipop, a chocolate bar, a doughnut. Tempting: حلوي (ي for ى), سكر, كعك.
    Level(15, "حلوى", "سكرعشاةي", ("1f36c", "1f36d", "1f36b", "1f369")),
    # Theatre masks, a medical mask, a diving mask, a disguise. Tempting: كمامة, مسرح, تنكر.
    Level(16, "قناع", "كممةترسح", ("1f3ad", "1f637", "1f93f", "1f978")),
    # A rocket, a ringed planet, an astronaut, a satellite. Tempting: سماء (the same length), صاروخ, كوكب.
    Level(17, "فضاء", "سمصروخكب", ("1f680", "1fa90", "1f9d1-200d-1f680", "1f6f0-fe0f")),
    # A maple leaf, leaves in the wind, a sprig, a sheet of paper: both kinds of ورقة. Tempting: شجرة, خريف,
    # صفحة, غصن.
    Level(18, "ورقة", "شجخيفصحن", ("1f341", "1f343", "1f33f", "1f4c4")),
    # A T-shirt, jeans, a dress, a coat. Tempting: ثياب, قميص, فستان.
    Level(19, "ملابس", "ثياقصفت", ("1f455", "1f456", "1f457", "1f9e5")),
    # A parcel, a toolbox, a ballot box, a card file box. Tempting: علبة, طرد.
    Level(20, "صندوق", "علبةطري", ("1f4e6", "1f9f0", "1f5f3-fe0f", "1f5c3-fe0f")),
    # A city skyline by day, at dusk, at sunset and by night. Tempting: مبنى, برج, ليل (no ا: عمارة).
    Level(21, "مدينة", "بىرجللش", ("1f3d9-fe0f", "1f306", "1f307", "1f303")),
    # A hammer, a spanner, a screwdriver, a clamp. Tempting: مطرقة, عدة.
    Level(22, "أدوات", "مطرقةعف", ("1f528", "1f527", "1fa9b", "1f5dc-fe0f")),
    # A cow, a tractor, a hen, a sheaf of rice. Tempting: بقرة, ريف, حقل, and ه for ة.
    Level(23, "مزرعة", "بقيفحله", ("1f404", "1f69c", "1f414", "1f33e")),
    # --- Part 2 (steps 101-200): categories, places and actions.
    # A police officer, a police car, a siren, a patrol car. Tempting: شرطي, أمن, سجن, دورية.
    Level(24, "شرطة", "يأمنسجدو", ("1f46e", "1f693", "1f6a8", "1f694")),
    # A carrot, broccoli, an aubergine, a cucumber. Tempting: خيار, جزر, بصل (no ة: خضرة would fit).
    Level(25, "خضار", "جزسلطيبص", ("1f955", "1f966", "1f346", "1f952")),
    # A fishing rod, a hook, a bow and arrow, a fish. Tempting: سمك, سنارة, فخ.
    Level(26, "صيد", "سنارةفخمك", ("1f3a3", "1fa9d", "1f3f9", "1f41f")),
    # A postbox, an envelope, a mailbox, a parcel. Tempting: رسالة, ظرف, طرد.
    Level(27, "بريد", "سالةظفطم", ("1f4ee", "2709-fe0f", "1f4eb", "1f4e6")),
    # A yo-yo, a kite, nesting dolls, a game controller. Tempting: لعبة, دمية, أطفال.
    Level(28, "ألعاب", "ةدميطفا", ("1fa80", "1fa81", "1fa86", "1f3ae")),
    # A bathtub, a shower, a toilet, a toothbrush. Tempting: ماء, صابون, نظافة.
    Level(29, "حمام", "ءصبونظفة", ("1f6c1", "1f6bf", "1f6bd", "1faa5")),
    # A beach umbrella, a desert island, a surfer, a flip-flop. Tempting: بحر, رمال, صيف (no س: ساحل would fit).
    Level(30, "شاطئ", "بحرملصيف", ("1f3d6-fe0f", "1f3dd-fe0f", "1f3c4", "1fa74")),
    # A banana, grapes, a pineapple, cherries. Tempting: ثمار, خضار (no و: فواكه would fit).
    Level(31, "فاكهة", "ثمرخضنب", ("1f34c", "1f347", "1f34d", "1f352")),
    # An ice cube, an ice skate, a hockey stick, shaved ice. Tempting: بارد, تزلج, ثلج.
    Level(32, "جليد", "ثبرتزاكم", ("1f9ca", "26f8-fe0f", "1f3d2", "1f367")),
    # A school, a school bag, a pencil, a teacher. Tempting: كتب, فصل, معلم (no ا: دراسة would fit).
    Level(33, "مدرسة", "كتبفصلع", ("1f3eb", "1f392", "270f-fe0f", "1f9d1-200d-1f3eb")),
    # The crescent moon, the star and crescent, the waxing and the waning crescent. Tempting: قمر, بدر, شهر.
    Level(34, "هلال", "قمربدشنج", ("1f319", "262a-fe0f", "1f312", "1f318")),
    # A football, a basketball, a tennis racquet, a volleyball. Tempting: كرة, ملعب, فوز.
    Level(35, "رياضة", "كملعبفو", ("26bd", "1f3c0", "1f3be", "1f3d0")),
    # A departing plane, passport control, baggage claim, a suitcase. Tempting: سفر, طائرة, حقيبة (no ح: رحلة would
    # fit).
    Level(36, "مطار", "ئةسفلقيب", ("1f6eb", "1f6c2", "1f6c4", "1f9f3")),
    # An ant, a ladybird, a cricket, a beetle. Tempting: حشرة, نملة, ذباب.
    Level(37, "حشرات", "نملةذبب", ("1f41c", "1f41e", "1f997", "1fab2")),
    # An open book, books, a newspaper, glasses. Tempting: كتابة, كتاب, جريدة (no م: مكتبة).
    Level(38, "قراءة", "كتبجيدل", ("1f4d6", "1f4da", "1f4f0", "1f453")),
    # The cinema sign, film frames, a film camera, popcorn. Tempting: مسرح, فيلم, فشار.
    Level(39, "سينما", "فلشرتصح", ("1f3a6", "1f39e-fe0f", "1f3a5", "1f37f")),
    # A guitar, a piano, a violin, a drum. Tempting: موسيقي (ي for ى), عزف, طبل.
    Level(40, "موسيقى", "يعزفطب", ("1f3b8", "1f3b9", "1f3bb", "1f941")),
    # Lightning, a light bulb, a plug, a battery. Tempting: طاقة, برق, ضوء.
    Level(41, "كهرباء", "طقةضوم", ("26a1", "1f4a1", "1f50c", "1f50b")),
    # --- Part 3 (steps 201-299): a concept, a season, a trade, a field, a country.
    # A dove, the peace sign, a handshake, a white flag. Tempting: أمان, هدنة, حمامة.
    Level(42, "سلام", "حمةأنهدر", ("1f54a-fe0f", "262e-fe0f", "1f91d", "1f3f3-fe0f")),
    # A barber's pole, a haircut, scissors, a razor. Tempting: مقص, قصة, شعر.
    Level(43, "حلاق", "مصشعرةتن", ("1f488", "1f487", "2702-fe0f", "1fa92")),
    # A racing car, a leopard, a bullet train, fast forward. Tempting: سباق, قطار, فهد.
    Level(44, "سرعة", "باقفهدطز", ("1f3ce-fe0f", "1f406", "1f684", "23e9")),
    # A snowflake, a blossom, the sun, fallen leaves. Tempting: مناخ, طقس, ربيع.
    Level(45, "فصول", "طقسمناخر", ("2744-fe0f", "1f338", "2600-fe0f", "1f342")),
    # An ambulance, a plaster, a rescue helmet, SOS. Tempting: نجدة, طبيب.
    Level(46, "إسعاف", "طبينجدة", ("1f691", "1fa79", "26d1-fe0f", "1f198")),
    # A spool of thread, a needle, a ball of yarn, a safety pin. Tempting: خياط, خيط, إبرة, مقص, صوف.
    Level(47, "خياطة", "إبرمقصو", ("1f9f5", "1faa1", "1f9f6", "1f9f7")),
    # A scroll, an amphora, a classical temple, a stone head. Tempting: آثار, متحف, ماضي (no ة: حضارة would fit).
    Level(48, "تاريخ", "آثمحفضي", ("1f4dc", "1f3fa", "1f3db-fe0f", "1f5ff")),
    # The Italian flag, pizza, spaghetti, pinched fingers. Tempting: روما, إيطالي.
    Level(49, "إيطاليا", "رومبت", ("1f1ee-1f1f9", "1f355", "1f35d", "1f90c")),
    # A snowman, a scarf, a freezing face, a coat. Tempting: ثلج, صقيع (no ر, د: بارد would fit).
    Level(50, "شتاء", "ثلجصقيعب", ("26c4", "1f9e3", "1f976", "1f9e5")),
    # DNA, a microbe, a microscope, a petri dish: the life sciences. Tempting: خلية, علوم.
    Level(51, "أحياء", "خلةعومج", ("1f9ec", "1f9a0", "1f52c", "1f9eb")),
    # A thinking face, a brain, a thought bubble, a puzzle piece. Tempting: فكرة, عقل, ذكاء.
    Level(52, "تفكير", "ةعقلذاء", ("1f914", "1f9e0", "1f4ad", "1f9e9")),
    # A helicopter, a parachute, a small plane, a wing. Tempting: طائرة, جناح, مظلة.
    Level(53, "طيران", "ئةجحمظل", ("1f681", "1fa82", "1f6e9-fe0f", "1fabd")),
    # A hug, two people holding hands, two friends, hearts. Tempting: محبة, وفاء, أصدقاء, حب.
    Level(54, "صداقة", "أءحبموف", ("1fac2", "1f9d1-200d-1f91d-200d-1f9d1", "1f46d", "1f49e")),
    # A saw, a log, a chair, a hammer. Tempting: نجار, منشار, خشب, كرسي.
    Level(55, "نجارة", "خشبمكسي", ("1fa9a", "1fab5", "1fa91", "1f528")),
    # The Japanese flag, the islands, Mount Fuji, a Japanese castle. Tempting: الصين, طوكيو.
    Level(56, "اليابان", "صطوكس", ("1f1ef-1f1f5", "1f5fe", "1f5fb", "1f3ef")),
    # A test tube, an alembic, an atom, a scientist. Tempting: مختبر, تجربة (no ف, ز: فيزياء).
    Level(57, "كيمياء", "ختبرجة", ("1f9ea", "2697-fe0f", "269b-fe0f", "1f9d1-200d-1f52c")),
    # The globe, a compass, a mountain, a desert. Tempting: عالم, أرض (no ة: جغرافية is the other spelling).
    Level(58, "جغرافيا", "أضعلم", ("1f30e", "1f9ed", "1f3d4-fe0f", "1f3dc-fe0f")),
    # Plus, divide, a set square, an abacus. Tempting: حساب, أرقام.
    Level(59, "رياضيات", "حسبقم", ("2795", "2797", "1f4d0", "1f9ee")),
    # A party popper, a balloon, a birthday cake, fireworks. Tempting: حفلة, عيد, فرح.
    Level(60, "احتفالات", "ةعيد", ("1f389", "1f388", "1f382", "1f386")),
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
    folder = picture_folder("four_pictures", step, img_url)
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
