#!/usr/bin/env python3
"""The browser version beside a bare SDL2 page that draws one line of text, both served from loopback
as scripts/web --serve serves them and loaded in headless Chromium, side by side in one run:

- transferred size of the page (what the browser received: compressed);
- navigation to the first presented frame (the main menu; the bare page's line), median of N cold loads,
  the two pages taking turns;
- a still screen: frames drawn and CPU time over 5 seconds once it has settled (goal: no frame);
- screenshots at 390 x 844 with a phone's device emulation (touch, device pixel ratio 3) of the menu,
  the map and a level of each kind, into OUT/screenshots.

    bench/web_page.py [--runs 5] [--out build/web-bench]      (scripts/web builds the game's page first)

--network MBITS,RTT loads every page over an emulated phone network (DevTools' network conditions: MBITS
megabits a second down, RTT milliseconds of round trip), where what is downloaded before the first frame
weighs as it does on a phone; loopback otherwise.

--also NAME=FOLDER adds another build of the page (a copy of build/web made before a change) to the same
interleaved run, so that a change is weighed against what came before it on the same machine at once.
"""
import argparse
import importlib.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import chromium  # noqa: E402

# The page's own compressed copies, made as scripts/web makes the game's (a file of the same name as this).
_spec = importlib.util.spec_from_file_location("page_build", os.path.join(ROOT, "scripts", "web_page.py"))
page_build = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(page_build)

# The first step of each kind in the shipped steps, for the screenshots.
KIND_STEPS = {"crossword": 1, "four_pictures": 3, "scattered_letters": 7, "question_segments": 9, "quick_question": 33}


def build_bare(out):
    """The bare page, compiled with the game's Emscripten and libraries, compressed as the game's is."""
    folder = os.path.join(out, "bare")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    prefix = subprocess.run([os.path.join(ROOT, "scripts", "web-libs")], check=True, capture_output=True,
                            text=True).stdout.strip().splitlines()[-1]
    font = os.path.join(ROOT, "assets", "fonts", "NotoNaskhArabic-Regular.ttf")
    libs = " ".join(os.path.join(prefix, "lib", "lib%s.a" % n) for n in ("SDL2_ttf", "harfbuzz", "freetype", "SDL2"))
    command = ("source '%s/scripts/web-env' && em++ -O3 '%s/bench/web/bare_page.cpp' -I'%s/include/SDL2' %s "
               "-sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='[\"$autoResumeAudioContext\",\"$dynCall\"]' "
               "--preload-file '%s@/font.ttf' -o '%s/bare.js'" % (ROOT, ROOT, prefix, libs, font, folder))
    subprocess.run(["bash", "-c", command], check=True)
    shutil.copyfile(os.path.join(ROOT, "bench", "web", "bare.html"), os.path.join(folder, "index.html"))
    page_build.compressed_copies(folder, (".js", ".wasm", ".data", ".html"))
    return folder


class Served:
    def __init__(self, folder):
        env = dict(os.environ, HURUF_WEB_QUIET="1")
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web_serve.py"), folder],
                                        stdout=subprocess.PIPE, text=True, env=env, stdin=subprocess.DEVNULL)
        self.address = self.process.stdout.readline().split(" at ")[1].strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()


# The game's page holds its turns after the first frame until the rest of its assets is in: only then can
# it come to rest (a page without that package, the bare one or an older build, has nothing to wait for).
ASSETS_IN = "!(window.build && window.build.restData) || !!Module.hurufAssetsComplete"


def settle(page, timeout=30):
    page.wait_for(ASSETS_IN, 120)
    deadline, last, still = time.time() + timeout, page.evaluate("window.__frames"), time.time()
    while time.time() < deadline and time.time() - still < 1:
        time.sleep(0.2)
        now = page.evaluate("window.__frames")
        if now != last:
            last, still = now, time.time()


def cold_load(address, measure_still=False, network=None):
    """One load in a fresh browser: ms to the first frame, bytes received, and the still screen."""
    browser = chromium.Chromium()
    try:
        page = browser.page()
        page.count_frames()
        page.send("Network.enable")
        if network:
            mbits, rtt = network
            page.send("Network.emulateNetworkConditions", {
                "offline": False, "latency": rtt, "downloadThroughput": mbits * 1e6 / 8,
                "uploadThroughput": mbits * 1e6 / 8 / 4})
        page.send("Emulation.setDeviceMetricsOverride", {"width": 414, "height": 896, "deviceScaleFactor": 1,
                                                          "mobile": True})
        page.navigate(address)
        first = page.wait_for("window.hurufFirstFrameAt", 120)
        time.sleep(0.5)
        page.evaluate("0")
        received = sum(e["params"]["encodedDataLength"] for e in page.events
                       if e["method"] == "Network.loadingFinished")
        # What the first frame waited for: the bytes that came before it, and the page's own marks.
        before_first = page.evaluate("performance.getEntriesByType('resource').filter(e => e.responseEnd <= %f)"
                                     ".reduce((n, e) => n + e.transferSize, 0)" % first)
        marks = page.evaluate("Object.fromEntries(performance.getEntriesByType('mark').map(m => [m.name, m.startTime]))")
        result = {"first_frame_ms": first, "transferred_bytes": received, "bytes_before_first_frame": before_first,
                  "marks": marks}
        if measure_still:
            settle(page)
            page.send("Performance.enable")
            metrics = lambda: {m["name"]: m["value"] for m in page.send("Performance.getMetrics")["metrics"]}
            before, frames = metrics(), page.evaluate("window.__frames")
            time.sleep(5)
            after = metrics()
            result["still_frames_5s"] = page.evaluate("window.__frames") - frames
            result["still_cpu_ms_per_s"] = (after["TaskDuration"] - before["TaskDuration"]) * 1000 / 5
        page.close()
        return result
    finally:
        browser.stop()


