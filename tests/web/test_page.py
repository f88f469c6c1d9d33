#!/usr/bin/env python3
"""The browser version in a real browser: headless Chromium, driven over its DevTools protocol, plays the
page that scripts/web built, served on 127.0.0.1 as scripts/web --serve serves it.

- The main menu looks like the desktop's (a headless screenshot of the same size, within a tolerance).
- A still main menu presents no frame at all over 5 seconds.
- Real touches play the menu, the map and step 1 to the won panel; the win is in IndexedDB by the time
  the panel shows.
- A reload opens on the frontier at step 2.
- With the server stopped, a reload still opens and plays (the service worker's copy).
- A gift code is redeemed against the gift-code service on loopback over HTTPS, the test CA given to
  the browser (and to no one else).
- Where IndexedDB is refused (a private window), the page says so once and plays on.
- The hidden input takes the focus inside the tap's own touchend handler (where iOS shows its keyboard).
- A new build served at the same address waits: the page plays the old one and offers the new ("نسخة
  جديدة جاهزة"); it takes over when the player accepts, or at the next cold start.
- The menu shows before the rest of the assets has arrived, and a tap made meanwhile waits for it (then
  plays), never reading a file that is not there yet.
- A wrong answer reaches navigator.vibrate with the game's duration while vibration is on, and does not
  while it is off.

Where the taps land comes from the desktop game: the same seed, screen and taps played headless, whose
scene dumps give every object's rectangle and the letters on the crossword's stand.

    test_page.py --build build/web --game build/dev/huruf --service build/dev/huruf_service
Exits 77 (skipped) when the browser version is not built or no Chromium is installed.
"""
import argparse
import base64
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import png  # noqa: E402

SKIP = 77
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 414, 896
SEED = 7
GIFT_HOST = "gifts.huruf.game"
options = None


# --- The desktop game, headless: references and where things are.

def headless(folder, script, data, extra=()):
    """Plays the script in the desktop game; returns its dumps by file name."""
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    run = subprocess.run([options.game, "--headless", "--screen", "%dx%d" % (WIDTH, HEIGHT), "--seed", str(SEED),
                          "--data-dir", data, "--script", path, *extra],
                         cwd=folder, capture_output=True, text=True, timeout=300, stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        raise AssertionError("the headless game failed: " + run.stderr[-2000:])
    dumps = {}
    for name in os.listdir(folder):
        if name.endswith(".json"):
            with open(os.path.join(folder, name)) as f:
                dumps[name] = json.load(f)
    return dumps


def find(dump, name):
    def walk(node):
        if node.get("name") == name:
            return node
        for child in node.get("children", []):
            found = walk(child)
            if found:
                return found
        return None
    for root in dump["roots"]:
        found = walk(root)
        if found:
            return found
    raise AssertionError("no object named %s in the %s scene" % (name, dump["scene"]))


def child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), {})


def centre(node):
    """An object's centre in the page's CSS pixels (canvas units: origin at the centre, y up)."""
    r = node["rect"]
    return WIDTH / 2 + r["x"] + r["w"] / 2, HEIGHT / 2 - (r["y"] + r["h"] / 2)


def step_button(map_dump, step):
    for button in find(map_dump, "parent_btns")["children"]:
        if child(button, "id").get("text") == str(step):
            return button
    raise AssertionError("no button for step %d on the map" % step)


# Step 1's crossword: each answer, selected through one of its cells, then typed from the stand.
CROSSWORD = [(12, ["ق", "ط", "ة"]), (15, ["ك", "ر"]), (8, ["م", "ر"])]


