"""Headless Chromium driven over its DevTools protocol, for the browser version's tests and benchmarks.

Chromium is the one on PATH (or $HURUF_CHROMIUM), started with a fresh profile in a temporary folder,
with its remote debugging on a loopback port it picks itself, and stopped by stop(). Only loopback
addresses are ever opened. Needs Debian's python3-websocket.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


def find_chromium():
    for name in (os.environ.get("HURUF_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


# Counts the frames the page draws: every task that makes WebGL draw calls is one presented frame.
FRAME_COUNTER = """
(() => {
  window.__frames = 0;
  let inFrame = false;
  const count = () => {
    if (inFrame) return;
    inFrame = true;
    window.__frames++;
    setTimeout(() => { inFrame = false; }, 0);
  };
  for (const proto of [WebGLRenderingContext.prototype, self.WebGL2RenderingContext && WebGL2RenderingContext.prototype]) {
    if (!proto) continue;
    for (const name of ["drawArrays", "drawElements", "clear"]) {
      const original = proto[name];
      proto[name] = function() { count(); return original.apply(this, arguments); };
    }
  }
})();
"""


class Chromium:
    def __init__(self, extra_args=(), home=None):
        self.folder = tempfile.mkdtemp(prefix="huruf-chromium-")
        executable = find_chromium()
        if not executable:
            raise RuntimeError("no chromium on PATH (scripts/setup installs Debian's)")
        args = [
            executable, "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
            "--user-data-dir=" + os.path.join(self.folder, "profile"), "--remote-debugging-port=0",
            "--remote-debugging-address=127.0.0.1", *extra_args, "about:blank",
        ]
        # Chromium refuses to start as root inside its sandbox.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        env = dict(os.environ)
        if home:
            env["HOME"] = home
        self.log = open(os.path.join(self.folder, "chromium.log"), "w")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, env=env,
                                        stdin=subprocess.DEVNULL)
        port_file = os.path.join(self.folder, "profile", "DevToolsActivePort")
        deadline = time.time() + 30
        while not self._port(port_file):
            if time.time() > deadline or self.process.poll() is not None:
                self.stop()
                raise RuntimeError("chromium did not start; see its log")
            time.sleep(0.05)
        self.port = self._port(port_file)

    @staticmethod
    def _port(port_file):
        if not os.path.exists(port_file):
            return None
        with open(port_file) as f:
            words = f.read().split()
        return int(words[0]) if words else None

    def page(self):
        """The first page target, as a Page session."""
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as reply:
            targets = json.load(reply)
        target = next(t for t in targets if t["type"] == "page")
        return Page(target["webSocketDebuggerUrl"])

    def new_page(self):
        """A new tab, as a Page session."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        with urllib.request.urlopen(request) as reply:
            return Page(json.load(reply)["webSocketDebuggerUrl"])

    def close_page(self, page):
        """Closes the page's tab, as a player closing it."""
        target = page.url.rsplit("/", 1)[1]
        with urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.port, target)):
            pass
        page.close()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Page:
    def __init__(self, url):
        self.url = url
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, params=None, timeout=60):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params or {}}))
        deadline = time.time() + timeout
        while True:
            self.socket.settimeout(max(0.01, deadline - time.time()))
            message = json.loads(self.socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression[:80], result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, step=0.05):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(step)
        raise TimeoutError("waited %d s for %s" % (timeout, expression))

    def phone(self, width=390, height=844, scale=3):
        """A phone's screen: touch, its size in CSS pixels and its device pixel ratio."""
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                          "deviceScaleFactor": scale, "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def count_frames(self):
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def tap(self, x, y):
        """A real touch: one finger down and up at (x, y) in CSS pixels."""
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.05)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def console(self):
        """The console lines the page wrote so far."""
        self.send("Runtime.evaluate", {"expression": "0"})
        lines = []
        for e in self.events:
            if e["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
        return lines

    def close(self):
        self.socket.close()
