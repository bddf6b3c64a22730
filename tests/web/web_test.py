#!/usr/bin/python3
"""Plays the web build in headless Chromium through its DevTools protocol, as phones would.

- The first load, from an empty cache to the dressed doll, is at most 6 MB as fetched (gzip).
- Served as a plain static host does (no special headers), the page plays on a 390 x 844 touch
  screen: Start, the stage, a prop worn through the menus (its pictures fetched on demand), a
  pinch on the body, a save when the page goes out of sight, the prop still worn after a
  reload, and no save over data that could not be read. The sound starts with the first touch.
- Offline: after that visit the service worker holds every file; with the network gone (the
  server stopped, the page offline in DevTools) a reload finds the start screen and the stored
  outfit. A new build served next replaces the cached one on the next visit, all of it.
- Served with the cross-origin isolation headers, and from a plain-HTTP origin that gets no
  service worker, it plays as well.
- At 360 x 800, 390 x 844 and 412 x 915 phones (with a notch's safe areas) and a 768 x 1024
  tablet the game fills the safe area at the page's own shape, nothing scrolls, zooms or pulls
  to refresh, and a phone held sideways is asked to turn upright.
Screenshots go to $LUMIDOLL_WEB_SHOTS, else SITE/../web-test. Prints the load times and sizes.
usage: tests/web/web_test.py [SITE]   (default build/web/site)
Chromium is taken from $CHROMIUM, else `chromium` on PATH."""
import base64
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
from PIL import Image, ImageChops, ImageStat

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIRST_LOAD_LIMIT = 6 * 1000 * 1000
PHONE = (390, 844)
# width, height, device pixels per CSS pixel, safe-area insets (top, bottom) of a notched phone.
SCREENS = [("phone-360x800", 360, 800, 2, (24, 0)), ("phone-390x844", 390, 844, 3, (47, 34)),
           ("phone-412x915", 412, 915, 2.625, (32, 24)), ("tablet-768x1024", 768, 1024, 2, (0, 0))]
TALLEST, WIDEST = 9 / 21, 3 / 4  # the shapes the game lays itself out at (src/app/Game.cpp)
INSECURE_HOST = "lumidoll.test"  # mapped to 127.0.0.1, but not a secure context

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


