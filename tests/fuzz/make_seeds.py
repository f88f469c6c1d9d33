#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora and dictionaries from the shipped data.

usage: make_seeds.py BUILD_DIR   (the fuzz build: BUILD_DIR/tests/fuzz/StoreSeeds writes the store files)

BUILD_DIR/fuzz-seeds/<target>/ gets one file per seed, and BUILD_DIR/fuzz-seeds/<target>.dict the words the
mutator splices in. Nothing here is committed: the seeds follow the data they come from.
"""
import json
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def write_corpus(folder, seeds):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for i, seed in enumerate(seeds):
        (folder / f"seed-{i:04d}").write_bytes(seed if isinstance(seed, bytes) else seed.encode())


def dict_entry(word):
    # libFuzzer's dictionary form: a quoted string, any byte but printable ASCII written as \xNN.
    out = []
    for b in word.encode():
        out.append(chr(b) if 32 <= b < 127 and b not in b'"\\' else f"\\x{b:02x}")
    return '"' + "".join(out) + '"'


def write_dict(path, words):
    path.write_text("\n".join(dict_entry(w) for w in sorted(set(words))) + "\n")


def keys_of(value, into):
    if isinstance(value, dict):
        for k, v in value.items():
            into.add(f'"{k}"')
            keys_of(v, into)
    elif isinstance(value, list):
        for v in value:
            keys_of(v, into)


def level_records(out):
    # Every shipped step: "TYPE STEP PICTURE_SET" and its level record, as the map hands it to the launcher.
    steps = json.loads((ROOT / "assets/steps/steps.json").read_text(encoding="utf-8"))["steps"]
    seeds, words = [], {"{", "}", "[", "]", ",", ":", "null", "true", "false", "-1", "0", "1e9", '""'}
    for number, step in enumerate(steps, start=1):
        level = step["json"]
        text = level if isinstance(level, str) else json.dumps(level, ensure_ascii=False, separators=(",", ":"))
        seeds.append(f"{step['type']} {number} {step['img_url']}\n{text}")
        keys_of(level if not isinstance(level, str) else json.loads(level or "null"), words)
    # The connect-letters kind ships as the daily puzzle: its easy puzzles and a first few days, as type 3.
    pool = json.loads((ROOT / "assets/game_data/daily_puzzles.json").read_text(encoding="utf-8"))
    for puzzle in pool["intro"] + pool["days"][:20]:
        seeds.append("3 1 0\n" + json.dumps(puzzle, ensure_ascii=False, separators=(",", ":")))
        keys_of(puzzle, words)
    write_corpus(out / "LevelRecordsFuzz", seeds)
    write_dict(out / "LevelRecordsFuzz.dict", words)


def gift_code_replies(out):
    # The service's reply ({"code": ..., "coins": ...}, both texts) and its near misses.
    replies = [
        {"code": "ABCDE", "coins": "100"},
        {"code": "كلمات", "coins": "25"},
        {"code": "ZZZZZ", "coins": "2147483647"},
        {"code": "ZZZZZ", "coins": "2147483648"},
        {"code": "ABCDE", "coins": "-5"},
        {"code": "ABCDE", "coins": 100},
        {"coins": "100"},
        {"code": "ABCDE", "coins": "100", "extra": [1, {"a": None}]},
    ]
    seeds = [json.dumps(r, ensure_ascii=False) for r in replies] + ["[]", "null", '"ABCDE"']
    write_corpus(out / "GiftCodeReplyFuzz", seeds)
    write_dict(out / "GiftCodeReplyFuzz.dict", ['"code"', '"coins"', "{", "}", ":", ",", '""', "\\u0000"])


def sync_replies(out):
    # The cloud-save service's replies as it sends them, and a few it must never be taken for.
    merge = {"frontier": 4, "flags": {"review": 0, "follow": 1}, "daily_won": ["2027-01-02"],
             "changes": [{"id": "abc-0000000001", "amount": -10, "kind": "hint", "seq": 7}], "cursor": 7}
    replies = [
        merge,
        dict(merge, frontier=301),
        dict(merge, changes=[{"id": "a b", "amount": 1, "seq": 1}]),
        {"account": "0123456789ABCDEFGHJKMNPQRS", "secret": "x" * 43},
        {"code": "23456789", "expires_in": 86400},
        {"error": "revoked"},
    ]
    seeds = [json.dumps(r) for r in replies] + ["[]", "null"]
    write_corpus(out / "SyncReplyFuzz", seeds)
    write_dict(out / "SyncReplyFuzz.dict", ['"frontier"', '"flags"', '"review"', '"follow"', '"daily_won"',
                                            '"changes"', '"id"', '"amount"', '"seq"', '"cursor"', '"account"',
                                            '"secret"', '"code"', '"error"', "{", "}", "[", "]", ":", ","])


def sync_bodies(out):
    # What a device sends to the service's /v1/sync, and its near misses at each limit.
    change = {"id": "dev1-1", "amount": 10, "kind": "win"}
    bodies = [
        {"frontier": 4, "flags": {"review": 1, "follow": 0}, "daily_won": ["2027-01-02"], "changes": [change], "cursor": 0},
        {"frontier": 300, "changes": [], "cursor": 17},
        {"frontier": 301, "cursor": 0},
        {"frontier": 1, "cursor": 0, "daily_won": ["2028-02-29", "2027-02-29"]},
        {"frontier": 1, "cursor": 0, "changes": [{"id": "p", "amount": 100000, "kind": "purchase"}]},
        {"frontier": 1, "cursor": 0, "changes": [{"id": "w", "amount": -1001, "kind": "hint"}]},
        {"frontier": 1, "cursor": 0, "changes": [change] * 3},
    ]
    seeds = [json.dumps(b) for b in bodies] + [
        '{"frontier":1,"cursor":0,"changes":[{"id":"x","amount":18446744073709551615,"kind":"win"}]}',
        "[]",
        "null",
    ]
    write_corpus(out / "SyncBodyFuzz", seeds)
    words = ['"frontier"', '"flags"', '"review"', '"follow"', '"daily_won"', '"changes"', '"cursor"', '"id"',
             '"amount"', '"kind"', '"win"', '"purchase"', '"opening"', '"2027-01-01"', "{", "}", "[", "]", ":", ","]
    write_dict(out / "SyncBodyFuzz.dict", words)


def automation_scripts(out):
    # Scripts in the form the README and the end-to-end tests write them, every command at least once.
    scripts = [
        "wait 1.5\ntap btn_play\nwait 1\ntap parent_btns/0\nwait 1\n",
        "# a comment\n\nframes 3\npress Canvas/panel_squares_base/2/2\nmove Canvas/panel_squares_base/2/3\n"
        "release\nkey back\n",
        "tap Canvas/help_panel/hint_btn_panel/btn_video\nwait 0.5\ndump offer.json\nscreenshot shot.png\n",
        "type ABCDE\nsettle_web\nexport board.json\n",
        "date 2027-01-02\ntap btn_daily\nframes 3\ndate 2028-02-29\n",
        "tap Manger_base/panel_video/card/btn_watch\r\nwait 3600\r\nframes 216000\r\n",
    ]
    verbs = ["wait", "frames", "tap", "press", "move", "release", "key", "back", "type", "dump", "screenshot",
             "export", "settle_web", "date", "btn_play", "Canvas/", "/", "#", "\n", " ", "\t"]
    write_corpus(out / "AutomationScriptFuzz", scripts)
    write_dict(out / "AutomationScriptFuzz.dict", verbs)


def store_files(out, build):
    # Files written by the game's own store code, so the mutations start from what a phone really holds.
    folder = out / "StoreFileFuzz"
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run([str(build / "tests/fuzz/StoreSeeds"), str(folder)], check=True)
    for extra in folder.glob("*-*"):  # no -wal or -shm files: each seed is one whole file
        extra.unlink()
    write_dict(out / "StoreFileFuzz.dict", ["SQLite format 3\u0000", "kv", "step", "coins", "code0"])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1]).resolve()
    out = build / "fuzz-seeds"
    out.mkdir(parents=True, exist_ok=True)
    level_records(out)
    gift_code_replies(out)
    sync_replies(out)
    sync_bodies(out)
    automation_scripts(out)
    store_files(out, build)


if __name__ == "__main__":
    main()