def screenshots(address, out):
    folder = os.path.join(out, "screenshots")
    os.makedirs(folder, exist_ok=True)
    width, height = 390, 844
    # The canvas shows the design's 414 x 896 units, centred: units to CSS pixels.
    scale = min(width / 414, height / 896)
    browser = chromium.Chromium()
    try:
        page = browser.page()
        page.count_frames()
        page.phone(width, height, 3)

        def shoot(url, name, taps=()):
            page.evaluate("window.hurufFirstFrameAt = 0")
            page.navigate(url)
            page.wait_for("window.hurufFirstFrameAt", 120)
            settle(page)
            for x, y in taps:
                page.tap(width / 2 + x * scale, height / 2 - y * scale)
                time.sleep(0.3)
                settle(page)
            page.screenshot(os.path.join(folder, name + ".png"))
            return os.path.join(folder, name + ".png")

        shots = [shoot(address + "?seed=1", "menu"), shoot(address + "?seed=1", "map", [(0, -24)])]
        for kind, step in KIND_STEPS.items():
            shots.append(shoot(address + "?seed=1&step=%d" % step, "level-%s" % kind))
        page.close()
        return shots
    finally:
        browser.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-bench"))
    parser.add_argument("--also", action="append", default=[], metavar="NAME=FOLDER")
    parser.add_argument("--network", metavar="MBITS,RTT")
    args = parser.parse_args()
    network = None
    if args.network:
        try:
            mbits, rtt = (float(v) for v in args.network.split(","))
        except ValueError:
            sys.exit("bench: --network needs MBITS,RTT (for example 10,40)")
        network = (mbits, rtt)
    game = os.path.join(ROOT, "build", "web")
    if not os.path.isfile(os.path.join(game, "index.html")):
        sys.exit("bench: build the browser version first (scripts/web)")
    os.makedirs(args.out, exist_ok=True)
    pages = {"game": game, "bare": build_bare(args.out)}
    for also in args.also:
        name, _, folder = also.partition("=")
        if not os.path.isfile(os.path.join(folder, "index.html")) or name in pages:
            sys.exit("bench: --also needs NAME=FOLDER of another built page")
        pages[name] = os.path.abspath(folder)
    report = {}
    served = {name: Served(folder) for name, folder in pages.items()}
    try:
        urls = {name: s.address + ("" if name == "bare" else "?seed=1") for name, s in served.items()}
        # The two pages take turns, so that whatever else the machine does weighs on both alike.
        runs = {name: [] for name in pages}
        for i in range(args.runs):
            for name in pages:
                runs[name].append(cold_load(urls[name], measure_still=(i == 0), network=network))
        for name, done in runs.items():
            report[name] = {
                "transferred_kB": round(done[0]["transferred_bytes"] / 1024),
                "first_frame_ms_median": round(statistics.median(r["first_frame_ms"] for r in done)),
                "first_frame_ms_runs": [round(r["first_frame_ms"]) for r in done],
                "still_frames_5s": done[0]["still_frames_5s"],
                "still_cpu_ms_per_s": round(done[0]["still_cpu_ms_per_s"], 2),
            }
        for name in pages:
            if name == "bare":
                continue
            marks = sorted(set().union(*(r["marks"] for r in runs[name])))
            report[name]["waits_for"] = dict(
                {"kB_before_first_frame": round(runs[name][0]["bytes_before_first_frame"] / 1024)},
                **{m: round(statistics.median(r["marks"].get(m, 0) for r in runs[name])) for m in marks})
        report["screenshots"] = screenshots(served["game"].address, args.out)
    finally:
        for s in served.values():
            s.stop()
    g, b = report["game"], report["bare"]
    print("%-28s %12s %12s %8s" % ("", "game page", "bare page", "ratio"))
    print("%-28s %12d %12d %8.2f" % ("transferred (kB, compressed)", g["transferred_kB"], b["transferred_kB"],
                                     g["transferred_kB"] / max(1, b["transferred_kB"])))
    print("%-28s %12d %12d %8.2f" % ("first frame (ms, median)", g["first_frame_ms_median"],
                                     b["first_frame_ms_median"],
                                     g["first_frame_ms_median"] / max(1, b["first_frame_ms_median"])))
    print("%-28s %12d %12d" % ("still screen: frames in 5 s", g["still_frames_5s"], b["still_frames_5s"]))
    print("%-28s %12.2f %12.2f" % ("still screen: CPU ms/s", g["still_cpu_ms_per_s"], b["still_cpu_ms_per_s"]))
    for name in pages:
        if name not in ("game", "bare"):
            o = report[name]
            print("%-28s %12d %12d %8.2f   (%s)" % ("first frame, " + name, o["first_frame_ms_median"],
                                                   b["first_frame_ms_median"],
                                                   o["first_frame_ms_median"] / max(1, b["first_frame_ms_median"]),
                                                   pages[name]))
    for name in pages:
        if name == "bare":
            continue
        w = dict(report[name]["waits_for"])
        kb = w.pop("kB_before_first_frame")
        steps = ", ".join("%s %d" % (m[len("huruf-"):], t) for m, t in sorted(w.items(), key=lambda i: i[1]))
        print("%s's first frame waits for %d kB; marks (median ms): %s, first frame %d" % (
            name, kb, steps, report[name]["first_frame_ms_median"]))
    print("screenshots (390 x 844, DPR 3): " + ", ".join(os.path.relpath(p, ROOT) for p in report["screenshots"]))
    with open(os.path.join(args.out, "report.json"), "w") as f:
        json.dump(report, f, indent=1)


if __name__ == "__main__":
    main()