def web_serve_module():
    loader = importlib.machinery.SourceFileLoader("web_serve", os.path.join(ROOT, "scripts", "web-serve"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("web_serve", loader))
    loader.exec_module(module)
    return module


class Server:
    """scripts/web-serve on a port of its own (a given one to come back on the same origin)."""

    def __init__(self, folder, isolated=False, port=0):
        os.environ["LUMIDOLL_SERVE_QUIET"] = "1"
        module = web_serve_module()
        started = threading.Event()
        holder = {}

        def ready(server):
            holder["server"] = server
            started.set()

        self.thread = threading.Thread(target=module.serve, args=(folder, port, isolated, ready), daemon=True)
        self.thread.start()
        check(started.wait(10), "the web server did not start")
        self.server = holder["server"]
        self.port = self.server.server_address[1]

    def url(self, host="127.0.0.1"):
        return f"http://{host}:{self.port}/"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(10)


class Browser:
    def __init__(self):
        binary = os.environ.get("CHROMIUM") or shutil.which("chromium")
        check(binary, "no chromium on PATH (scripts/install-deps web)")
        self.profile = tempfile.mkdtemp(prefix="lumidoll-chromium-")
        flags = ["--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-default-browser-check", f"--window-size={PHONE[0]},{PHONE[1]}",
                 # As on a phone: no sound before a tap.
                 "--autoplay-policy=document-user-activation-required",
                 f"--host-resolver-rules=MAP {INSECURE_HOST} 127.0.0.1"]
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
        page = Page(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Network.enable")
        return page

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
        self.socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.console = []
        self.fetched = {}  # request id -> [url, bytes]
        self.size = PHONE
        self.insets = (0, 0)

    def handle(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description") or details.get("text", "exception"))
        elif method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Network.responseReceived":
            self.fetched.setdefault(params["requestId"], [params["response"]["url"], 0])
        elif method == "Network.loadingFinished" and params["requestId"] in self.fetched:
            self.fetched[params["requestId"]][1] = params["encodedDataLength"]

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            self.handle(message)
            if message.get("id") == self.next_id:
                check("error" not in message, f"{method}: {message.get('error')}")
                return message["result"]

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        check("exceptionDetails" not in result, f"{expression}: {result.get('exceptionDetails')}")
        return result["result"].get("value")

    def driver(self, line):
        return json.loads(self.eval(f"Module.ccall('lumidoll_driver', 'string', ['string'], [{json.dumps(line)}])"))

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

    def emulate(self, width, height, scale, insets=(0, 0), landscape=False):
        self.size, self.insets = (width, height), insets
        orientation = {"type": "landscapePrimary" if landscape else "portraitPrimary", "angle": 90 if landscape else 0}
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True, screenOrientation=orientation)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.send("Emulation.setSafeAreaInsetsOverride", insets={"top": insets[0], "bottom": insets[1]})

    # The active scene, or None while a page (re)loads.
    def scene(self):
        answer = self.eval("typeof lumidollPage !== 'undefined' && lumidollPage.ready && typeof Module !== 'undefined' ? "
                           "Module.ccall('lumidoll_driver', 'string', ['string'], ['scene']) : null")
        return json.loads(answer).get("scene") if answer else None

    def settled(self):
        """True once no wardrobe picture is on its way."""
        return self.eval("lumidollPage.pictures.pending === 0")

    def screenshot(self, path):
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as out:
            out.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")

    def area(self):
        """The game's screen in the canvas, in CSS pixels: (left, top, width, height)."""
        left, top, css_width, width, height = self.eval(
            "(() => { const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, canvas.width, canvas.height]; })()")
        area_w, area_h = width, height
        if width / height < TALLEST:
            area_h = int(width / TALLEST)
        elif width / height > WIDEST:
            area_w = int(height * WIDEST)
        ratio = css_width / width
        return (left + (width - area_w) // 2 * ratio, top + (height - area_h) // 2 * ratio, area_w * ratio, area_h * ratio)

    # The game's screen pixels (from the bottom left of its area) in the page's CSS pixels.
    def to_page(self, point):
        left, top, width, height = self.area()
        screen_w = self.rect("Canvas")[2]
        ratio = width / screen_w
        return left + point[0] * ratio, top + height - point[1] * ratio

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

    def hide(self):
        """The page goes out of sight (the player leaves): the game saves, IndexedDB is written."""
        saved = self.eval("lumidollPage.times.saved || 0")
        self.eval("Object.defineProperty(document, 'hidden', {get: () => true, configurable: true}); "
                  "document.dispatchEvent(new Event('visibilitychange')); true")
        self.wait(lambda: self.eval("lumidollPage.times.saved || 0") > saved, "the save to IndexedDB")


# Taps away a panel of the game screen (the first run's guide, the daily sign-in) when it shows.
def dismiss(page, path):
    answer = page.driver(f"get {path}")
    if answer.get("ok") and answer["object"]["activeInHierarchy"]:
        page.tap(path)
        page.frames(60)


def component(answer, kind):
    return next((c for c in answer["object"]["components"] if c.get("type") == kind), {})


def worn_upper(page):
    return component(page.driver("get Character/Body/Clothes/Upper"), "SpriteRenderer").get("sprite")


# Distinct colours in a box given in page pixels (screenshots are in device pixels).
def colours(page, picture, box):
    scale = picture.width / page.size[0]
    return len(set(picture.crop(tuple(round(v * scale) for v in box)).resize((60, 60)).getdata()))


def load(page, url=None):
    """Navigates to URL, else reloads, and waits for the new document."""
    page.eval("window.oldDocument = true")
    if url:
        page.send("Page.navigate", url=url)
    else:
        page.send("Page.reload", ignoreCache=False)
    def arrived():
        try:
            return page.eval("document.readyState !== 'loading' && !window.oldDocument")
        except Failure:
            return False  # the old document went away under the question
    page.wait(arrived, "the new page")


def start_game(page, pictures, tag, url=None):
    """Loads the page (navigates to URL, else reloads) and plays it to the dressed doll, its
    pictures all arrived; returns the two load times in ms."""
    load(page, url)
    page.wait(lambda: page.scene() == "Start", "the start screen")
    page.frames(2)
    at_start = page.eval("performance.now()")
    start = page.screenshot(os.path.join(pictures, f"{tag}-start.png"))
    x, y = page.centre("**/StartBtn")
    check(colours(page, start, (x - 40, y - 15, x + 40, y + 15)) > 8, "the Start button is not drawn")
    page.tap("**/StartBtn")
    page.wait(lambda: page.scene() == "Main", "the stage")
    page.wait(lambda: page.driver("get Character/Body/Clothes/Upper").get("ok"), "the dressed doll")
    page.wait(page.settled, "the dressed doll's pictures")
    page.frames(3)
    dressed = page.eval("performance.now()")
    page.screenshot(os.path.join(pictures, f"{tag}-stage.png"))
    dismiss(page, "Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn")
    dismiss(page, "Canvas/GamePanel/SigninPanel/Box/CloseBtn")
    page.frames(3)
    page.screenshot(os.path.join(pictures, f"{tag}-played.png"))
    return at_start, dressed


def torso(page, picture):
    """The doll's middle, where the upper is worn, from a screenshot."""
    x, y = page.centre("Character/Body")
    scale = picture.width / page.size[0]
    return picture.crop(tuple(round(v * scale) for v in (x - 40, y - 60, x + 40, y + 20)))


def looks_alike(first, second):
    return max(ImageStat.Stat(ImageChops.difference(first, second)).mean) < 12


def wear_first_upper(page, pictures, tag):
    """Wears the first upper from the menus, by touch; returns its sprite."""
    page.tap("Canvas/Menus/ArrowBtn")
    page.frames(30)
    page.tap("Canvas/Menus/FirMenu/Tab2")
    page.frames(30)
    page.wait(page.settled, "the menu's icons")
    page.frames(3)
    bare = worn_upper(page)
    item = "Canvas/Menus/ThirPanel/Scroll View/Viewport/Content/ThirItemToggle/Toggle"
    menus = page.screenshot(os.path.join(pictures, f"{tag}-menus.png"))
    x, y = page.centre(item)
    check(colours(page, menus, (x - 20, y - 20, x + 20, y + 20)) > 8, "the first upper's icon is not drawn")
    page.tap(item)
    page.wait(page.settled, "the worn upper's picture")
    page.frames(5)
    worn = worn_upper(page)
    check(worn and worn != bare, f"tapping the first upper did not dress the doll (still {bare})")
    dressed = page.screenshot(os.path.join(pictures, f"{tag}-dressed.png"))
    bx, by = page.centre("Character/Body")
    check(colours(page, dressed, (bx - 40, by - 80, bx + 40, by + 80)) > 40, "the dressed doll is not drawn")
    check(not looks_alike(torso(page, menus), torso(page, dressed)), "the worn upper's picture is not drawn")
    return worn, torso(page, dressed)


def first_load(page, url, pictures):
    """From an empty cache to the dressed doll: checks the bytes fetched and the sound's start."""
    page.fetched.clear()
    load(page, url)
    page.wait(lambda: page.scene() == "Start", "the start screen")
    page.frames(2)
    check(page.eval("Module.SDL2.audioContext.state") == "suspended", "the sound started before any touch")
    at_start = page.eval("performance.now()")
    page.tap("**/StartBtn")
    page.wait(lambda: page.eval("Module.SDL2.audioContext.state") == "running", "the sound after the first touch", 10)
    page.wait(lambda: page.scene() == "Main", "the stage")
    page.wait(lambda: page.driver("get Character/Body/Clothes/Upper").get("ok"), "the dressed doll")
    page.wait(page.settled, "the dressed doll's pictures")
    dressed = page.eval("performance.now()")
    page.screenshot(os.path.join(pictures, "first-stage.png"))
    page.eval("1")  # takes in the network events so far
    by_kind = {}
    for url_fetched, size in page.fetched.values():
        name = url_fetched.split("?")[0].rsplit("/", 1)[-1] or "index.html"
        kind = "wardrobe pictures" if "/art/" in url_fetched else name
        by_kind[kind] = by_kind.get(kind, 0) + size
    total = sum(by_kind.values())
    print("first load as fetched: " + ", ".join(f"{k} {v / 1e6:.2f} MB" for k, v in sorted(by_kind.items(), key=lambda i: -i[1])) +
          f"; total {total / 1e6:.2f} MB of at most {FIRST_LOAD_LIMIT / 1e6:.0f} MB")
    print(f"page load to the start screen {at_start:.0f} ms, to the dressed doll {dressed:.0f} ms (with the tap on Start)")
    check(total <= FIRST_LOAD_LIMIT, f"the first load fetched {total} bytes, above {FIRST_LOAD_LIMIT}")
    check(by_kind.get("lumidoll.data", 0) > 0 and by_kind.get("lumidoll.wasm", 0) > 0, f"the load missed files: {by_kind}")
    dismiss(page, "Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn")
    dismiss(page, "Canvas/GamePanel/SigninPanel/Box/CloseBtn")


def pinch(page):
    """Two fingers pinching in on the held body scale it down."""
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


def offline_worker_ready(page):
    """Waits until the service worker controls the page and holds every file of its build."""
    page.wait(lambda: page.eval("!!(navigator.serviceWorker && navigator.serviceWorker.controller)"),
              "the service worker", 120)
    return page.wait(lambda: page.eval("""(async () => {
        const names = (await caches.keys()).filter(n => n.startsWith('lumidoll-'));
        if (names.length !== 1) return null;
        const held = (await (await caches.open(names[0])).keys()).length;
        return held === Object.keys(lumidollFiles).length + 2 ? names[0] : null;  // and index.html, the list
    })()"""), "every file in the worker's cache", 180)


def go_offline(page, server):
    server.stop()
    page.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)


def go_online(page):
    page.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)


def new_build(site, folder):
    """The same game built again with one file changed: another build to the worker."""
    shutil.copytree(site, folder)
    with open(os.path.join(folder, "lumidoll-page.js"), "a") as page_script:
        page_script.write("\n// built again\n")
    subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "web-app"), folder, os.path.join(ROOT, "web", "page")],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder, "lumidoll-files.js")) as listing:
        text = listing.read()
    return json.loads(text[text.index("{"):text.rindex("}") + 1])["lumidoll-page.js"]


