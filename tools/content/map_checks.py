"""The checks over the whole map at once (every step, all parts together): a player meets the map as one
journey, so an answer, a fact or a clue's opening met twice is met twice whichever part it sits in.

Each check takes the placed steps, (step, kind, questions, level), where questions are (clue, answer) pairs
(clue "" when the kind asks no written question), and the reviewed lists it needs; it returns the faults.
The reviewed lists are in tools/content/reviewed/ (README.md there gives their format).
"""
import os
import re
from collections import Counter, defaultdict

from content.common import ROOT

REVIEWED = os.path.join(ROOT, "tools", "content", "reviewed")
# Harakat and tatweel: a clue may carry them, answers do not.
MARKS = re.compile("[\u064B-\u0652\u0640]")
# A clue opening may start this share of the map's questions at most.
OPENING_SHARE = 1 / 20
# Theme words shorter than this are left to chance: two neighbouring tiles spell one too easily.
MIN_THEME_WORD = 3
# At most this many answers may repeat on purpose.
MAX_REPEATS = 10
# Words that only start a question ("ما", "في"): the opening is then the first two words.
LEAD_WORDS = set("ما من ماذا أي في كم أين متى هل لا على عن إلى الذي التي ذو ذات كيف لماذا له لها هو هي".split())
# What a clue word may carry in front of its stem (conjunctions, prepositions, the article, the present tense).
PREFIXES = ("وال", "فال", "بال", "كال", "لل", "ال", "و", "ف", "ب", "ل", "ك", "ي", "ت", "ن", "أ", "م", "س")
SUFFIXES = ("ات", "ون", "ين", "ان", "ها", "هم", "ة", "ه", "ي")


def without_article(word):
    """"البحر" and "بحر" are one answer."""
    return word[2:] if word.startswith("ال") and len(word) > 4 else word


def compared(answer):
    """The form two answers are compared in: every word without its article, spaces dropped."""
    return "".join(without_article(word) for word in answer.split())


def words_of(text):
    return MARKS.sub("", text).replace("؟", " ").replace("...", " ").replace("،", " ").replace("…", " ").split()


def skeleton(word):
    """The word's consonants without its long vowels and hamza seats: "حارس" and "يحرس" -> "حرس"."""
    word = word.replace("ة", "")
    return word[0] + re.sub("[اويىءئؤأإآ]", "", word[1:]) if word else word


def stems(word):
    """The skeletons a clue word can stand for, with and without each prefix and suffix it may carry."""
    out = set()
    for prefix in ("",) + PREFIXES:
        if not word.startswith(prefix) or len(word) - len(prefix) < 3:
            continue
        rest = word[len(prefix):]
        for suffix in ("",) + SUFFIXES:
            if rest.endswith(suffix) and len(rest) - len(suffix) >= 3:
                out.add(skeleton(rest[: len(rest) - len(suffix)] if suffix else rest))
    return out


def read_list(name):
    """Lines of tools/content/reviewed/<name>, blank lines and comments left out: [(number, line)]."""
    path = os.path.join(REVIEWED, name)
    if not os.path.exists(path):
        return []
    return [(n, line.strip()) for n, line in enumerate(open(path, encoding="utf-8"), 1)
            if line.strip() and not line.strip().startswith("#")]


def split_note(line, name, number, faults, fields):
    """A line "field | field ... | note" -> the fields and the note; a line without a note is a fault."""
    parts = [part.strip() for part in line.split("|")]
    if len(parts) != fields + 1 or not all(parts):
        faults.append(f"reviewed/{name}:{number}: expected {fields} fields and a note, separated by |")
        return None
    return parts


def repeats(placed, exceptions, faults):
    """No answer twice on the map, the article set aside, but for the reviewed exceptions (answer -> why)."""
    if len(exceptions) > MAX_REPEATS:
        faults.append(f"reviewed/repeats.txt: {len(exceptions)} exceptions; at most {MAX_REPEATS}")
    first = {}
    seen_exceptions = set()
    for step, kind, questions, _ in placed:
        for _, answer in questions:
            key = compared(answer)
            if key in first:
                if key in exceptions:
                    seen_exceptions.add(key)
                    continue
                faults.append(f"step {step} ({kind}): the answer {answer!r} repeats step {first[key][0]} "
                              f"({first[key][1]}); choose another, or list it in reviewed/repeats.txt with why")
            else:
                first[key] = (step, kind)
    for key in sorted(set(exceptions) - seen_exceptions):
        faults.append(f"reviewed/repeats.txt: {key!r} repeats no more; take it off the list")


