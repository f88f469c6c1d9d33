#!/usr/bin/env python3
"""Where the browser's first frame of the main menu spends its CPU: cold loads in headless Chromium with
its sampling profiler on (the DevTools protocol's Profiler, a sample every 0.1 ms), cut to the first
frame's turn (from the end of main to the page's first-frame call), each function's inclusive time in that
turn, median over the runs; with several builds, they take turns load by load and share one table.

    bench/web_first_turn.py [--runs 5] [--top 40] [--only FUNCTION] FOLDER [NAME=FOLDER ...]

A FOLDER is a built page (build/web). Its wasm names its functions only when linked with
--profiling-funcs, for example:

    emcmake cmake -S . -B build/web-prof-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \\
      -DHURUF_WEB_PREFIX="$(scripts/web-libs | tail -n1)" -DHURUF_WEB_ASSETS=build/web-assets \\
      -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
    cmake --build build/web-prof-cmake --target huruf && cp build/web-cmake/huruf-later.* build/web-prof-cmake/
    python3 scripts/web_page.py build/web-prof-cmake build/web-prof assets

(after scripts/web, with scripts/web-env sourced). --only keeps the samples whose stack holds FUNCTION.
"""
import argparse
import collections
import os
import statistics
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import chromium  # noqa: E402
from web_page import Served  # noqa: E402


def first_turn(address, only):
    """{function: ms} inclusive in the first frame's turn of one cold load, and the turn's length."""
    browser = chromium.Chromium()
    try:
        page = browser.page()
        page.send("Emulation.setDeviceMetricsOverride", {"width": 414, "height": 896, "deviceScaleFactor": 1,
                                                          "mobile": True})
        page.send("Profiler.enable")
        page.send("Profiler.setSamplingInterval", {"interval": 100})
        page.send("Profiler.start")
        page.navigate(address)
        page.wait_for("window.hurufFirstFrameAt", 120)
        profile = page.send("Profiler.stop")["profile"]
        page.close()
    finally:
        browser.stop()
    nodes = {n["id"]: n for n in profile["nodes"]}
    parent = {c: n["id"] for n in profile["nodes"] for c in n.get("children", [])}

    def stack(node):
        names = []
        while node is not None:
            names.append(nodes[node]["callFrame"]["functionName"] or "(anonymous)")
            node = parent.get(node)
        return names

    samples = [(stack(s), dt / 1000) for s, dt in zip(profile["samples"], profile["timeDeltas"])]
    end = next(i for i, (s, _) in enumerate(samples) if any("FirstFrame" in f or "first_frame" in f for f in s))
    start = max(i for i in range(end) if "callMain" in samples[i][0]) + 1
    turn = [(s, dt) for s, dt in samples[start:end] if any("PageRun::frame" in f for f in s)]
    totals = collections.Counter()
    for names, dt in turn:
        if only and not any(only in f for f in names):
            continue
        for name in set(names):
            totals[name] += dt
    return totals, sum(dt for _, dt in turn)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--only")
    parser.add_argument("pages", nargs="+", metavar="[NAME=]FOLDER")
    args = parser.parse_args()
    pages = {}
    for i, page in enumerate(args.pages):
        name, _, folder = page.rpartition("=")
        pages[name or "page%d" % (i + 1)] = folder
    served = {name: Served(folder) for name, folder in pages.items()}
    times = {name: collections.defaultdict(list) for name in pages}
    turns = {name: [] for name in pages}
    try:
        for _ in range(args.runs):
            for name, s in served.items():
                totals, turn = first_turn(s.address + "?seed=1", args.only)
                turns[name].append(turn)
                for function, ms in totals.items():
                    times[name][function].append(ms)
    finally:
        for s in served.values():
            s.stop()
    median = lambda name, f: statistics.median(times[name][f] + [0] * (args.runs - len(times[name][f])))
    first = next(iter(pages))
    ranked = sorted(times[first], key=lambda f: -median(first, f))[:args.top]
    print("%-90s" % "ms in the first frame's turn (median of %d)" % args.runs + "".join("%10s" % n for n in pages))
    print("%-90s" % "the turn (samples in the frame)" + "".join("%10.1f" % statistics.median(turns[n]) for n in pages))
    for f in ranked:
        print("%-90s" % f[:90] + "".join("%10.1f" % median(n, f) for n in pages))


if __name__ == "__main__":
    main()