def play_offline_and_updates(page, site, server, worn, looking, pictures):
    cache = offline_worker_ready(page)
    print(f"offline: the worker holds the build in {cache}")
    go_offline(page, server)
    start_game(page, pictures, "offline")
    check(worn_upper(page) == worn, f"offline the doll wears {worn_upper(page)}, not the stored {worn}")
    check(looks_alike(torso(page, page.screenshot(os.path.join(pictures, "offline-played.png"))), looking),
          "offline, the worn upper's picture is not drawn")
    check(not page.eval("Object.keys(lumidollPage.pictures.failed).length"), "a picture failed to load offline")

    # A new build on the same host: the next visit shows it, and the worker swaps its cache.
    with tempfile.TemporaryDirectory(prefix="lumidoll-build-") as folder:
        updated = os.path.join(folder, "site")
        page_hash = new_build(site, updated)
        server = Server(updated, port=server.port)
        try:
            go_online(page)
            start_game(page, pictures, "updated")
            check(page.eval("lumidollFiles['lumidoll-page.js']") == page_hash, "the next visit did not show the new build")
            check(worn_upper(page) == worn, "the new build lost the stored outfit")
            page.wait(lambda: offline_worker_ready(page) != cache, "the worker of the new build", 180)
            go_offline(page, server)
            start_game(page, pictures, "updated-offline")
            check(page.eval("lumidollFiles['lumidoll-page.js']") == page_hash, "offline, the old build came back")
            check(page.eval("(async () => (await caches.keys()).filter(n => n.startsWith('lumidoll-')).length)()") == 1,
                  "the old build's cache is still there")
        finally:
            go_online(page)
            server.stop()
    print("offline: played from the worker's cache; a new build replaced it on the next visit")


