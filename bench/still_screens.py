#!/usr/bin/env python3
"""Still screens and the first frame, in a real window, beside a bare SDL program in the same run.

For the main menu, the map and a crossword level (step 1), the game binary runs in a window for a fixed
spell; once its attention animations have rested (after SETTLE seconds), the frames it presents and the CPU
time of all its threads are counted over WINDOW seconds. The baseline is bench/bare_window.cpp: a window
that drew one frame and sleeps in SDL_WaitEvent. Then the time from exec to the first presented frame,
for the game and for the bare window (window, renderer, one font, one frame), with the audio device the
machine has and with SDL's dummy audio driver standing in for a working one; and by the screen that opens
first (the main menu, the map opened directly, a level), beside the main menu's. Last, tapping play: the main
menu opens, a click on its play button goes through XTest (as a player's would), and the game's redraw log
gives the map's first frame (from the start of the frame that handled the click to its present) and the
longest frame over the map's opening animation, beside the longest frame of the main menu's own animation
and the longest frame of the bare window drawing 180 frames in a 60-fps loop, timed the same way. Each
frame's time ends when its present returns, so with vsync it holds the wait for the screen's refresh; the
same runs with vsync off (SDL_RENDER_VSYNC=0) give the frames' own work.

The first frame is timed on a first launch (a data folder that does not exist yet, so the game makes its
stores) and on later ones, with the machine's audio device, with SDL's dummy driver standing in for a
working device, and with a driver that fails to open. Then the peak memory (the largest resident set) of
the game shown on the main menu, on the map and on a level of each kind, and over one journey through them
all (bench/journey_window.cpp: the game with a timetable playing the player), beside the bare window's at
the same size. Last, bench_frame's frames while playing (each kind's level traced or tapped, beside the main
menu's drawn frame) through SDL's software renderer and its OpenGL one in windows on this display.

Needs a display; without DISPLAY it starts Debian's Xvfb on a free display number.

    python3 bench/still_screens.py BUILD_DIR     (scripts/bench passes build/release)
    python3 bench/still_screens.py BUILD_DIR --before OTHER/huruf   (an earlier build beside this one)
"""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SETTLE = 7.0
WINDOW = 10.0
FIRST_FRAME_RUNS = 5
PLAY_RUNS = 5
SCREEN = (414, 896)
XVFB_SCREEN = (1080, 1920)
# Seconds the map's opening animation takes (the marker's stage pop and the scroll to the frontier).
STAGE = 3


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime of every thread


def start_display():
    if os.environ.get("DISPLAY"):
        return None
    if not shutil.which("Xvfb"):
        sys.exit("no DISPLAY and no Xvfb; install the xvfb package")
    for n in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0",
                                       f"{XVFB_SCREEN[0]}x{XVFB_SCREEN[1]}x24"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            os.environ["DISPLAY"] = f":{n}"
            return server
    sys.exit("no free display number for Xvfb")


def watch(command, env=None):
    """Starts the command; returns the process and a list of (seconds since start, line) filled as its
    error output comes."""
    started = time.monotonic()
    process = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True,
                               env=env or os.environ.copy())
    lines = []

    def read():
        for line in process.stderr:
            lines.append((time.monotonic() - started, line.rstrip("\n")))

    threading.Thread(target=read, daemon=True).start()
    return process, lines, started


def still(command):
    process, lines, started = watch(command + ["--quit-after", str(SETTLE + WINDOW + 1)])
    time.sleep(SETTLE)
    cpu0 = cpu_seconds(process.pid)
    time.sleep(WINDOW)
    cpu1 = cpu_seconds(process.pid)
    process.wait()
    frames = 0
    for at, line in lines:
        if SETTLE <= at - 1.0 and at <= SETTLE + WINDOW and "frames presented in the last second" in line:
            frames += int(line.split("redraws: ")[1].split()[0])
    return frames, (cpu1 - cpu0) / WINDOW * 100