def bare(word):
    """A clue word without the preposition or conjunction joined to its article: "بالمحرار" -> "محرار"."""
    for joined in ("وبال", "بال", "وال", "فال", "كال", "لل"):
        if word.startswith(joined) and len(word) - len(joined) >= 3:
            return word[len(joined):]
    return without_article(word)


def names(clue, answer):
    """Whether a clue names the answer as a whole word or words (the article and what is joined to it set
    aside)."""
    target = [without_article(w) for w in answer.split()]
    words = [bare(w) for w in words_of(clue)]
    return any(words[i:i + len(target)] == target for i in range(len(words) - len(target) + 1))


def facts(placed, linked, faults):
    """No fact asked twice: where a question's clue names another step's answer and that step's clue names
    this answer, the one fact is asked from both ends. The reviewed linked pairs (answer, answer) are facts
    that bind two answers without their clues naming each other (a book and its author): both ends of one
    may not be answers on the map."""
    questions = [(step, kind, clue, answer) for step, kind, qs, _ in placed for clue, answer in qs]
    by_answer = defaultdict(list)
    for step, kind, clue, answer in questions:
        by_answer[compared(answer)].append((step, kind, clue, answer))
    # Which answers each clue names: a clue's words looked up by an answer's first word.
    by_first = defaultdict(list)
    for n, (_, _, _, answer) in enumerate(questions):
        if len(compared(answer)) >= 3:
            by_first[without_article(answer.split()[0])].append(n)
    named = []
    for _, _, clue, _ in questions:
        words = {bare(w) for w in words_of(clue)}
        named.append({n for word in words for n in by_first.get(word, ()) if names(clue, questions[n][3])})
    reported = set()
    for n, (step, kind, clue, answer) in enumerate(questions):
        for m in named[n]:
            other_step, other_kind, _, other = questions[m]
            if other_step != step and n in named[m] and frozenset((step, other_step)) not in reported:
                reported.add(frozenset((step, other_step)))
                faults.append(f"step {step} ({kind}) asks {answer!r} by {other!r}, and step {other_step} "
                              f"({other_kind}) asks {other!r} by {answer!r}: one fact asked twice")
    for number, one, two in linked:
        at_one, at_two = by_answer.get(compared(one)), by_answer.get(compared(two))
        if at_one and at_two:
            faults.append(f"step {at_one[0][0]} asks {one!r} and step {at_two[0][0]} asks {two!r}, one fact "
                          f"(reviewed/linked.txt:{number}); keep one end of it")


def opening(clue):
    """The first word of a clue, or its first two when the first only starts a question; articles removed."""
    words = [without_article(w) for w in words_of(clue)]
    if not words:
        return ""
    return " ".join(words[:2]) if words[0] in LEAD_WORDS and len(words) > 1 else words[0]


def openings(placed, faults):
    """No clue opening on more than one question in 20 across the map."""
    counted = Counter(opening(clue) for _, _, qs, _ in placed for clue, _ in qs if clue)
    total = sum(counted.values())
    allowed = max(1, int(total * OPENING_SHARE))
    for start, count in counted.most_common():
        if count <= allowed:
            break
        faults.append(f"the map: {count} of {total} clues open with {start!r}; at most {allowed}")


def answer_roots(core):
    """The skeletons an answer may share with a clue word: its own, and the one left once the letters of a
    derived form are taken off (احتباس -> حبس, استقبال -> قبل, مكتبة -> كتب, تسارع -> سرع)."""
    bases = [core]
    if core.startswith("است") and len(core) >= 6:
        bases.append(core[3:])
    if core.startswith("ان") and len(core) >= 5:
        bases.append(core[2:])
    if core.startswith("ا") and len(core) >= 5 and core[2] in "تطد":
        bases.append(core[1] + core[3:])
    if core.startswith(("ت", "م")) and len(core) >= 4:
        bases.append(core[1:])
    return {root for root in map(skeleton, bases) if len(root) >= 3}