def play_main(browser, site, pictures):
    """The plain static host: the first load, play, reloads, offline and a new build."""
    server = Server(site)
    page = browser.page()
    page.emulate(*PHONE, 3, (47, 34))
    first_load(page, server.url(), pictures)
    check(not page.eval("crossOriginIsolated"), "a plain host gave cross-origin isolation?")
    worn, looking = wear_first_upper(page, pictures, "first")
    page.hide()
    start_game(page, pictures, "reloaded")
    check(worn_upper(page) == worn, f"after a reload the doll wears {worn_upper(page)}, not {worn}")

    # A load from IndexedDB that fails: the game plays on fresh data, and what it saves must not
    # reach IndexedDB over the data it could not read.
    broken = page.send("Page.addScriptToEvaluateOnNewDocument", source=FAILING_LOAD)["identifier"]
    start_game(page, pictures, "unreadable")
    check(worn_upper(page) != worn, "the failed load still read the saved outfit")
    page.eval("Object.defineProperty(document, 'hidden', {get: () => true, configurable: true}); "
              "document.dispatchEvent(new Event('visibilitychange')); true")
    page.frames(10)
    page.send("Page.removeScriptToEvaluateOnNewDocument", identifier=broken)
    start_game(page, pictures, "recovered")
    check(worn_upper(page) == worn, f"a run on unread data saved over the stored outfit: the doll wears {worn_upper(page)}")

    play_offline_and_updates(page, site, server, worn, looking, pictures)
    pinch(page)
    clipboard(page)
    check(not page.errors, f"the page threw: {page.errors}")
    return page