def first_frame(command, env, runs=FIRST_FRAME_RUNS):
    times = []
    for _ in range(runs):
        process, lines, started = watch(command + ["--quit-after", "1.5"], env)
        process.wait()
        for at, line in lines:
            if "first frame" in line:
                times.append(at * 1000)
                break
    times.sort()
    return times[len(times) // 2] if times else float("nan")


def one_first_frame(command, env, data, fresh):
    """One run's first frame: with fresh, on a data folder of its own that does not exist yet (a first
    launch); otherwise on `data`, which a run before made."""
    if not fresh:
        return first_frame(command + ["--data-dir", data], env, runs=1)
    folder = os.path.join(tempfile.mkdtemp(prefix="huruf-first-"), "data")
    ms = first_frame(command + ["--data-dir", folder], env, runs=1)
    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
    return ms


def interleaved(cases):
    """The median first frame of each case, FIRST_FRAME_RUNS rounds that run every case once in turn, so
    that a machine whose load drifts weighs on all of them alike. A case is (name, command, env, data,
    fresh); a later launch's data folder is made by a run before the rounds."""
    for _, command, env, data, fresh in cases:
        if data and not fresh:
            one_first_frame(command, env, data, False)
    times = {name: [] for name, *_ in cases}
    for _ in range(FIRST_FRAME_RUNS):
        for name, command, env, data, fresh in cases:
            times[name].append(one_first_frame(command, env, data, fresh) if data else
                               first_frame(command, env, runs=1))
    return {name: median(values) for name, values in times.items()}


def peak_rss(command, env):
    """The largest resident set of a run, in MB."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_maxrss / 1024


def play_frames(build, env):
    """bench_frame's frames while playing: {(screen label, target): milliseconds of real time}."""
    import json
    out = subprocess.run([os.path.join(build, "bench", "bench_frame"), "--benchmark_filter=BM_PlayFrame",
                          "--benchmark_format=json", "--benchmark_min_time=0.5"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env).stdout
    frames = {}
    for case in json.loads(out or "{}").get("benchmarks", []):
        if case.get("error_occurred"):
            continue
        target = int(case["name"].split("target:")[1].split("/")[0])
        frames[(case["label"], target)] = case["real_time"]
    return frames


def click(x, y):
    """A left click at a point of the X screen, through the XTest extension."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    if not display:
        sys.exit("cannot open the display for XTest")
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    x11.XFlush(display)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def bare_frames(command, env):
    """The longest of the bare window's 180 frames in a 60-fps loop (ms), median of PLAY_RUNS runs."""
    longest = []
    for _ in range(PLAY_RUNS):
        process, lines, started = watch(command + ["--frames", "180", "--quit-after", "4.5"], env)
        process.wait()
        for at, line in lines:
            if line.startswith("longest frame"):
                longest.append(float(line.split()[2]))
    return median(longest)


def tap_play(command, env=None):
    """The map's first frame after tapping play, its longest frame over the opening animation, the longest
    after the first, and the longest frame of the main menu's animation before the tap (all in ms)."""
    menu_seconds = 3.0
    process, lines, started = watch(command + ["--quit-after", str(menu_seconds + STAGE + 1.5)], env)
    time.sleep(menu_seconds)
    # The window stands centred on the X screen (no window manager); play is just below its middle.
    left = (XVFB_SCREEN[0] - SCREEN[0]) // 2
    top = (XVFB_SCREEN[1] - SCREEN[1]) // 2
    click(left + SCREEN[0] // 2, top + SCREEN[1] // 2 + 24)
    process.wait()
    map_at, first = None, float("nan")
    for at, line in lines:
        if "the scene 'Map' is presented" in line:
            map_at, first = at, float(line.split("presented ")[1].split()[0])
    menu_longest, map_longest, after_first = 0.0, 0.0, 0.0
    second_began = 0.0
    for at, line in lines:
        if "frames presented in the last second, the longest" not in line:
            continue
        longest = float(line.split("the longest ")[1].split()[0])
        if 1.5 <= at <= menu_seconds and (map_at is None or at < map_at):
            menu_longest = max(menu_longest, longest)
        if map_at is not None and map_at <= at <= map_at + STAGE + 1:
            map_longest = max(map_longest, longest)
            # Seconds that began after the map's first frame: the frames of its opening animation.
            if second_began > map_at:
                after_first = max(after_first, longest)
        second_began = at
    return first, max(map_longest, first), after_first, menu_longest


def median(values):
    values = sorted(v for v in values if v == v)
    return values[len(values) // 2] if values else float("nan")


def main():
    args = sys.argv[1:]
    # --before GAME: an earlier build of the game, measured beside this one in the same run.
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = args[at + 1]
        del args[at:at + 2]
    build = args[0] if args else "build/release"
    root = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
    games = [("", os.path.join(build, "huruf"))] if not before else \
        [("after: ", os.path.join(build, "huruf")), ("before: ", before)]
    bare = [os.path.join(build, "bench", "bare_window"),
            "--font", os.path.join(root, "assets", "fonts", "NotoNaskhArabic-Regular.ttf")]
    server = start_display()
    try:
        data = tempfile.mkdtemp(prefix="huruf-bench-")
        bases = [(label, [game, "--data-dir", os.path.join(data, str(i)), "--screen",
                          f"{SCREEN[0]}x{SCREEN[1]}", "--show-redraws"])
                 for i, (label, game) in enumerate(games)]
        cases = [("bare SDL_WaitEvent window", bare)]
        for screen, extra in (("main menu", []), ("map", ["--scene", "Map"]),
                              ("crossword level (step 1)", ["--step", "1"])):
            cases += [(label + screen, base + extra) for label, base in bases]
        print(f"still screens: frames presented and CPU over {WINDOW:.0f} s, after {SETTLE:.0f} s to settle")
        baseline = None
        for name, command in cases:
            frames, cpu = still(command)
            baseline = cpu if baseline is None else baseline
            print(f"  {name:36s} {frames:5d} frames  {cpu:6.2f} % of a core  ({cpu - baseline:+.2f} vs bare)")
        print(f"first frame from exec, median of {FIRST_FRAME_RUNS} rounds (each round runs every case once):")
        for audio, env_extra in (("the machine's audio", {}),
                                 ("a working audio device (dummy)", {"SDL_AUDIODRIVER": "dummy"}),
                                 ("a failing audio device", {"SDL_AUDIODRIVER": "unavailable"})):
            env = dict(os.environ, **env_extra)
            cases = [("bare", bare, env, None, False)]
            for i, (label, game) in enumerate(games):
                launch = [game, "--screen", f"{SCREEN[0]}x{SCREEN[1]}", "--show-redraws"]
                for when, fresh in (("first launch", True), ("later launch", False)):
                    cases.append((label + audio + ", " + when, launch, env,
                                  os.path.join(data, f"launches{i}-{len(cases)}"), fresh))
            times = interleaved(cases)
            theirs = times.pop("bare")
            for name, ours in times.items():
                print(f"  {name:56s} game {ours:6.1f} ms  bare {theirs:6.1f} ms  ratio {ours / theirs:4.2f}")
        print(f"first frame from exec by the screen that opens first (later launch, dummy audio), median of"
              f" {FIRST_FRAME_RUNS} rounds, beside the main menu's:")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        cases = [("bare", bare, env, None, False)]
        for i, (label, game) in enumerate(games):
            launch = [game, "--screen", f"{SCREEN[0]}x{SCREEN[1]}", "--show-redraws"]
            for screen, extra in (("main menu", []), ("map (--scene Map)", ["--scene", "Map"]),
                                  ("crossword (--step 1)", ["--step", "1"])):
                cases.append((label + screen, launch + extra, env, os.path.join(data, f"opening{i}"), False))
        times = interleaved(cases)
        theirs = times.pop("bare")
        for i, (label, _) in enumerate(games):
            menu = times[label + "main menu"]
            for screen in ("main menu", "map (--scene Map)", "crossword (--step 1)"):
                ours = times[label + screen]
                print(f"  {label + screen:40s} game {ours:6.1f} ms  ratio to the menu {ours / menu:4.2f}"
                      f"  to the bare window {ours / theirs:4.2f}")
        print("peak resident memory, the window at the same size:")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        theirs = peak_rss(bare + ["--quit-after", "3"], env)
        print(f"  {'bare SDL window':40s} {theirs:6.1f} MB")
        for label, base in bases:
            for screen, extra in (("main menu", []), ("map", ["--scene", "Map"]), ("crossword", ["--step", "1"]),
                                  ("four pictures", ["--step", "3"]), ("scattered letters", ["--step", "7"]),
                                  ("question segments", ["--step", "9"]), ("quick question", ["--step", "33"])):
                ours = peak_rss(base + extra + ["--quit-after", "5"], env)
                print(f"  {label + screen:40s} {ours:6.1f} MB  ratio {ours / theirs:4.2f}")
        # One journey: menu, map, a level of each kind and back to the map after each, the menu again.
        journey = [os.path.join(build, "bench", "journey_window"), "--assets", os.path.join(root, "assets"),
                   "--screen", f"{SCREEN[0]}x{SCREEN[1]}"]
        ours = peak_rss(journey + ["--data-dir", os.path.join(data, "journey")], env)
        print(f"  {'one journey (menu, map, each kind, back)':40s} {ours:6.1f} MB  ratio {ours / theirs:4.2f}")
        frames = play_frames(build, os.environ.copy())
        print("frames while playing at 414 x 896 (bench_frame), real time; ratio to the main menu's drawn frame:")
        for target, name in ((1, "software renderer, window"), (2, "OpenGL renderer, window"),
                             (0, "software renderer, offscreen")):
            menu = frames.get(("main menu", target))
            if menu is None:
                print(f"  {name}: not measured (no such renderer here)")
                continue
            cells = [f"{label} {ms:5.2f} ms ({ms / menu:4.2f})" for (label, t), ms in frames.items()
                     if t == target and label != "main menu"]
            print(f"  {name}: main menu {menu:5.2f} ms; " + "; ".join(cells))
        print(f"tapping play, median of {PLAY_RUNS} (one frame at 60 fps: 16.7 ms); a frame ends when its"
              " present returns:")
        for vsync, env_extra in (("vsync", {}), ("no vsync", {"SDL_RENDER_VSYNC": "0"})):
            env = dict(os.environ, **env_extra)
            bare_longest = bare_frames(bare, env)
            for label, base in bases:
                runs = [tap_play(base, env) for _ in range(PLAY_RUNS)]
                first, longest, later, menu = (median([r[i] for r in runs]) for i in range(4))
                print(f"  {label + vsync + ',':18s} map's first frame {first:5.1f} ms, its longest"
                      f" {longest:5.1f} ms (after the first {later:5.1f} ms); main menu's longest {menu:5.1f} ms;"
                      f" bare 60-fps loop's longest {bare_longest:5.1f} ms")
        shutil.rmtree(data, ignore_errors=True)
    finally:
        if server:
            server.terminate()


if __name__ == "__main__":
    main()
