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

from content.common import picture_folder

BUTTONS = 16
ROW_WIDTH = 392
PHRASE_SPACING = 8

Level = namedtuple("Level", "question answer clue picture", defaults=(None, None))

LEVELS = [
    # Part 1 (steps 1-100): short everyday words, most with a picture, and a few well-known sayings.
    Level("ماذا نسمي صوت الحصان؟", "صهيل", clue="نسمعه في الإسطبل"),
    Level("أكمل المثل", "في [التأني] السلامة", clue="يقال لمن يستعجل في أمره"),
    Level("في أي شهر يصوم المسلمون؟", "رمضان", clue="شهر يأتي بعد شعبان"),
    Level("ماذا نسمي القمر حين يكتمل؟", "بدر", clue="يكون في منتصف الشهر"),
    Level("أكمل الحكمة", "[الوقت] من [ذهب]", picture="23f3"),
    Level("ما اسم هذه الفاكهة؟", "خوخ", picture="1f351"),
    Level("ماذا نرى في السماء بعد المطر أحيانا؟", "قوس [قزح]", picture="1f308"),
    Level("ما الكلمة الناقصة في المثل؟", "[الصديق] وقت الضيق", clue="مثل عن الوفاء في الشدة"),
    Level("ما هذا الكائن البحري اللاسع؟", "[قنديل] البحر", picture="1fabc"),
    Level("املأ الفراغ في القول المأثور", "[العلم] نور", picture="1f4da"),
    Level("على أي كوكب نعيش؟", "الأرض", picture="1f30d"),
    Level("أي خضار يشبه الخيار ونحشوه بالأرز واللحم؟", "كوسا", clue="نصنع منه المحشي"),
    Level("ماذا نسمي بيت النحل؟", "خلية", clue="تصنع فيه النحلات العسل"),
    Level("أي شهر يأتي بعد رمضان؟", "شوال", clue="في أول أيامه عيد الفطر"),
    Level("ما أكبر محيط في العالم؟", "الهادئ", clue="يقع بين آسيا والأمريكتين"),
    # Part 2 (steps 101-200): longer words, two-word names to find, general knowledge.
    Level("ما الطائر الوردي الذي يقف على ساق واحدة؟", "فلامنغو", clue="يعيش في البحيرات المالحة"),
    Level("أي ممر مائي يصل البحر المتوسط بالبحر الأحمر؟", "[قناة] [السويس]", clue="ممر ملاحي حفر في أرض مصر"),
    Level("ماذا يسمى صوت الأسد؟", "زئير", clue="صوت قوي تهابه حيوانات الغابة"),
    Level("ما النجم الذي تدور حوله الأرض؟", "الشمس", clue="تطلع من الشرق وتغيب في الغرب"),
    Level("هات الكلمتين الغائبتين من المثل", "[الحاجة] أم [الاختراع]", clue="الضرورة تدفع الإنسان إلى الابتكار"),
    Level("ما أطول مبنى في العالم؟", "[برج] [خليفة]", clue="ناطحة سحاب في مدينة دبي"),
    Level("ما المدينة التي تلقب بعروس البحر المتوسط؟", "الإسكندرية", clue="مدينة مصرية كانت فيها منارة شهيرة"),
    Level("ما العضلة التي تفصل الصدر عن البطن؟", "الحجاب [الحاجز]", clue="نتنفس بحركتها"),
    Level("ما الشجرة التي يصنع من ثمرها الدبس في بلاد الشام؟", "الخروب", clue="ثمرها قرون بنية حلوة"),
    Level("ما اسم البحار صاحب الرحلات السبع في حكايات ألف ليلة؟", "[السندباد] البحري", clue="تاجر من بغداد في زمن هارون الرشيد"),
    Level("أتمم هذا المثل", "يد [واحدة] لا [تصفق]", clue="عن قيمة التعاون"),
    Level("أي حيوان يعيش في أقصى الشمال بفرو أبيض؟", "الدب [القطبي]", clue="يصطاد الفقمات على الجليد"),
    Level("ما القارة الأوسع مساحة؟", "آسيا", clue="فيها الصين والهند"),
    Level("ما السلطة الشامية التي يغلب عليها البقدونس المفروم؟", "التبولة", clue="يضاف إليها الليمون وزيت الزيتون"),
    Level("ما الخط الوهمي الذي يقسم الأرض إلى شمال وجنوب؟", "خط [الاستواء]",
          clue="تبقى الحرارة حوله عالية طوال العام"),
    Level("بأي كلمتين يبدأ هذا المثل؟", "[السكوت] [علامة] الرضا", clue="يقال حين يصمت المرء فيفهم أنه موافق"),
    Level("ما أعلى شلال في العالم؟", "شلال [أنجل]", clue="يهوي من جبل في فنزويلا"),
    Level("ما الحيوان الذي يشبه الجمل بلا سنام ويعيش في جبال الأنديز؟", "اللاما", clue="يجتر ويحمل الأثقال"),
    Level("ما اللغة الرسمية في البرازيل؟", "البرتغالية", clue="لغة بلد أوروبي يطل على الأطلسي"),
    Level("أي صحراء تغطي جنوب شبه الجزيرة العربية؟", "[الربع] [الخالي]", clue="أكبر صحراء رملية متصلة في العالم"),
    # Part 3 (steps 201-299): history, science, geography, literature and religion; longer answers.
    Level("إلى أي مجرة تنتمي مجموعتنا الشمسية؟", "[درب] [التبانة]", clue="تبدو في الليل الصافي شريطا من النجوم"),
    Level("من مؤلف كتاب القانون في الطب؟", "[ابن] [سينا]", clue="طبيب وفيلسوف ولد قرب بخارى"),
    Level("من الشاعر التونسي صاحب قصيدة إرادة الحياة؟", "[أبو] [القاسم] [الشابي]",
          clue="قال: إذا الشعب يوما أراد الحياة"),
    Level("ما عاصمة موريتانيا؟", "نواكشوط", clue="مدينة على ساحل المحيط الأطلسي"),
    Level("ما الكلمتان الناقصتان من هذا المثل؟", "[رجع] [بخفي] حنين", clue="يقال لمن عاد خائبا من سعيه"),
    Level("ما الصلاة التي تقام في ليالي رمضان بعد العشاء؟", "التراويح", clue="صلاة نافلة تصلى جماعة في المساجد"),
    Level("بم يعرف ترتيب مندلييف للعناصر الكيميائية؟", "[الجدول] [الدوري]",
          clue="تترتب فيه العناصر في دورات ومجموعات"),
    Level("من الرحالة المغربي صاحب كتاب تحفة النظار؟", "ابن [بطوطة]", clue="خرج من طنجة وجاب العالم القديم"),
    Level("ما أقصر سورة في القرآن الكريم؟", "الكوثر", clue="ثلاث آيات أولها إنا أعطيناك"),
    Level("ما المدينة التي كانت عاصمة الخلافة الأموية في الأندلس؟", "قرطبة", clue="فيها جامع كبير شهير بأقواسه المخططة"),
    Level("في أي معركة هزم المماليك المغول؟", "[عين] [جالوت]", clue="انتصر فيها قطز وبيبرس في فلسطين"),
    Level("ما الغاز الذي تمتصه النباتات لتصنع غذاءها؟", "ثاني [أكسيد] الكربون",
          clue="يخرج مع الزفير"),
    Level("من العالم الذي وضع أسس علم الجبر؟", "الخوارزمي", clue="ألف كتاب المختصر في حساب الجبر والمقابلة"),
    Level("ما أصعب الخطوط العربية في نظر الخطاطين؟", "الثلث", clue="يلقب بأم الخطوط ويزين جدران المساجد"),
    Level("ما الكتاب الذي نقله ابن المقفع إلى العربية؟", "[كليلة] [ودمنة]",
          clue="حكايات على ألسنة الحيوان رواها بيدبا"),
    Level("من القائد الذي استعاد القدس بعد معركة حطين؟", "[صلاح] [الدين] الأيوبي",
          clue="انتصر على الصليبيين في القرن السادس الهجري"),
    Level("من صاحب المعلقة التي تبدأ بقوله: قفا نبك؟", "[امرؤ] [القيس]", clue="شاعر جاهلي لقب بالملك الضليل"),
    Level("ما المضيق الذي يصل البحر الأحمر بخليج عدن؟", "باب [المندب]", clue="يفصل بين اليمن وجيبوتي"),
    Level("باسم أي ملك يعرف الهرم الأكبر في الجيزة؟", "هرم [خوفو]",
          clue="الباقي وحده من عجائب الدنيا السبع القديمة"),
    Level("بأي كلمة يختم هذا المثل؟", "على نفسها جنت [براقش]", clue="كلبة كشفت أهلها للغزاة بنباحها"),
    Level("ما آلة الفلكيين العرب لرصد النجوم؟", "الأسطرلاب", clue="قرص نحاسي ذو صفائح ومؤشر دوار"),
    Level("من الفيلسوف الأندلسي الذي شرح كتب أرسطو؟", "ابن [رشد]", clue="كان قاضيا وطبيبا في القرن السادس الهجري"),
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
    return [(f"{picture_folder('quick_question', step, img_url)}/img{img_url}.webp", level.picture)]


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