PASTE = "Canvas/Menus/CollectionMenu/PasteCodeBtn"


def clipboard(page):
    """Outfit codes through the page's clipboard: a copied code is there to paste back; an empty
    clipboard and a refused reading say so and change nothing."""
    origin = page.eval("location.origin")
    # Sent over the page's own session: the browser drops a session's permissions when it ends.
    page.send("Browser.grantPermissions", origin=origin, permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.send("Emulation.setFocusEmulationEnabled", enabled=True)
    page.driver("collection open")
    page.frames(40)
    code = page.driver("outfit-code")["code"]
    page.driver("toasts")
    page.driver("tap Canvas/Menus/CollectionMenu/CopyCodeBtn")
    page.wait(lambda: page.eval("navigator.clipboard.readText()") == code, "the copied code in the browser's clipboard")
    toasts = page.wait(lambda: page.driver("toasts")["toasts"], "the copy's toast")
    check(toasts == ["The outfit code is copied: paste it in a chat."], f"the copy said {toasts}")
    page.driver("dice")
    check(page.driver("outfit-code")["code"] != code, "the dice wore the same outfit")
    page.driver(f"tap {PASTE}")
    page.wait(lambda: page.driver("outfit-code")["code"] == code, "the pasted code worn")

    page.eval("navigator.clipboard.writeText('')")
    paste_refused(page, "The clipboard is empty: nothing was changed.")
    # A code there, but the reading refused (which here refuses the writing too).
    page.eval(f"navigator.clipboard.writeText({json.dumps(code)})")
    page.send("Browser.setPermission", origin=origin, permission={"name": "clipboard-read"}, setting="denied")
    paste_refused(page, "The clipboard cannot be read: nothing was changed.")
    print("clipboard: a code copied and pasted back; an empty or refused clipboard changes nothing")


def paste_refused(page, toast):
    """A paste the clipboard cannot serve (the collection open): its toast, and the outfit as it was."""
    page.driver("dice")
    worn = page.driver("outfit-code")["code"]
    page.driver("toasts")
    page.driver(f"tap {PASTE}")
    toasts = page.wait(lambda: page.driver("toasts")["toasts"], f"the toast {toast!r}")
    check(toasts == [toast], f"the paste said {toasts}, not {toast!r}")
    page.frames(10)
    check(page.driver("outfit-code")["code"] == worn, f"the paste after {toast!r} changed the outfit")


def play_elsewhere(browser, site, pictures):
    """With the isolation headers, and from a plain-HTTP origin without a service worker."""
    for tag, isolated, host in (("isolated", True, "127.0.0.1"), ("insecure", False, INSECURE_HOST)):
        server = Server(site, isolated=isolated)
        try:
            page = browser.page()
            page.emulate(*PHONE, 3, (47, 34))
            start_game(page, pictures, tag, server.url(host))
            check(page.eval("crossOriginIsolated") == isolated, f"{tag}: crossOriginIsolated is not {isolated}")
            secure = page.eval("isSecureContext")
            check(secure == (host == "127.0.0.1"), f"{tag}: isSecureContext is {secure}")
            wear_first_upper(page, pictures, tag)
            if not secure:
                check(page.eval("!navigator.serviceWorker"), f"{tag}: a worker on plain HTTP?")
                # No clipboard for a plain-HTTP page.
                page.tap("Canvas/Menus/FirMenu/Collect")
                page.frames(40)
                paste_refused(page, "The clipboard cannot be read: nothing was changed.")
            check(not page.errors, f"{tag}: the page threw: {page.errors}")
            print(f"{tag}: played ({'with' if isolated else 'without'} the isolation headers, "
                  f"{'a secure' if secure else 'a plain-HTTP'} origin)")
        finally:
            server.stop()


def play_screens(browser, site, pictures):
    """Each phone and the tablet: the game fills the safe area at the page's shape, no page gestures."""
    server = Server(site)
    try:
        page = browser.page()
        for tag, width, height, scale, insets in SCREENS:
            page.emulate(width, height, scale, insets)
            start_game(page, pictures, tag, server.url())
            canvas = page.eval("(() => { const r = canvas.getBoundingClientRect(); "
                               "return [r.left, r.top, r.width, r.height, canvas.width, canvas.height]; })()")
            safe = [0, insets[0], width, height - insets[0] - insets[1]]
            check([round(v) for v in canvas[:4]] == safe, f"{tag}: the canvas is {canvas[:4]}, not the safe area {safe}")
            check(abs(canvas[4] - canvas[2] * scale) <= 1, f"{tag}: the canvas has {canvas[4]} pixels for {canvas[2]} x {scale}")
            screen = page.rect("Canvas")
            shape = canvas[4] / canvas[5]
            if TALLEST <= shape <= WIDEST:
                check(screen[2:] == canvas[4:], f"{tag}: the game is {screen[2:]}, not all of the canvas {canvas[4:]}")
            else:
                check(abs(screen[2] / screen[3] - min(max(shape, TALLEST), WIDEST)) < 0.01, f"{tag}: {screen} is stretched")

            # A swipe down from the top (pull to refresh), a long swipe up (scrolling) and a
            # pinch out on the page leave it as it was.
            page.eval("window.stillHere = true")
            for path in ([(width / 2, insets[0] + 5), (width / 2, height * 0.8)], [(width / 2, height * 0.9), (width / 2, 10)]):
                page.touch("touchStart", [path[0]])
                for step in range(1, 11):
                    page.touch("touchMove", [(path[0][0], path[0][1] + (path[1][1] - path[0][1]) * step / 10)])
                page.touch("touchEnd", [])
            page.touch("touchStart", [(width / 2 - 20, height / 2), (width / 2 + 20, height / 2)])
            for step in range(1, 11):
                page.touch("touchMove", [(width / 2 - 20 - 10 * step, height / 2), (width / 2 + 20 + 10 * step, height / 2)])
            page.touch("touchEnd", [])
            page.frames(10)
            still = page.eval("[window.stillHere === true, scrollX, scrollY, document.scrollingElement.scrollTop, "
                              "visualViewport.scale, document.documentElement.scrollHeight <= innerHeight]")
            check(still == [True, 0, 0, 0, 1, True], f"{tag}: the page reloaded, scrolled or zoomed: {still}")
            dismiss(page, "Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn")
            page.screenshot(os.path.join(pictures, f"{tag}.png"))
            print(f"{tag}: the game is {screen[2]} x {screen[3]} pixels, all of the safe area; no page gestures")

        # Held sideways, a phone asks to be turned upright rather than show a squeezed game.
        page.emulate(844, 390, 3, (0, 0), landscape=True)
        page.frames(5)
        check(page.eval("getComputedStyle(document.getElementById('turn')).display") == "flex", "sideways, no hint to turn")
        page.screenshot(os.path.join(pictures, "phone-sideways.png"))
        manifest = json.load(open(os.path.join(site, "manifest.webmanifest")))
        check(manifest["orientation"] == "portrait" and manifest["display"] == "standalone", f"manifest: {manifest}")
        sizes = {icon["sizes"] for icon in manifest["icons"]}
        check({"192x192", "512x512"} <= sizes and any(i["purpose"] == "maskable" for i in manifest["icons"]),
              f"the manifest's icons: {manifest['icons']}")
        check(not page.errors, f"the page threw: {page.errors}")
    finally:
        server.stop()


def run(site):
    pictures = os.environ.get("LUMIDOLL_WEB_SHOTS") or os.path.join(os.path.dirname(os.path.abspath(site)), "web-test")
    os.makedirs(pictures, exist_ok=True)
    for play in (play_main, play_elsewhere, play_screens):
        browser = Browser()
        try:
            play(browser, site, pictures)
        finally:
            browser.close()
    print(f"web test passed; pictures in {pictures}")


if __name__ == "__main__":
    try:
        run(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web", "site"))
    except Failure as failure:
        print(f"web test FAILED: {failure}", file=sys.stderr)
        if Page.last:
            print("the page's console:\n  " + "\n  ".join(Page.last.console[-40:] + Page.last.errors), file=sys.stderr)
        sys.exit(1)