def cell_path(k):
    return "Canvas/panel_squares_base/%d/%d" % (k // 5, k % 5)


def cell(dump, k):
    return find(dump, "panel_squares_base")["children"][k // 5]["children"][k % 5]


def stand_taps(dump, letters):
    """The stand's buttons to tap for the letters, each on a button showing it not used yet."""
    taps, used = [], set()
    for letter in letters:
        for button in find(dump, "stand_btn")["children"]:
            if button["name"] not in used and child(button, "text").get("text") == letter:
                used.add(button["name"])
                taps.append(button)
                break
        else:
            raise AssertionError("no %s on the stand" % letter)
    return taps


class Plan:
    """The taps from the menu to step 1's won panel, and the desktop's pictures of the menu before and
    after, all read from headless runs with the page's seed and screen."""

    def __init__(self, folder):
        data = os.path.join(folder, "data")
        look = os.path.join(folder, "look")
        os.makedirs(look)
        reading = "frames 3\nwait 1\nscreenshot %s/menu.png\ndump menu.json\ntap btn_play\nwait 1.5\ndump map.json\n" % folder
        first = headless(look, reading, os.path.join(look, "data"))
        self.menu_png = os.path.join(folder, "menu.png")
        self.play = centre(find(first["menu.json"], "btn_play"))
        step_one = step_button(first["map.json"], 1)
        self.step_one = centre(step_one)
        index = find(first["map.json"], "parent_btns")["children"].index(step_one)
        opening = reading + "tap Canvas/map_scroll/parent_btns/%d\nwait 4\ndump level.json\n" % index
        script = opening
        for k, _ in CROSSWORD:
            script += "tap %s\nwait 0.3\ndump q%d.json\n" % (cell_path(k), k)
        stands = headless(look, script, os.path.join(look, "data2"))
        if stands["level.json"]["scene"] != "Game1":
            raise AssertionError("step 1 is no longer the crossword this test plays")
        self.cells, self.letters = [], []
        for k, letters in CROSSWORD:
            self.cells.append(centre(cell(stands["level.json"], k)))
            self.letters.append([centre(b) for b in stand_taps(stands["q%d.json" % k], letters)])
        # The same taps played to the end: the desktop reaches the won panel, and its menu afterwards.
        win = opening
        for (k, letters), _ in zip(CROSSWORD, range(3)):
            win += "tap %s\nwait 0.3\n" % cell_path(k)
            for button in stand_taps(stands["q%d.json" % k], letters):
                win += "tap Canvas/stand_btn/%s\nwait 0.2\n" % button["name"]
        win += "wait 1\ndump won.json\n"
        won = headless(look, win, data)
        if not find(won["won.json"], "won_panel")["active"]:
            raise AssertionError("the desktop game did not reach the won panel with these taps")
        after = headless(look, "frames 3\nwait 1\nscreenshot %s/menu2.png\ndump after.json\n"
                         "tap wallet_balance/balance/btn_add\nwait 0.5\ndump shop.json\n" % folder, data)
        self.menu2_png = os.path.join(folder, "menu2.png")
        self.coins_after_win = int(child(find(after["after.json"], "balance"), "text")["text"])
        self.shop = centre(find(after["after.json"], "btn_add"))
        self.gift_panel = centre(find(after["shop.json"], "BtnPanelCode"))
        # The settings panel's vibration switch; and step 1 opened from the address (?step=1), where the
        # first answer's letters tapped in another order make a wrong answer.
        settings = headless(look, "frames 3\nwait 1\ntap btn_settings\nwait 0.7\ndump settings.json\n",
                            os.path.join(look, "data3"))
        self.settings = centre(find(first["menu.json"], "btn_settings"))
        self.vibration = centre(find(settings["settings.json"], "btn_vibration"))
        k, letters = CROSSWORD[0]
        direct = headless(look, "frames 3\nwait 4\ndump direct.json\ntap %s\nwait 0.3\ndump direct-q.json\n"
                          % cell_path(k), os.path.join(look, "data4"), ["--step", "1"])
        self.direct_cell = centre(cell(direct["direct.json"], k))
        self.wrong_letters = [centre(b) for b in stand_taps(direct["direct-q.json"], letters[1::-1] + letters[2:])]


# --- The page.

class Server:
    """scripts/web --serve's server, started by the test on a free loopback port."""

    def __init__(self, folder, port=0):
        env = dict(os.environ, HURUF_WEB_QUIET="1")
        self.process = subprocess.Popen([sys.executable, os.path.join(SOURCE, "scripts", "web_serve.py"), folder,
                                         "--port", str(port)],
                                        stdout=subprocess.PIPE, text=True, env=env, stdin=subprocess.DEVNULL)
        line = self.process.stdout.readline()
        if "http://127.0.0.1:" not in line:
            self.stop()
            raise AssertionError("the page's server did not start: " + line)
        self.address = line.split(" at ")[1].strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdout.close()


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True, stdin=subprocess.DEVNULL)


class GiftService:
    """The real gift-code service on loopback with a certificate for its public name from a test CA, and
    one code in its book. The browser reaches the public name on this port only (--host-rules)."""

    def __init__(self, folder, origin):
        self.folder = folder
        ca_key, ca_cert = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
        key, csr, cert = (os.path.join(folder, n) for n in ("service.key", "service.csr", "service.pem"))
        openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "2",
                "-subj", "/CN=huruf test CA", "-keyout", ca_key, "-out", ca_cert,
                "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign")
        openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                "/CN=" + GIFT_HOST, "-keyout", key, "-out", csr)
        extensions = os.path.join(folder, "ext.cnf")
        with open(extensions, "w") as f:
            f.write("subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\n" % GIFT_HOST)
        openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial", "-days", "2",
                "-out", cert, "-extfile", extensions)
        self.ca = ca_cert
        db = os.path.join(folder, "codes.db")
        subprocess.run([options.service, "add", "--db", db, "HADIA", "75"], check=True, stdin=subprocess.DEVNULL)
        self.log = open(os.path.join(folder, "service.log"), "w+")
        self.process = subprocess.Popen(
            [options.service, "serve", "--db", db, "--cert", cert, "--key", key, "--host", "127.0.0.1",
             "--port", "0", "--allow-origin", origin], stdout=self.log, stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL)
        deadline = time.time() + 20
        self.port = None
        while self.port is None and time.time() < deadline:
            self.log.seek(0)
            for line in self.log.read().splitlines():
                if "listening on 127.0.0.1:" in line:
                    self.port = int(line.rsplit(":", 1)[1])
            time.sleep(0.05)
        if self.port is None:
            self.stop()
            raise AssertionError("the gift-code service did not start")

    def lines(self):
        self.log.seek(0)
        return self.log.read().splitlines()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.log.close()