def gives_away(clue, answer):
    """The clue word that holds the answer or its stem, or None."""
    for word in answer.split():
        core = without_article(word)
        if len(core) < 3:
            continue
        roots = answer_roots(core)
        for clue_word in words_of(clue):
            bare = without_article(clue_word)
            if core in bare or roots & stems(clue_word):
                return clue_word
    return None


def clues_hold_answers(placed, faults):
    """No clue that contains its answer or the answer's stem (يحرس for الحارس)."""
    for step, kind, questions, _ in placed:
        for clue, answer in questions:
            word = clue and gives_away(clue, answer)
            if word:
                faults.append(f"step {step} ({kind}): the clue {clue!r} gives away {answer!r} by {word!r}")


def spellable(word, letters):
    """Whether the word can be spelled from the letters (a multiset: each button once)."""
    return not Counter(word) - Counter(letters)


def near_answers(placed, reviewed, faults, segment_builds):
    """Four pictures and question segments: the buttons may not spell a near answer (a word that the pictures
    or a clue would also fit; for four pictures, of the answer's length). reviewed: (kind, level number) -> (words, note);
    every level of the two kinds must be listed, so that each was looked at. segment_builds(word, level) ->
    whether the level's keys build the word."""
    for step, kind, questions, level in placed:
        if kind not in ("four_pictures", "question_segments"):
            continue
        entry = reviewed.get((kind, level.number))
        if entry is None:
            faults.append(f"step {step} ({kind} level {level.number}): not in reviewed/near_answers.txt; list "
                          "the words its pictures or clues would also fit")
            continue
        lengths = {len(answer) for _, answer in questions}
        answers = {answer for _, answer in questions}
        for word in entry[0]:
            if word in answers:
                faults.append(f"reviewed/near_answers.txt: {kind} {level.number}: {word!r} is the answer")
            # Four pictures shows the answer's length as its empty slots; a row of segments does not.
            elif kind == "four_pictures" and len(word) in lengths:
                if spellable(word, level.answer + level.decoys):
                    faults.append(f"step {step} ({kind} level {level.number}): the buttons spell {word!r}, "
                                  "which the pictures would also fit")
            elif kind == "question_segments":
                if segment_builds(word, level):
                    faults.append(f"step {step} ({kind} level {level.number}): the buttons spell {word!r}, "
                                  "which the question would also fit")


def crossword_pictures(placed, unambiguous, faults):
    """A crossword question shown by its picture alone (its clue hidden) only where the picture's answer was
    reviewed as the one name players give it. unambiguous: (answer, picture) pairs."""
    for step, kind, _, level in placed:
        if kind != "crossword":
            continue
        for _, _, _, word, _, picture in level.words:
            if picture and (word, picture) not in unambiguous:
                faults.append(f"step {step} (crossword level {level.number}): {word!r} is shown by picture "
                              f"{picture} alone; list it in reviewed/pictures.txt if it has no other name, or "
                              "give it its clue")


def level_number(kind, level):
    """A level's number in its kind: the crossword's picture set, a quick question's place in its list."""
    if kind == "crossword":
        return level.number
    from content import quick_question

    return quick_question.LEVELS.index(level) + 1 if level in quick_question.LEVELS else 0


def clue_reviews(placed, reviewed, faults):
    """Every crossword level that shows a clue and every quick question has its note in reviewed/clues.txt
    (what was checked), and the list holds no level that is not one. reviewed: (kind, number) -> note."""
    wanted = set()
    for step, kind, _, level in placed:
        if kind == "crossword" and not any(picture is None for *_, picture in level.words):
            continue
        if kind in ("crossword", "quick_question"):
            key = (kind, level_number(kind, level))
            wanted.add(key)
            if key not in reviewed:
                faults.append(f"step {step} ({kind} level {key[1]}): not in reviewed/clues.txt; read its "
                              "questions and note what was checked")
    for kind, number in sorted(set(reviewed) - wanted):
        faults.append(f"reviewed/clues.txt: {kind} {number} is no level with a clue to read")


def theme_words(placed, themes, faults, traceable):
    """Scattered letters: every grid's theme has its word list, and no word of it can be traced in the grid
    unless it is an answer. traceable(level, words) -> the words a path of the grid spells."""
    for step, kind, questions, level in placed:
        if kind != "scattered_letters":
            continue
        words = themes.get(level.theme)
        if words is None:
            faults.append(f"step {step} (scattered letters, {level.theme}): its theme has no word list in "
                          "reviewed/themes.txt")
            continue
        others = theme_others(words, [answer for _, answer in questions])
        for word in sorted(traceable(level, others)):
            faults.append(f"step {step} (scattered letters, {level.theme}): {word!r} of its theme can be traced "
                          "but is no answer; lay the grid out again")


