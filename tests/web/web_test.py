#!/usr/bin/python3
"""Plays the web build in headless Chromium through its DevTools protocol, as a phone would:
a 390 x 844 touch screen. Taps Start, waits for the stage, checks on screenshots that the doll
and the menus are drawn, wears a prop through the menus, pinches the body with two fingers,
sends the page to the background, reloads and finds the prop still worn. Prints the load times
and the compressed size of the first load.
usage: tests/web/web_test.py [BUILD_DIR]   (default build/web; pictures go to BUILD_DIR/../web-test)
Chromium is taken from $CHROMIUM, else `chromium` on PATH."""
import gzip
import importlib.machinery
import importlib.util
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 390, 844
FIRST_LOAD = ["index.html", "lumidoll-page.js", "lumidoll.js", "lumidoll.worker.js", "lumidoll.wasm", "lumidoll.data"]
FIRST_LOAD_LIMIT = 15 * 1024 * 1024


# Makes the page's first read of IndexedDB fail once, as a damaged or blocked store would.
FAILING_LOAD = """
(() => {
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get() { return module; }, set(m) {
    module = m;
    if (!m || !m.preRun || m.failingLoad) return;
    m.failingLoad = true;
    const preRun = m.preRun[0];
    m.preRun = [function () {
      const sync = FS.syncfs;
      FS.syncfs = function (populate, done) {
        if (populate !== true) return sync.apply(FS, arguments);
        FS.syncfs = sync;
        done(new Error('IndexedDB unreadable (test)'));
      };
      preRun();
    }];
  } });
})();
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def start_server(folder):
    loader = importlib.machinery.SourceFileLoader("web_serve", os.path.join(ROOT, "scripts", "web-serve"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("web_serve", loader))
    loader.exec_module(module)
    os.environ["LUMIDOLL_SERVE_QUIET"] = "1"
    started = threading.Event()
    holder = {}

    def ready(server):
        holder["server"] = server
        started.set()

    threading.Thread(target=module.serve, args=(folder, 0, ready), daemon=True).start()
    started.wait(10)
    return holder["server"]


class Browser:
    def __init__(self):
        binary = os.environ.get("CHROMIUM") or shutil.which("chromium")
        check(binary, "no chromium on PATH (scripts/install-deps web)")
        self.profile = tempfile.mkdtemp(prefix="lumidoll-chromium-")
        flags = ["--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-default-browser-check", f"--window-size={WIDTH},{HEIGHT}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        self.process = subprocess.Popen([binary, *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            check(time.time() < deadline and self.process.poll() is None, "chromium did not start")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def page(self):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        return Page(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    last = None  # for the console after a failure

    def __init__(self, url):
        Page.last = self
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.console = []

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.errors.append(details.get("exception", {}).get("description") or details.get("text", "exception"))
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
            if message.get("id") == self.next_id:
                check("error" not in message, f"{method}: {message.get('error')}")
                return message["result"]

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        check("exceptionDetails" not in result, f"{expression}: {result.get('exceptionDetails')}")
        return result["result"].get("value")

    def driver(self, line):
        answer = self.eval(f"Module.ccall('lumidoll_driver', 'string', ['string'], [{json.dumps(line)}])")
        return json.loads(answer)

    def wait(self, predicate, what, timeout=90):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}")

    def frames(self, count):
        self.eval(f"new Promise(r => {{ let n = {count}; const f = () => --n ? requestAnimationFrame(f) : r(); "
                  "requestAnimationFrame(f); })")

    # The active scene, or None while a page (re)loads.
    def scene(self):
        answer = self.eval("typeof lumidollPage !== 'undefined' && lumidollPage.ready && typeof Module !== 'undefined' ? "
                           "Module.ccall('lumidoll_driver', 'string', ['string'], ['scene']) : null")
        return json.loads(answer).get("scene") if answer else None

    def screenshot(self, path):
        import base64
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as out:
            out.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")

    # The game's screen pixels (from the bottom left of its 9:16 area) in the page's CSS pixels.
    def to_page(self, point):
        width, height, css_width = self.eval("[canvas.width, canvas.height, canvas.getBoundingClientRect().width]")
        area_w, area_h = width, width * 16 // 9
        if area_h > height:
            area_w, area_h = height * 9 // 16, height
        ratio = css_width / width
        return ((width - area_w) // 2 + point[0]) * ratio, ((height - area_h) // 2 + area_h - point[1]) * ratio

    def rect(self, path):
        answer = self.driver(f"get {path}")
        check(answer.get("ok"), f"no object {path}: {answer}")
        return answer["object"]["screenRect"]

    def centre(self, path):
        x, y, w, h = self.rect(path)
        return self.to_page((x + w / 2, y + h / 2))

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4} for i, (x, y) in enumerate(points)])

    def tap(self, path):
        point = self.centre(path)
        self.touch("touchStart", [point])
        self.frames(2)
        self.touch("touchEnd", [])
        self.frames(3)


# Taps away a panel of the game screen (the first run's guide, the daily sign-in) when it shows.
def dismiss(page, path):
    answer = page.driver(f"get {path}")
    if answer.get("ok") and answer["object"]["activeInHierarchy"]:
        page.tap(path)
        page.frames(60)


def component(answer, kind):
    return next((c for c in answer["object"]["components"] if c.get("type") == kind), {})


# Distinct colours in a box given in page pixels (screenshots are in device pixels).
def colours(picture, box):
    scale = picture.width / WIDTH
    return len(set(picture.crop(tuple(round(v * scale) for v in box)).resize((60, 60)).getdata()))


def start_game(page, pictures, tag):
    """Loads the page and plays it to the dressed doll; returns the two load times in ms."""
    page.send("Page.reload", ignoreCache=False)
    page.wait(lambda: page.scene() == "Start", "the start screen")
    page.frames(2)
    at_start = page.eval("performance.now()")
    start = page.screenshot(os.path.join(pictures, f"{tag}-start.png"))
    x, y = page.centre("**/StartBtn")
    check(colours(start, (x - 40, y - 15, x + 40, y + 15)) > 8, "the Start button is not drawn")
    page.tap("**/StartBtn")
    page.wait(lambda: page.scene() == "Main", "the stage")
    page.wait(lambda: component(page.driver("get Character/Body"), "BodyController") is not None and
              page.driver("get Character/Body/Clothes/Upper").get("ok"), "the dressed doll")
    page.frames(3)
    dressed = page.eval("performance.now()")
    page.screenshot(os.path.join(pictures, f"{tag}-stage.png"))
    dismiss(page, "Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn")
    dismiss(page, "Canvas/GamePanel/SigninPanel/Box/CloseBtn")
    return at_start, dressed


def run(build):
    pictures = os.path.join(os.path.dirname(os.path.abspath(build)), "web-test")
    os.makedirs(pictures, exist_ok=True)
    sizes = {name: len(gzip.compress(open(os.path.join(build, name), "rb").read(), 6))
             for name in FIRST_LOAD if os.path.exists(os.path.join(build, name))}
    total = sum(sizes.values())
    print("first load, gzip: " + ", ".join(f"{n} {s / 1e6:.2f} MB" for n, s in sizes.items()) +
          f"; total {total / 1e6:.2f} MB")
    check(total <= FIRST_LOAD_LIMIT, f"the first load is {total} bytes compressed, above {FIRST_LOAD_LIMIT}")

    server = start_server(build)
    browser = Browser()
    try:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=2, mobile=True)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/")
        page.wait(lambda: page.eval("document.readyState") == "complete", "the page")
        check(page.eval("crossOriginIsolated"), "the page is not cross-origin isolated (its threads need it)")

        at_start, dressed = start_game(page, pictures, "first")
        print(f"page load to the start screen {at_start:.0f} ms, to the dressed doll {dressed:.0f} ms "
              "(including the tap on Start)")

        # The game fills the phone's screen: no scrolling, no zoom.
        fit = page.eval("[canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height, "
                        "document.documentElement.scrollHeight, innerHeight, visualViewport.scale]")
        check(fit[0] == WIDTH and fit[1] == HEIGHT, f"the canvas is {fit[0]} x {fit[1]}, not the screen")
        check(fit[2] <= fit[3] and fit[4] == 1, f"the page scrolls or zooms: {fit}")

        stage = page.screenshot(os.path.join(pictures, "first-menus.png"))
        bx, by = page.centre("Character/Body")
        check(colours(stage, (bx - 40, by - 80, bx + 40, by + 80)) > 40, "the doll is not drawn")
        mx, my = page.centre("Canvas/Menus/ArrowBtn")
        check(colours(stage, (mx - 20, my - 20, mx + 20, my + 20)) > 8, "the menus are not drawn")

        # Wear the first upper from the menus, by touch.
        page.tap("Canvas/Menus/ArrowBtn")
        page.frames(30)
        page.tap("Canvas/Menus/FirMenu/Tab2")
        page.frames(30)
        bare = component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")
        page.tap("Canvas/Menus/ThirPanel/Scroll View/Viewport/Content/ThirItemToggle/Toggle")
        page.frames(5)
        worn = component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")
        check(worn and worn != bare, f"tapping the first upper did not dress the doll (still {bare})")
        page.screenshot(os.path.join(pictures, "first-dressed.png"))

        # Two fingers pinching in on the held body scale it down.
        def body():
            answer = page.driver("get Character/Body")
            check(answer.get("ok"), f"no body: {answer}")
            return answer["object"]["localScale"][0]
        def held():
            return component(page.driver("get Character"), "BodyController").get("fingerEvents")
        before = body()
        bx, by = page.centre("Character/Body")
        # The tee's colour box is open, and a press outside it only closes it; then the first
        # finger on the doll picks it up and the second joins it for the pinch.
        page.tap("Character/Body")
        page.touch("touchStart", [(bx, by - 90)])
        page.frames(2)
        holding = held()
        page.touch("touchStart", [(bx, by - 90), (bx, by + 90)])
        page.frames(2)
        for step in range(1, 11):
            page.touch("touchMove", [(bx, by - 90 + 6 * step), (bx, by + 90 - 6 * step)])
            page.frames(1)
        page.touch("touchEnd", [])
        page.frames(3)
        after = body()
        check(holding, "touching the body did not pick it up")
        check(after < before, f"the pinch did not scale the held body ({before} -> {after})")
        print(f"pinch: body scale {before:.3f} -> {after:.3f}")

        # The page goes out of sight (the player leaves), the game saves, IndexedDB is written.
        saved = page.eval("lumidollPage.times.saved || 0")
        page.eval("Object.defineProperty(document, 'hidden', {get: () => true, configurable: true}); "
                  "document.dispatchEvent(new Event('visibilitychange')); true")
        page.wait(lambda: (page.eval("lumidollPage.times.saved || 0") > saved), "the save to IndexedDB")

        start_game(page, pictures, "reloaded")
        kept = component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")
        check(kept == worn, f"after a reload the doll wears {kept}, not {worn}")
        page.screenshot(os.path.join(pictures, "reloaded-menus.png"))

        # A load from IndexedDB that fails: the game plays on fresh data, and what it saves
        # must not reach IndexedDB over the data it could not read.
        broken = page.send("Page.addScriptToEvaluateOnNewDocument", source=FAILING_LOAD)["identifier"]
        start_game(page, pictures, "unreadable")
        fresh = component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")
        check(fresh != worn, "the failed load still read the saved outfit")
        page.eval("Object.defineProperty(document, 'hidden', {get: () => true, configurable: true}); "
                  "document.dispatchEvent(new Event('visibilitychange')); true")
        page.frames(10)
        page.send("Page.removeScriptToEvaluateOnNewDocument", identifier=broken)
        start_game(page, pictures, "recovered")
        kept = component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")
        check(kept == worn, f"a run on unread data saved over the stored outfit: the doll wears {kept}, not {worn}")
        check(not page.errors, f"the page threw: {page.errors}")
    finally:
        browser.close()
        server.shutdown()
    print(f"web test passed; pictures in {pictures}")


if __name__ == "__main__":
    try:
        run(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web"))
    except Failure as failure:
        print(f"web test FAILED: {failure}", file=sys.stderr)
        if Page.last:
            print("the page's console:\n  " + "\n  ".join(Page.last.console[-40:] + Page.last.errors), file=sys.stderr)
        sys.exit(1)
