"""The bonus words (assets/game_data/bonus_words.txt): the words a player may trace beside a level's answers
and be paid for. Built from our own lists of common words (reviewed/common_words.txt, bonus_only_words.txt,
dictionary_words.txt and the forms of reviewed/sound_verbs.txt) and the single-word answers of our levels
that Debian's Arabic hunspell dictionary knows, less the reviewed rejects
(reviewed/rejected_words.txt: names, places, bound forms, rare words). Every word is checked against the
dictionary and spelled with the game's letters, three letters at least, without marks.

    python3 tools/content/words.py            check the shipped file against the sources
    python3 tools/content/words.py --write    write it
"""
import argparse
import importlib
import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from content import plan  # noqa: E402
from content.checks import REVIEWED, Dictionary, reviewed  # noqa: E402
from content.common import ASSETS, alphabet  # noqa: E402

BONUS_WORDS = os.path.join(ASSETS, "game_data", "bonus_words.txt")
COMMON = os.path.join(REVIEWED, "common_words.txt")
SOUND_VERBS = os.path.join(REVIEWED, "sound_verbs.txt")
BONUS_ONLY = os.path.join(REVIEWED, "bonus_only_words.txt")
DICTIONARY_WORDS = os.path.join(REVIEWED, "dictionary_words.txt")
# Letters that change how a verb is conjugated in writing (hamza, long vowels); a sound verb has none.
NOT_SOUND = set("اأإآءئؤوىية")
REJECTED = os.path.join(REVIEWED, "rejected_words.txt")
SHORTEST = 3
HEADER = ("# The bonus words: built by tools/content/words.py from the word lists in tools/content/reviewed/ and\n"
          "# the levels' answers, less the reviewed rejects. One word a line, by code point.\n")


def words_of(path):
    """The words of a reviewed list: several a line, '#' comments, '[section]' headings skipped."""
    out = []
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines:
        line = line.strip()
        if line and not line.startswith(("#", "[")):
            out += line.split()
    return out


def conjugated(verb):
    """The everyday unvoweled forms of a sound verb of three letters: past, present, imperative. The
    imperative is returned last and apart, since it is a bonus word but too odd for a grid."""
    if len(verb) != 3 or set(verb) & NOT_SOUND or verb[1] == verb[2]:
        raise ValueError(f"{verb!r} is not a sound verb of three letters")
    forms = [verb + "ت", verb + "نا", verb + "وا"] + [prefix + verb for prefix in "يتنأ"] + ["ي" + verb + "ون"]
    return forms, "ا" + verb


def verb_forms(path=SOUND_VERBS):
    """(forms fit for a grid, imperatives) of every listed sound verb; a verb that is not one is a fault."""
    grid, imperatives, faults = [], [], []
    for verb in words_of(path):
        try:
            forms, imperative = conjugated(verb)
        except ValueError as fault:
            faults.append(f"reviewed/sound_verbs.txt: {fault}")
            continue
        grid += forms
        imperatives.append(imperative)
    return grid, imperatives, faults


def rejected_words(path=REJECTED):
    """Rejected word -> its reason (the section it is listed under); a word outside a section is a fault."""
    out, faults, reason = {}, [], None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            reason = line[1:-1].strip()
            continue
        if not reason:
            faults.append(f"{os.path.basename(path)}:{number}: a rejected word needs a reason ([reason] above it)")
        for word in line.split():
            out[word] = reason
    return out, faults


def level_answers():
    """The single-word answers of every kind's levels, with the kind's reviewed [accepted] words (names the
    dictionary lacks, never bonus words)."""
    answers, accepted = set(), set()
    for kind in plan.KINDS:
        try:
            source = importlib.import_module(f"content.{kind}")
        except ModuleNotFoundError:
            continue
        accepted |= set(reviewed(kind)[0]["accepted"])
        for level in source.LEVELS:
            answers |= {answer for answer in source.answers(level) if " " not in answer}
    return answers, accepted


def fault_of(word, codes, dictionary):
    """Why a word cannot be a bonus word, or None."""
    if len(word) < SHORTEST:
        return f"{word!r} has fewer than {SHORTEST} letters"
    for letter in word:
        if letter not in codes:
            return f"{word!r}: {letter!r} (U+{ord(letter):04X}) is not a letter of the game"
    if not dictionary.knows(word):
        return f"{word!r} is not in the Arabic dictionary"
    return None


def bonus_words(common, answers, accepted, rejected, codes, dictionary, faults):
    """The sorted bonus words. A fault in our own list is reported; a level answer that cannot be one (a
    name, two letters, the article) is simply left out."""
    out = set()
    for word in common:
        if len(word) < SHORTEST:
            continue
        fault = fault_of(word, codes, dictionary)
        if fault:
            faults.append(f"reviewed word lists: {fault}")
        elif word in rejected:
            faults.append(f"reviewed word lists: {word!r} is also rejected ({rejected[word]})")
        else:
            out.add(word)
    for word in answers:
        if word in accepted or word in rejected or word.startswith("ال"):
            continue
        if fault_of(word, codes, dictionary) is None:
            out.add(word)
    # A reject that keeps nothing out is a note about nothing.
    for word in sorted(set(rejected) - answers):
        faults.append(f"reviewed/rejected_words.txt: {word!r} is no answer of a level")
    return sorted(out)


def build(faults):
    rejected, list_faults = rejected_words()
    faults.extend(list_faults)
    answers, accepted = level_answers()
    forms, imperatives, verb_faults = verb_forms()
    faults.extend(verb_faults)
    ours = words_of(COMMON) + words_of(BONUS_ONLY) + words_of(DICTIONARY_WORDS) + forms + imperatives
    return bonus_words(ours, answers, accepted, rejected, alphabet(), Dictionary(), faults)


def grid_words(bonus):
    """The words a daily puzzle may lay in its grid: our own common words and the verbs' forms but the
    imperative, never a small word between others nor a level answer alone (some are terms few players
    know)."""
    forms, _, _ = verb_forms()
    return sorted({word for word in words_of(COMMON) + forms if word in bonus})


def text_of(words):
    return HEADER + "".join(word + "\n" for word in words)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def read_bonus_words(path=BONUS_WORDS):
    """The shipped set, as the game reads it."""
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def check(faults, write=False):
    """Appends a fault when the shipped file differs from its sources (or writes it)."""
    words = build(faults)
    text = text_of(words)
    if write:
        with open(BONUS_WORDS, "w", encoding="utf-8") as f:
            f.write(text)
    elif not os.path.exists(BONUS_WORDS) or read_text(BONUS_WORDS) != text:
        faults.append("assets/game_data/bonus_words.txt differs from its sources; run tools/content/words.py --write")
    return words


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--write", action="store_true", help="write the bonus words")
    args = parser.parse_args()
    faults = []
    words = check(faults, args.write)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(words)} bonus words")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