def theme_others(words, answers):
    """The theme words a grid must not let be traced: all but the answers and the words inside one (بعوض
    inside بعوضة, فرس of فرس النهر: traced on the way to the answer), and none shorter than MIN_THEME_WORD."""
    spelled = [answer.replace(" ", "") for answer in answers]
    return {word for word in words if len(word.replace(" ", "")) >= MIN_THEME_WORD
            and not any(word.replace(" ", "") in answer for answer in spelled)}


def read_repeats(faults):
    out = {}
    for number, line in read_list("repeats.txt"):
        parts = split_note(line, "repeats.txt", number, faults, 1)
        if parts:
            out[compared(parts[0])] = parts[1]
    return out


def read_linked(faults):
    out = []
    for number, line in read_list("linked.txt"):
        parts = split_note(line, "linked.txt", number, faults, 2)
        if parts:
            out.append((number, parts[0], parts[1]))
    return out


def read_near_answers(faults):
    """"kind number | word word ... | note" (the words may be "-": none found) -> {(kind, number): (words,
    note)}."""
    out = {}
    for number, line in read_list("near_answers.txt"):
        parts = split_note(line, "near_answers.txt", number, faults, 2)
        if not parts:
            continue
        kind, _, level = parts[0].partition(" ")
        if not level.isdigit():
            faults.append(f"reviewed/near_answers.txt:{number}: expected 'kind number' before the first |")
            continue
        words = [] if parts[1] == "-" else parts[1].split()
        out[(kind, int(level))] = (words, parts[2])
    return out


def read_clue_reviews(faults):
    """"kind number | note" -> {(kind, number): note}."""
    out = {}
    for number, line in read_list("clues.txt"):
        parts = split_note(line, "clues.txt", number, faults, 1)
        if not parts:
            continue
        kind, _, level = parts[0].partition(" ")
        if not level.isdigit():
            faults.append(f"reviewed/clues.txt:{number}: expected 'kind number' before the first |")
            continue
        out[(kind, int(level))] = parts[1]
    return out


def read_pictures(faults):
    out = set()
    for number, line in read_list("pictures.txt"):
        parts = split_note(line, "pictures.txt", number, faults, 2)
        if parts:
            out.add((parts[0], parts[1]))
    return out


def read_themes(faults):
    """"[theme]" then its words, several a line -> {theme: set of words}."""
    out, theme = {}, None
    for number, line in read_list("themes.txt"):
        if line.startswith("[") and line.endswith("]"):
            theme = line[1:-1]
            out[theme] = set()
        elif theme is None:
            faults.append(f"reviewed/themes.txt:{number}: a word before the first [theme]")
        else:
            out[theme].update(line.split())
    return out


def questions_of(answers, clues, level):
    """A step's (clue, answer) pairs: a clue per answer, or one question (with its line of clue) for all."""
    if len(clues) == len(answers):
        return list(zip(clues, answers))
    text = " ".join(clues + [getattr(level, "clue", None) or ""]).strip()
    return [(text, answer) for answer in answers]


def check_map(placed, faults, only=None):
    """placed: (step, kind, answers, clues, level) of every authored step. Appends every fault found; `only`
    names the checks to run (all when None)."""
    from content import question_segments, scattered_letters

    steps = [(step, kind, questions_of(answers, clues, level), level) for step, kind, answers, clues, level in placed]
    run = {
        "repeats": lambda: repeats(steps, read_repeats(faults), faults),
        "facts": lambda: facts(steps, read_linked(faults), faults),
        "openings": lambda: openings(steps, faults),
        "clues": lambda: clues_hold_answers(steps, faults),
        "near_answers": lambda: near_answers(steps, read_near_answers(faults), faults,
                                             question_segments.keys_build),
        "pictures": lambda: crossword_pictures(steps, read_pictures(faults), faults),
        "clue_reviews": lambda: clue_reviews(steps, read_clue_reviews(faults), faults),
        "themes": lambda: theme_words(steps, read_themes(faults), faults, scattered_letters.traceable),
    }
    for name, check in run.items():
        if only is None or name in only:
            check()