def browser_home(folder, ca):
    """A home folder whose NSS database trusts the test CA: Chromium's trust store on Linux."""
    home = os.path.join(folder, "home")
    nss = os.path.join(home, ".pki", "nssdb")
    os.makedirs(nss)
    subprocess.run(["certutil", "-d", "sql:" + nss, "-N", "--empty-password"], check=True, stdin=subprocess.DEVNULL)
    subprocess.run(["certutil", "-d", "sql:" + nss, "-A", "-n", "huruf test CA", "-t", "C,,", "-i", ca],
                   check=True, stdin=subprocess.DEVNULL)
    return home


def next_build(folder, into):
    """Another build of the page made from the one in `folder`: the same program under a new version (new
    file names, a new service worker and cache), as the next release would come."""
    with open(os.path.join(folder, "sw.js")) as f:
        version = f.read().split('const VERSION = "')[1].split('"')[0]
    new = version[::-1] if version[::-1] != version else "0" + version[1:]
    os.makedirs(into)
    for name in os.listdir(folder):
        if name.endswith((".gz", ".br")):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            content = f.read()
        if name in ("index.html", "sw.js"):
            content = content.replace(version.encode(), new.encode())
        with open(os.path.join(into, name.replace(version, new)), "wb") as f:
            f.write(content)
    return version, new


def worker_states(page):
    """The status of each service worker version the browser reported to the page's session."""
    page.evaluate("0")
    states = {}
    for e in page.events:
        if e["method"] == "ServiceWorker.workerVersionUpdated":
            for v in e["params"]["versions"]:
                states[v["versionId"]] = v["status"]
    return states


# Where the page gives the hidden input the focus: inside which event's handler ("none" outside any).
FOCUS_WATCH = """
  window.__keyboardFocusedIn = [];
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function() {
    if (this.id === 'keyboard') window.__keyboardFocusedIn.push(window.event ? window.event.type : 'none');
    return focus.apply(this, arguments);
  };
"""


# navigator.vibrate as the page's game calls it: each call's pattern, kept for the test.
VIBRATION_STUB = """
  window.__vibrations = [];
  Navigator.prototype.vibrate = function(pattern) { window.__vibrations.push(pattern); return true; };
"""


def settle(page, timeout=30):
    """Waits until the page has drawn nothing for a second: the screen's animations have come to rest
    (which they can only once the rest of the assets is in: the game holds its turns until then)."""
    page.wait_for("!!Module.hurufAssetsComplete", 90)
    deadline = time.time() + timeout
    last = page.evaluate("window.__frames")
    still_since = time.time()
    while time.time() < deadline:
        time.sleep(0.2)
        now = page.evaluate("window.__frames")
        if now != last:
            last, still_since = now, time.time()
        elif time.time() - still_since >= 1:
            return
    raise AssertionError("the page never came to rest")


class BrowserPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="huruf-web-test-")
        cls.plan = Plan(os.path.join(cls.folder, "plan"))
        cls.server = Server(options.build)
        service_folder = os.path.join(cls.folder, "service")
        os.makedirs(service_folder)
        cls.service = GiftService(service_folder, cls.server.address.rstrip("/"))
        cls.browser = chromium.Chromium(
            ["--host-rules=MAP %s 127.0.0.1:%d" % (GIFT_HOST, cls.service.port)],
            home=browser_home(cls.folder, cls.service.ca))
        cls.page = cls.browser.page()
        cls.page.send("Emulation.setDeviceMetricsOverride",
                      {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        cls.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        cls.page.count_frames()
        cls.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FOCUS_WATCH})
        cls.url = cls.server.address + "?seed=%d" % SEED

    @classmethod
    def tearDownClass(cls):
        for part in ("page", "browser", "service", "server"):
            thing = getattr(cls, part, None)
            if thing:
                (thing.close if part == "page" else thing.stop)()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, url=None):
        self.page.evaluate("window.hurufFirstFrameAt = 0")
        self.page.navigate(url or self.url)
        self.page.wait_for("window.hurufFirstFrameAt > 0", 90)
        settle(self.page)

    def looks_like(self, reference, name):
        shot = os.path.join(self.folder, name)
        self.page.screenshot(shot)
        mean, off = png.difference(png.read(shot), png.read(reference))
        # WebGL's filtering and text smoothing differ a little from the desktop's software renderer.
        self.assertLess(mean, 6, "%s differs from the desktop's picture by %.1f on average" % (name, mean))
        self.assertLess(off, 0.03, "%s: %.1f%% of the pixels differ from the desktop's" % (name, off * 100))

    def port(self):
        return int(self.server.address.rstrip("/").rsplit(":", 1)[1])

    def stored(self, key):
        """An integer of the progress store, read from its copy in IndexedDB."""
        encoded = self.page.evaluate("""new Promise((done, fail) => {
          const open = indexedDB.open('/huruf-data');
          open.onerror = () => fail('no database');
          open.onsuccess = () => {
            const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/huruf-data/progress.db');
            get.onsuccess = () => {
              const bytes = get.result && get.result.contents;
              if (!bytes) return done('');
              let text = '';
              for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
              done(btoa(text));
            };
          };
        })""")
        if not encoded:
            return None
        path = os.path.join(self.folder, "progress-%f.db" % time.time())
        with open(path, "wb") as f:
            f.write(base64.b64decode(encoded))
        row = sqlite3.connect(path).execute("SELECT int_value FROM kv WHERE key = ?", (key,)).fetchone()
        return row[0] if row else None

    def test_1_main_menu_looks_like_the_desktop(self):
        self.open()
        self.looks_like(self.plan.menu_png, "menu.png")

    def test_2_a_still_menu_presents_no_frame(self):
        settle(self.page)
        before = self.page.evaluate("window.__frames")
        time.sleep(5)
        self.assertEqual(self.page.evaluate("window.__frames") - before, 0)

    def test_3_touches_play_step_one_to_the_won_panel(self):
        self.page.tap(*self.plan.play)
        time.sleep(1.5)
        self.page.tap(*self.plan.step_one)
        time.sleep(4)
        for cell_at, letters in zip(self.plan.cells, self.plan.letters):
            self.page.tap(*cell_at)
            time.sleep(0.3)
            for at in letters:
                self.page.tap(*at)
                time.sleep(0.2)
        time.sleep(1)
        self.page.screenshot(os.path.join(options.keep or self.folder, "won.png"))
        # The win is a committed transaction: by the time its panel is drawn, IndexedDB holds it.
        self.assertEqual(self.stored("step"), 2)
        # Menu, map and level found every file they read, from whichever package it came.
        self.assertEqual([line for line in self.page.console() if "not found under" in line], [])

    def test_4_a_reload_opens_on_the_frontier(self):
        self.open()
        self.looks_like(self.plan.menu2_png, "menu-after-win.png")

    def test_5_a_gift_code_is_redeemed_over_https(self):
        self.page.tap(*self.plan.shop)
        time.sleep(0.7)
        self.page.tap(*self.plan.gift_panel)
        time.sleep(0.7)
        # The gift-code box has the focus: the page's hidden input (the phone's keyboard) takes the typing.
        self.assertEqual(self.page.evaluate("document.activeElement.id"), "keyboard")
        # It got the focus inside the tap's own handler, where iOS brings the keyboard up (not a frame later).
        self.assertEqual(self.page.evaluate("window.__keyboardFocusedIn"), ["touchend"])
        self.page.send("Input.insertText", {"text": "HADIA"})
        deadline = time.time() + 20
        while time.time() < deadline and self.stored("coins") != self.plan.coins_after_win + 75:
            time.sleep(0.2)
        self.assertEqual(self.stored("coins"), self.plan.coins_after_win + 75)
        self.assertTrue(any("POST /check 200" in line for line in self.service.lines()), self.service.lines())

    def test_6_offline_the_page_still_opens_and_plays(self):
        self.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 30)
        port = self.port()
        self.server.stop()
        try:
            self.open()
            self.looks_like(self.plan.menu2_png, "menu-offline.png")
            before = self.page.evaluate("window.__frames")
            self.page.tap(*self.plan.play)
            time.sleep(1.5)
            self.assertGreater(self.page.evaluate("window.__frames"), before, "a tap drew nothing offline")
        finally:
            # Back on the same port: the same origin, whose worker the later tests meet again.
            BrowserPage.server = Server(options.build, port)


    def test_7_without_storage_the_page_says_so_and_plays(self):
        page = self.browser.new_page()
        try:
            # A browser that refuses IndexedDB, as some private windows do.
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
              Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
            """})
            page.count_frames()
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            page.navigate(self.server.address + "?seed=%d" % SEED)
            page.wait_for("window.hurufFirstFrameAt > 0", 90)
            settle(page)
            self.assertEqual(page.evaluate("getComputedStyle(document.getElementById('notice')).display"), "flex")
            page.evaluate("document.querySelector('#notice button').click()")
            before = page.evaluate("window.__frames")
            page.tap(*self.plan.play)
            time.sleep(1.5)
            self.assertGreater(page.evaluate("window.__frames"), before, "the game did not play on in memory")
            self.assertEqual(page.evaluate("getComputedStyle(document.getElementById('notice')).display"), "none")
        finally:
            # Closed, not left behind: a tab in the background gets no animation frames.
            self.browser.close_page(page)


    def test_8_a_new_build_waits_for_the_players_yes(self):
        self.open()
        self.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 30)
        port = self.port()
        builds = os.path.join(self.folder, "builds")
        old, new = next_build(options.build, os.path.join(builds, "next"))
        newer = next_build(os.path.join(builds, "next"), os.path.join(builds, "after"))[1]
        offered = "getComputedStyle(document.getElementById('update')).display === 'flex'"
        version = "build.version"

        self.server.stop()
        BrowserPage.server = Server(os.path.join(builds, "next"), port)
        # The new build is found and installed, but the page plays the old one and offers the new.
        self.open()
        self.assertEqual(self.page.evaluate(version), old)
        self.page.wait_for(offered, 30)
        self.assertEqual(self.page.evaluate("document.getElementById('update').innerText.split('\\n')[0]"),
                         "نسخة جديدة جاهزة")
        before = self.page.evaluate("window.__frames")
        self.page.tap(*self.plan.play)
        time.sleep(1.5)
        self.assertGreater(self.page.evaluate("window.__frames"), before, "the old build stopped playing")
        # A reload is not a yes: still the old build, still the offer.
        self.open()
        self.assertEqual(self.page.evaluate(version), old)
        self.page.wait_for(offered, 30)
        # Yes: the page reloads into the new build, which now serves it (and offers nothing).
        self.page.evaluate("window.hurufFirstFrameAt = 0; document.querySelector('#update .reload').click()")
        self.page.wait_for("window.hurufFirstFrameAt > 0 && build.version === '%s'" % new, 60)
        self.assertFalse(self.page.evaluate(offered))
        self.assertEqual(self.page.evaluate("caches.keys()"), ["huruf-" + new])

        # No answer: the build after takes over at the next cold start, once no page of the old is open.
        self.server.stop()
        BrowserPage.server = Server(os.path.join(builds, "after"), port)
        self.open()
        self.page.wait_for(offered, 30)
        self.page.evaluate("document.querySelector('#update .later').click()")
        self.assertFalse(self.page.evaluate(offered))
        fresh = self.browser.new_page()
        fresh.send("ServiceWorker.enable")
        self.browser.close_page(self.page)
        BrowserPage.page = fresh
        # The waiting worker activates soon after the old build's last tab is gone, not at once.
        settled = lambda states: "activated" in states and set(states) <= {"activated", "redundant"}
        deadline = time.time() + 20
        while time.time() < deadline and not settled(worker_states(fresh).values()):
            time.sleep(0.1)
        self.assertTrue(settled(worker_states(fresh).values()), "the new build still waits: %s" % worker_states(fresh))
        fresh.count_frames()
        fresh.send("Emulation.setDeviceMetricsOverride",
                   {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        fresh.navigate(self.url)
        fresh.wait_for("window.hurufFirstFrameAt > 0", 90)
        self.assertEqual(fresh.evaluate(version), newer)
        self.assertFalse(fresh.evaluate(offered))


    def test_9_taps_wait_for_the_rest_of_the_assets_and_vibration_follows_its_setting(self):
        server = Server(options.build)
        browser = chromium.Chromium()
        try:
            page = browser.page()
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            page.count_frames()
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": VIBRATION_STUB})
            url = server.address + "?seed=%d" % SEED

            def load(address):
                page.evaluate("window.hurufFirstFrameAt = 0")
                page.navigate(address)
                page.wait_for("window.hurufFirstFrameAt > 0", 90)
                settle(page)

            def tap(at, pause=0.7):
                page.tap(*at)
                time.sleep(pause)
                settle(page)

            def answer_wrong():
                load(url + "&step=1")
                tap(self.plan.direct_cell, 0.3)
                for at in self.plan.wrong_letters:
                    tap(at, 0.2)
                return page.evaluate("window.__vibrations")

            # The rest of the assets held on its way: the menu comes without it, a tap waits.
            page.send("Fetch.enable", {"patterns": [{"urlPattern": "*.rest.data", "requestStage": "Request"}]})
            page.navigate(url)
            page.wait_for("window.hurufFirstFrameAt > 0", 90)
            held = lambda: [e["params"]["requestId"] for e in page.events if e["method"] == "Fetch.requestPaused"]
            deadline = time.time() + 20
            while not held() and time.time() < deadline:
                page.evaluate("0")
            self.assertTrue(held(), "the page never asked for the rest of the assets")
            time.sleep(0.5)
            before = page.evaluate("window.__frames")
            page.tap(*self.plan.settings)
            time.sleep(1)
            self.assertEqual(page.evaluate("window.__frames"), before, "the game played on without its files")
            page.send("Fetch.continueRequest", {"requestId": held()[0]})
            page.send("Fetch.disable")
            page.wait_for("!!Module.hurufAssetsComplete", 30)
            settle(page)
            # The held tap opened the settings: vibration goes off there (no buzz for that).
            tap(self.plan.vibration)
            self.assertEqual(page.evaluate("window.__vibrations"), [])
            self.assertEqual([line for line in page.console() if "not found under" in line], [])
            self.assertEqual(answer_wrong(), [])

            # On again (it buzzes once to show what it does); a wrong answer now buzzes for its 60 ms.
            load(url)
            tap(self.plan.settings)
            tap(self.plan.vibration)
            self.assertEqual(page.evaluate("window.__vibrations"), [60])
            self.assertEqual(answer_wrong(), [60])
            page.close()
        finally:
            browser.stop()
            server.stop()


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--service", required=True)
    parser.add_argument("--keep", help="a folder to keep the page's screenshots in")
    options, rest = parser.parse_known_args()
    options.game, options.service, options.build = (os.path.abspath(p) for p in (options.game, options.service, options.build))
    if not os.path.isfile(os.path.join(options.build, "index.html")):
        print("skipped: the browser version is not built (scripts/web)")
        sys.exit(SKIP)
    if not chromium.find_chromium():
        print("skipped: no chromium on PATH")
        sys.exit(SKIP)
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
