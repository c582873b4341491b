#!/usr/bin/python3
"""The browser build in a real headless Chromium: Debian's chromium, driven through Debian's
chromium-driver with selenium, each case in a new empty browser profile.

    browser_test.py BUILD CASE [--shots DIR]

BUILD is a folder scripts/web-build wrote. CASE is one of:
    menu    the main menu renders (a frame with the title sign's colours) and the console shows
            the scenes on the way there and no errors
    page    a finger's tap answers the menu's dialog; another tab in front pauses the game and
            it goes on when it is back; the canvas follows the page's size and pixel ratio
    level   with ?level=1&autopilot=1 the autopilot wins level 1; after a reload the level it
            unlocked is still stored
    remote  the remote configuration and the promotion's picture (PNG, then JPEG) come from a
            loopback HTTPS server, over certificates of a test CA that only this browser profile trusts; a
            server that never answers is given up after http.timeout_s; a plain http:// address,
            or a redirect to one, is refused without a connection
    published  a page under a host name that is not this machine's takes neither run options
            (?level=1&autopilot=1) nor settings from its address: the game opens at its menu
    serve   scripts/web-serve sends each file's brotli or gzip copy by the request's
            Accept-Encoding, with the file's type, and caches the hashed files for good
    install at a phone's size: the manifest loads and names icons that load; the install button
            shows on the menu; a service worker controls the page after a reload; a new worker
            deletes the caches of other versions
    offline at a phone's size: with the server stopped a reload reaches the main menu, and the
            level stored before is still there
    portrait a phone held upright shows the turn card over the waiting game; turned across, the
            game goes on and fills the screen
    sound   at a phone's size, touch only: one tap starts the sound (the context runs and the
            game's samples reach it) and takes the whole screen
    touch   at a phone's size: every button of the menu, the level selection, the HUD and the
            pause panel is at least 48 CSS pixels both ways, and the HUD's texts at least 12
--shots DIR keeps the screenshots there, to look at.

The phone cases run as Chromium's mobile emulation: 915 x 412 CSS pixels (412 x 915 upright) at
2.6 device pixels per CSS pixel, with touch events and no mouse.
"""

import argparse
import gzip
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import brotli
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVERS = os.path.join(ROOT, "scripts", "test-servers")


# The one error-level line the game writes by design: each promotion picture download starts
# with it. And Chrome's note that it sent a finger's touch without waiting on a page that was
# busy drawing (SwiftShader's frames at a phone's pixels are slow); the touch still arrives.
EXPECTED_ERROR = re.compile(r'"\[error\] start data |Ignored attempt to cancel a touchstart event with cancelable=false')
GL_ERROR = re.compile(r"GL_INVALID_|GL_OUT_OF_MEMORY|WebGL: INVALID|CONTEXT_LOST")


class Failure(Exception):
    pass


class Process:
    """A child that prints "READY <port>" once it listens and exits when its stdin closes."""

    def __init__(self, argv):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().split()
        if len(line) != 2 or line[0] != "READY":
            self.stop()
            raise Failure("%s did not start" % argv[0])
        self.port = int(line[1])

    def stop(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


PHONE_RATIO = 2.6
PHONE = {"across": (915, 412), "upright": (412, 915)}


class Browser:
    """Headless Chromium in a new profile; `console` keeps every console line seen so far.
    `phone` ("across" or "upright") makes it a phone's screen with touch and no mouse."""

    def __init__(self, work, env=None, phone=None, extra_flags=()):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + tempfile.mkdtemp(dir=work),
                 # WebGL on the CPU (SwiftShader): the machines have no GPU. The page is our own.
                 "--enable-unsafe-swiftshader",
                 # As on a phone: sound starts only after the player's gesture (the policy
                 # Chrome has by default, which its automation turns off).
                 "--autoplay-policy=document-user-activation-required",
                 "--window-size=1280,720"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for f in flags + list(extra_flags):
            options.add_argument(f)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(shutil.which("chromedriver"), env=env)
        self.driver = webdriver.Chrome(service=service, options=options)
        self.console = []
        self.expected = [EXPECTED_ERROR]  # error lines a case provokes on purpose
        if phone:
            self.hold(phone)
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def hold(self, shape):
        """The phone's screen across or upright."""
        w, h = PHONE[shape]
        orientation = {"type": "landscapePrimary", "angle": 90} if w > h else {"type": "portraitPrimary", "angle": 0}
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": w, "height": h, "deviceScaleFactor": PHONE_RATIO, "mobile": True,
                                     "screenOrientation": orientation})

    def run_async(self, script, *args):
        """Runs `script`, the body of an async function of `args`, and returns what it returns."""
        return self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "(async function() { %s }).apply(null, Array.from(arguments).slice(0, -1))"
            ".then(done, function(e) { done({error: String(e)}); });" % script, *args)

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            self.console.append((entry["level"], entry["message"]))

    def mark(self):
        """Where the console is now, for wait_for_line's `since`."""
        self.read_console()
        return len(self.console)

    def wait_for_line(self, pattern, seconds, since=0):
        """Waits until a console line from `since` on matches `pattern`; the match, or Failure
        (at once on an error in the console)."""
        end = time.monotonic() + seconds
        while True:
            self.read_console()
            if self.errors():
                raise Failure("errors in the console while waiting for %r:\n%s" %
                              (pattern, "\n".join(self.errors())))
            for _, message in self.console[since:]:
                m = re.search(pattern, message)
                if m:
                    return m
            if time.monotonic() > end:
                raise Failure("no console line like %r within %d s; the console said:\n%s" %
                              (pattern, seconds, self.console_text()))
            time.sleep(0.5)

    def wait_until(self, script, seconds):
        end = time.monotonic() + seconds
        while not self.driver.execute_script(script):
            if time.monotonic() > end:
                raise Failure("%s stayed false for %d s" % (script, seconds))
            time.sleep(0.2)

    def errors(self):
        """Errors in the console, and the GL errors the browser reports only as warnings."""
        self.read_console()
        return [m for level, m in self.console
                if (level == "SEVERE" and not any(e.search(m) for e in self.expected)) or GL_ERROR.search(m)]

    def check_no_errors(self):
        errors = self.errors()
        if errors:
            raise Failure("errors in the console:\n" + "\n".join(errors))

    def console_text(self):
        return "\n".join("%s %s" % line for line in self.console[-60:])

    def screenshot(self, path):
        self.driver.save_screenshot(path)
        return Image.open(path).convert("RGB")

    def quit(self):
        self.driver.quit()


def start_page_server(build):
    return Process([sys.executable, os.path.join(ROOT, "scripts", "web-serve"), "--ready-line", "--port", "0", build])


# The title sign's amber, by hue: on a first visit a dialog dims the menu behind it.
def is_sign_amber(p):
    r, g, b = p
    return r > 90 and 0.6 * r < g < 0.9 * r and b < 0.4 * r


def check_not_blank(image):
    """A frame with the 3D world in it: many colours, and black only where the UI is dark."""
    small = image.resize((image.width // 4, image.height // 4))
    pixels = list(small.getdata())
    colours = len(set((r >> 4, g >> 4, b >> 4) for r, g, b in pixels))
    if colours < 40:
        raise Failure("the frame is nearly blank: %d colours" % colours)
    black = sum(1 for p in pixels if max(p) < 12) / len(pixels)
    if black > 0.3:
        raise Failure("%.0f%% of the frame is black: no 3D world behind the UI" % (100 * black))
    return small


def check_menu_frame(image):
    small = check_not_blank(image)
    # The sign sits in the upper middle of the screen.
    top = small.crop((small.width // 4, 0, 3 * small.width // 4, small.height // 3))
    amber = sum(1 for p in top.getdata() if is_sign_amber(p)) / (top.width * top.height)
    if amber < 0.08:
        raise Failure("no title sign in the upper middle: %.1f%% amber pixels" % (100 * amber))


def case_menu(args, work):
    server = start_page_server(args.build)
    browser = Browser(work)
    try:
        browser.driver.get("http://127.0.0.1:%d/" % server.port)
        for scene in ("Start", "Splash", "MenuNew"):
            browser.wait_for_line(r"scene: %s\b" % scene, 90)
        time.sleep(2)  # the menu's first frames settle
        check_menu_frame(browser.screenshot(os.path.join(args.shots, "web-menu.png")))
        if browser.driver.title != "Groundworks":
            raise Failure("the page's title is %r" % browser.driver.title)
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


def check_canvas_fills_page(browser, what):
    w, h, iw, ih, dpr = browser.driver.execute_script(
        "var c = document.getElementById('canvas');"
        "return [c.width, c.height, innerWidth, innerHeight, devicePixelRatio];")
    if abs(w - iw * dpr) > 1 or abs(h - ih * dpr) > 1:
        raise Failure("%s: the canvas is %dx%d pixels on a %dx%d page at ratio %g" % (what, w, h, iw, ih, dpr))


def tap(browser, x, y):
    """A finger's tap at page position (x, y), as a phone's browser reports it."""
    point = {"x": x, "y": y}
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    time.sleep(0.2)
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def case_page(args, work):
    server = start_page_server(args.build)
    browser = Browser(work)
    d = browser.driver
    try:
        d.get("http://127.0.0.1:%d/" % server.port)
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        time.sleep(2)
        check_canvas_fills_page(browser, "at first")
        # A finger on the first visit's dialog's "No" (centred, 65% down the page): the dialog
        # goes and the menu behind it is no longer dimmed.
        w, h = d.execute_script("return [innerWidth, innerHeight]")
        tap(browser, w * 0.5, h * 0.648)
        browser.wait_for_line(r"No button pressed", 10)
        time.sleep(1)
        shot = browser.screenshot(os.path.join(args.shots, "web-menu-after-tap.png"))
        top = shot.crop((shot.width // 4, 0, 3 * shot.width // 4, shot.height // 3))
        bright = sum(1 for p in top.getdata() if is_sign_amber(p) and p[0] > 200) / (top.width * top.height)
        if bright < 0.08:
            raise Failure("after the tap the title sign is still dimmed (%.1f%% bright amber)" % (100 * bright))
        # Another tab in front pauses the game; back in front, it goes on.
        game = d.current_window_handle
        d.switch_to.new_window("tab")
        d.switch_to.window(game)
        browser.wait_for_line(r"web: paused \(the page is in the background\)", 10)
        browser.wait_for_line(r"web: resumed", 10)
        # The canvas follows the page's size and a phone's pixel ratio.
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True})
        time.sleep(1.5)
        check_canvas_fills_page(browser, "as a phone")
        browser.screenshot(os.path.join(args.shots, "web-phone.png"))
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


def case_level(args, work):
    server = start_page_server(args.build)
    browser = Browser(work)
    try:
        base = "http://127.0.0.1:%d/" % server.port
        browser.driver.get(base + "?level=1&autopilot=1")
        browser.wait_for_line(r"scene: MainLevel\b", 90)
        time.sleep(12)  # the countdown, the help, and the truck under way
        check_not_blank(browser.screenshot(os.path.join(args.shots, "web-level1-play.png")))
        browser.wait_for_line(r"scene: Finish\b", 240)
        time.sleep(2)
        browser.screenshot(os.path.join(args.shots, "web-level1.png"))
        browser.wait_until("return Module.storageIdle()", 30)
        since = browser.mark()
        browser.driver.get(base + "?print-prefs=1")
        browser.wait_for_line(r"TotalLevelsUnlocked=2\b", 60, since)
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


# The test's promotion picture: a colour nothing in the game has.
PROMO_MAGENTA = (220, 30, 200)


def is_magenta(p):
    r, g, b = p
    return r > 60 and b > 0.7 * r and g < 0.35 * r


def png_bytes(width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def free_port():
    """A loopback port free a moment ago (the documents must name the server's port)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def trusting_home(work, ca):
    """A home folder whose NSS database (what Chromium on Linux trusts) holds the test CA."""
    home = tempfile.mkdtemp(dir=work)
    db = os.path.join(home, ".pki", "nssdb")
    os.makedirs(db)
    subprocess.run(["certutil", "-d", "sql:" + db, "-N", "--empty-password"], check=True)
    subprocess.run(["certutil", "-d", "sql:" + db, "-A", "-t", "C,,", "-n", "Groundworks test CA", "-i", ca],
                   check=True)
    return home


def start_config_server(work, origin, more_routes=None):
    """The loopback HTTPS server of the remote configuration, over a test CA's certificate:
    /game.json turns the promotion on, /common-png.json and /common-jpeg.json name its picture
    in each format, /hang never answers, and `more_routes` as given. Returns the server, its
    address and the pictures."""
    certs = os.path.join(work, "certs")
    subprocess.run([sys.executable, os.path.join(SERVERS, "make_test_ca.py"), certs], check=True)
    pictures = {"png": os.path.join(work, "promo.png"), "jpeg": os.path.join(work, "promo.jpg")}
    with open(pictures["png"], "wb") as f:
        f.write(png_bytes(64, 32, PROMO_MAGENTA))
    Image.new("RGB", (64, 32), PROMO_MAGENTA).save(pictures["jpeg"], "JPEG", quality=90)

    def document(records):
        return json.dumps({"data": [{"mkey": k, "mvalues": v} for k, v in records]})

    port = free_port()
    remote = "https://127.0.0.1:%d" % port
    # The game's document turns the promotion on and takes it from the common document.
    game = document([("needMenuAd", "yes"), ("showexternalad", "null"), ("infomsg", "Hello from the test server")])
    routes = {"/game.json": {"body": game, "content_type": "application/json"}, "/hang": {"hang": True}}
    for kind, file in pictures.items():
        name = os.path.basename(file)
        routes["/common-%s.json" % kind] = {"body": document([("showexternalad", remote + "/promo-page"),
                                                              ("externalimage", remote + "/" + name)]),
                                            "content_type": "application/json"}
        routes["/" + name] = {"body_file": file, "content_type": "image/" + kind}
    routes.update(more_routes or {})
    routes_file = os.path.join(work, "routes.json")
    with open(routes_file, "w") as f:
        json.dump(routes, f)
    server = Process([sys.executable, os.path.join(SERVERS, "https_server.py"), "--cert",
                      os.path.join(certs, "server.pem"), "--key", os.path.join(certs, "server.key"),
                      "--routes", routes_file, "--allow-origin", origin, "--port", str(port)])
    return server, remote, pictures, os.path.join(certs, "ca.pem")


class Listener:
    """A plain TCP port on loopback that never answers; tells whether anything connected."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.sock.setblocking(False)
        self.port = self.sock.getsockname()[1]
        self.seen = False

    def connected(self):
        try:
            while True:
                self.sock.accept()[0].close()
                self.seen = True
        except BlockingIOError:
            return self.seen


def case_remote(args, work):
    page = start_page_server(args.build)
    origin = "http://127.0.0.1:%d" % page.port
    plain = Listener()
    plain_url = "http://127.0.0.1:%d/game.json" % plain.port
    https, remote, pictures, ca = start_config_server(work, origin, {"/off": {"status": 302, "location": plain_url}})
    env = dict(os.environ, HOME=trusting_home(work, ca))
    browser = Browser(work, env=env)
    try:
        for kind, file in pictures.items():
            since = browser.mark()
            browser.driver.get(origin + "/?remote.game_url=%s/game.json&remote.common_url=%s/common-%s.json" %
                               (remote, remote, kind))
            browser.wait_for_line(r"http: GET %s/game\.json -> 200" % re.escape(remote), 60, since)
            browser.wait_for_line(r"infomsg  == Hello from the test server", 10, since)
            browser.wait_for_line(r"http: GET %s/common-%s\.json -> 200" % (re.escape(remote), kind), 60, since)
            # The picture's log line says "-> 200 (N bytes)", with ": why" after the status
            # when it did not decode.
            name = re.escape(os.path.basename(file))
            browser.wait_for_line(r"http: GET %s/%s -> 200 \(" % (re.escape(remote), name), 60, since)
            time.sleep(3)  # the promotion panel comes up with the picture
            shot = browser.screenshot(os.path.join(args.shots, "web-remote-%s.png" % kind))
            magenta = sum(1 for p in shot.getdata() if is_magenta(p)) / (shot.width * shot.height)
            if magenta < 0.005:
                raise Failure("the promotion's %s picture is not on the screen (%.2f%% magenta)" %
                              (kind, 100 * magenta))
        # A server that never answers: the request gives up after http.timeout_s, and the game
        # goes on without its configuration.
        since = browser.mark()
        browser.driver.get(origin + "/?remote.game_url=%s/hang&http.timeout_s=1" % remote)
        browser.wait_for_line(r"http: GET %s/hang failed: timed out after 1 s" % re.escape(remote), 30, since)
        browser.wait_for_line(r"scene: Splash\b", 60, since)
        # Plain HTTP is refused before anything connects, given as the address or through a
        # redirect (the browser reports the latter as a policy error).
        browser.expected.append(re.compile(r"'%s' violates the following Content Security Policy" %
                                           re.escape(plain_url)))
        for url, says in ((plain_url, "refused: not an HTTPS address"), (remote + "/off", "")):
            since = browser.mark()
            browser.driver.get(origin + "/?remote.game_url=" + url)
            browser.wait_for_line(r"http: GET %s failed: %s" % (re.escape(url), re.escape(says)), 30, since)
            browser.wait_for_line(r"scene: Splash\b", 60, since)
        if plain.connected():
            raise Failure("something connected to the plain HTTP port")
        browser.check_no_errors()
    finally:
        browser.quit()
        https.stop()
        page.stop()


def case_published(args, work):
    server = start_page_server(args.build)
    # A host name that is not this machine's, as a published page has, resolved to the local
    # server by the browser alone.
    browser = Browser(work, extra_flags=["--host-resolver-rules=MAP play.groundworks.test 127.0.0.1"])
    try:
        browser.driver.get("http://play.groundworks.test:%d/?level=1&autopilot=1&remote.game_url=https%%3A%%2F%%2F"
                           "127.0.0.1%%2Fgame.json" % server.port)
        for key in ("level", "autopilot", "remote.game_url"):
            browser.wait_for_line(r"web: %s is taken from the address only on a page served from this machine" %
                                  re.escape(key), 90)
        browser.wait_for_line(r"http: GET  failed: no address set \(offline\)", 60)
        # A level given by the address opens straight away, without the menu.
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        if any(re.search(r"scene: (MainLevel|Loading)\b", m) for _, m in browser.console):
            raise Failure("the published page opened a level from its address:\n" + browser.console_text())
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


# ---- the published site and the phone ----

def site_dir(build):
    return os.path.join(build, "site")


def get(url, encoding=None, since=None):
    """A GET through the plain network (no browser): status, headers, body as sent."""
    request = urllib.request.Request(url)
    if encoding is not None:
        request.add_header("Accept-Encoding", encoding)
    if since:
        request.add_header("If-Modified-Since", since)
    try:
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers, b""


def decoded(headers, body):
    coding = headers.get("Content-Encoding")
    if coding == "br":
        return brotli.decompress(body)
    if coding == "gzip":
        return gzip.decompress(body)
    if coding is None:
        return body
    raise Failure("unknown Content-Encoding %r" % coding)


def hashed_file(build, ext):
    names = [n for n in os.listdir(site_dir(build)) if re.fullmatch(r"groundworks\.[0-9a-f]{12}\." + ext, n)]
    if len(names) != 1:
        raise Failure("the site has %d hashed .%s files: %s" % (len(names), ext, names))
    return names[0]


def case_serve(args, work):
    site = site_dir(args.build)
    wasm, js = hashed_file(args.build, "wasm"), hashed_file(args.build, "js")
    server = start_page_server(args.build)
    base = "http://127.0.0.1:%d/" % server.port
    immutable, revalidate = "public, max-age=31536000, immutable", "no-cache"
    # (path, Accept-Encoding, file it must be, Content-Encoding sent, Content-Type, Cache-Control)
    cases = [
        ("", "gzip, deflate, br", "index.html", "br", "text/html; charset=utf-8", revalidate),
        ("?level=2", "gzip", "index.html", "gzip", "text/html; charset=utf-8", revalidate),
        (wasm, "br", wasm, "br", "application/wasm", immutable),
        (wasm, "gzip", wasm, "gzip", "application/wasm", immutable),
        (wasm, "br;q=0, gzip", wasm, "gzip", "application/wasm", immutable),
        (wasm, None, wasm, None, "application/wasm", immutable),
        (wasm, "identity", wasm, None, "application/wasm", immutable),
        (js, "br", js, "br", "text/javascript", immutable),
        ("sw.js", "br", "sw.js", "br", "text/javascript", revalidate),
        ("manifest.webmanifest", "gzip", "manifest.webmanifest", "gzip", "application/manifest+json", revalidate),
        ("icons/icon-512.png", "br", "icons/icon-512.png", None, "image/png", revalidate),
    ]
    try:
        for path, encoding, name, coding, kind, cache in cases:
            what = "GET /%s (Accept-Encoding: %s)" % (path, encoding)
            status, headers, body = get(base + path, encoding)
            if status != 200:
                raise Failure("%s: status %d" % (what, status))
            got = (headers.get("Content-Encoding"), headers.get("Content-Type"), headers.get("Cache-Control"))
            if got != (coding, kind, cache):
                raise Failure("%s: sent %s, wanted %s" % (what, got, (coding, kind, cache)))
            if int(headers["Content-Length"]) != len(body):
                raise Failure("%s: Content-Length %s for %d bytes" % (what, headers["Content-Length"], len(body)))
            with open(os.path.join(site, name), "rb") as f:
                if decoded(headers, body) != f.read():
                    raise Failure("%s: the body is not %s" % (what, name))
        # The page is asked after each time: unchanged, it is "not modified".
        status, headers, _ = get(base, "br")
        status, _, body = get(base, "br", since=headers["Last-Modified"])
        if status != 304 or body:
            raise Failure("an unchanged page asked again: status %d with %d bytes" % (status, len(body)))
        # Only the site's own files: not the compressed copies by name, nothing outside the site.
        for path in (wasm + ".br", "index.html.gz", "../groundworks.html", "%2e%2e/groundworks.html", "nothing.js"):
            status, _, _ = get(base + path, "br")
            if status != 404:
                raise Failure("GET /%s: status %d, not 404" % (path, status))
        # The first visit's download, as the README gives it.
        sizes = {}
        for encoding in (None, "gzip", "br"):
            sizes[encoding or "raw"] = sum(len(get(base + p, encoding)[2]) for p in ("", js, wasm, hashed_file(args.build, "data")))
        print("a first visit: %.2f MB, %.2f MB gzipped, %.2f MB with brotli" %
              (sizes["raw"] / 1e6, sizes["gzip"] / 1e6, sizes["br"] / 1e6))
    finally:
        server.stop()


def game_version():
    with open(os.path.join(ROOT, "src", "version.h")) as f:
        return re.search(r'kGameVersion\s*=\s*"([^"]+)"', f.read()).group(1)


def wait_for_worker(browser, seconds=60):
    """Waits until an active service worker controls the page."""
    browser.wait_until("return !!navigator.serviceWorker.controller && "
                       "navigator.serviceWorker.controller.state === 'activated'", seconds)


def game_caches(browser):
    keys = browser.run_async("return await caches.keys();")
    return sorted(k for k in keys if k.startswith("groundworks-"))


def case_install(args, work):
    server = start_page_server(args.build)
    browser = Browser(work, phone="across")
    d = browser.driver
    base = "http://127.0.0.1:%d/" % server.port
    try:
        d.get(base)
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        # The manifest, as the browser reads it for installing.
        m = browser.run_async(
            "var link = document.querySelector('link[rel=manifest]');"
            "var answer = await fetch(link.href);"
            "return {status: answer.status, type: answer.headers.get('Content-Type'), body: await answer.json(),"
            "        theme: document.querySelector('meta[name=theme-color]').content, url: answer.url};")
        if m.get("error") or m["status"] != 200 or m["type"] != "application/manifest+json":
            raise Failure("the manifest did not load: %s" % m)
        manifest = m["body"]
        wanted = {"name": "Groundworks", "short_name": "Groundworks", "display": "fullscreen",
                  "orientation": "landscape", "start_url": "./", "scope": "./", "theme_color": m["theme"]}
        for key, value in wanted.items():
            if manifest.get(key) != value:
                raise Failure("the manifest's %s is %r, not %r" % (key, manifest.get(key), value))
        if not manifest.get("background_color"):
            raise Failure("the manifest has no background colour")
        kinds = {(i["sizes"], i.get("purpose", "any")) for i in manifest["icons"]}
        for kind in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            if kind not in kinds:
                raise Failure("the manifest names no %s %s icon: %s" % (kind + (manifest["icons"],)))
        # Each icon loads as a picture of its size.
        for icon in manifest["icons"]:
            got = browser.run_async(
                "var image = new Image(); image.src = new URL(arguments[0], arguments[1]).href;"
                "await image.decode(); return [image.naturalWidth, image.naturalHeight];", icon["src"], m["url"])
            if got != [int(n) for n in icon["sizes"].split("x")]:
                raise Failure("the icon %s is %s, not %s" % (icon["src"], got, icon["sizes"]))
        # The page's own icon loads too.
        if not browser.run_async("var i = new Image(); i.src = document.querySelector('link[rel=icon]').href;"
                                 "await i.decode(); return i.naturalWidth > 0;"):
            raise Failure("the page's icon does not load")
        # Chromium offers to install the game once its worker runs: the page's button for it shows
        # on the main menu, a finger's size.
        wait_for_worker(browser)
        browser.wait_until("return getComputedStyle(document.getElementById('install')).display !== 'none'", 30)
        w, h = d.execute_script("var r = document.getElementById('install').getBoundingClientRect();"
                                "return [r.width, r.height];")
        if min(w, h) < 48:
            raise Failure("the install button is %.0fx%.0f CSS px" % (w, h))
        browser.screenshot(os.path.join(args.shots, "web-install-menu.png"))
        # The service worker controls the page after a reload, and keeps one cache: this version's.
        since = browser.mark()
        d.refresh()
        browser.wait_for_line(r"scene: MenuNew\b", 90, since)
        wait_for_worker(browser, 10)
        caches = game_caches(browser)
        if len(caches) != 1 or not caches[0].startswith("groundworks-%s-" % game_version()):
            raise Failure("the caches are %s, not one of version %s" % (caches, game_version()))
        # A new worker (here the same one, registered anew) deletes the caches of other versions.
        browser.run_async("await caches.open('groundworks-0.0.1-old');"
                          "await (await navigator.serviceWorker.getRegistration()).unregister();")
        since = browser.mark()
        d.refresh()
        browser.wait_for_line(r"scene: MenuNew\b", 90, since)
        wait_for_worker(browser)
        after = game_caches(browser)
        if after != caches:
            raise Failure("after a new worker the caches are %s, not %s" % (after, caches))
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


def case_offline(args, work):
    server = start_page_server(args.build)
    browser = Browser(work, phone="across")
    d = browser.driver
    base = "http://127.0.0.1:%d/" % server.port
    try:
        # A first visit opens level 3, which the game stores as the level being played.
        d.get(base + "?level=3")
        browser.wait_for_line(r"scene: MainLevel\b", 90)
        wait_for_worker(browser)
        browser.wait_until("return Module.storageIdle()", 30)
        server.stop()
        try:
            get(base)
            raise Failure("the server still answers after it stopped")
        except urllib.error.URLError:
            pass
        since = browser.mark()
        d.get(base)
        browser.wait_for_line(r"scene: MenuNew\b", 90, since)
        time.sleep(2)
        check_menu_frame(browser.screenshot(os.path.join(args.shots, "web-offline-menu.png")))
        since = browser.mark()
        d.get(base + "?print-prefs=1")
        browser.wait_for_line(r"CurrentLevel=3\b", 60, since)
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


TURN_CARD = (0x16, 0x1c, 0x25)


def turn_card_shown(browser):
    return browser.driver.execute_script(
        "var card = document.getElementById('turn'), r = card.getBoundingClientRect();"
        "return getComputedStyle(card).display !== 'none' && r.left <= 0 && r.top <= 0 &&"
        "       r.right >= innerWidth && r.bottom >= innerHeight;")


def case_portrait(args, work):
    server = start_page_server(args.build)
    browser = Browser(work, phone="upright")
    d = browser.driver
    try:
        d.get("http://127.0.0.1:%d/" % server.port)
        browser.wait_for_line(r"web: paused \(the page covers the game\)", 90)
        browser.wait_until("return document.getElementById('turn').querySelector('img').complete", 10)
        if not turn_card_shown(browser):
            raise Failure("upright, the turn card does not cover the page")
        shot = browser.screenshot(os.path.join(args.shots, "web-portrait.png"))
        pixels = list(shot.resize((shot.width // 4, shot.height // 4)).getdata())
        card = sum(1 for p in pixels if all(abs(a - b) < 8 for a, b in zip(p, TURN_CARD))) / len(pixels)
        if card < 0.8:
            raise Failure("upright, only %.0f%% of the screen is the turn card" % (100 * card))
        if not any(is_sign_amber(p) for p in pixels):
            raise Failure("the turn card shows no game icon")
        text = d.find_element("id", "turn").text
        if "Turn your phone" not in text:
            raise Failure("the turn card says %r" % text)
        # Turned across: the card goes, the game goes on to the menu and fills the screen.
        browser.hold("across")
        browser.wait_for_line(r"web: resumed", 10)
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        if turn_card_shown(browser):
            raise Failure("across, the turn card is still shown")
        time.sleep(2)
        check_canvas_fills_page(browser, "turned across")
        check_menu_frame(browser.screenshot(os.path.join(args.shots, "web-portrait-turned.png")))
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


def layout(browser):
    """The buttons and texts on the game's screen now, in CSS pixels (the page's Module.layout())."""
    return browser.driver.execute_script("return Module.layout ? Module.layout() : null")


def settled_layout(browser, ready, seconds=30):
    """Waits until `ready(layout)` holds and the buttons stood still for half a second (the
    screens slide their buttons in); that layout."""
    end = time.monotonic() + seconds
    last = None
    while True:
        now = layout(browser)
        if now and ready(now) and now["buttons"] == (last or {}).get("buttons"):
            return now
        if time.monotonic() > end:
            raise Failure("the screen did not settle with what was waited for; it has %s" %
                          (now and [b["name"] for b in now["buttons"]]))
        last = now if now and ready(now) else None
        time.sleep(0.5)


def has_button(name):
    return lambda lay: any(b["name"] == name for b in lay["buttons"])


def tap_button(browser, lay, name):
    b = next(b for b in lay["buttons"] if b["name"] == name)
    tap(browser, b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)


def check_targets(lay, what, canvases=None):
    """Every button (of `canvases`, if given) is a finger's 48 CSS pixels both ways; the names."""
    buttons = [b for b in lay["buttons"] if canvases is None or b["canvas"] in canvases]
    small = ["%s %.0fx%.0f" % (b["name"], b["w"], b["h"]) for b in buttons if min(b["w"], b["h"]) < 48]
    if small:
        raise Failure("%s: buttons smaller than 48 CSS px: %s" % (what, ", ".join(small)))
    if not buttons:
        raise Failure("%s: no buttons at all" % what)
    return {b["name"] for b in buttons}


def case_touch(args, work):
    server = start_page_server(args.build)
    browser = Browser(work, phone="across")
    base = "http://127.0.0.1:%d/" % server.port

    def shot(name):
        """The screen across, then upright (the turn card over the waiting game), then across again."""
        browser.screenshot(os.path.join(args.shots, "web-touch-%s.png" % name))
        since = browser.mark()
        browser.hold("upright")
        browser.wait_for_line(r"web: paused \(the page covers the game\)", 10, since)
        if not turn_card_shown(browser):
            raise Failure("%s: upright, the turn card does not cover the page" % name)
        browser.screenshot(os.path.join(args.shots, "web-touch-%s-upright.png" % name))
        since = browser.mark()
        browser.hold("across")
        browser.wait_for_line(r"web: resumed", 10, since)
    try:
        browser.driver.get(base)
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        # The main menu with the first visit's dialog over it, then without.
        lay = settled_layout(browser, has_button("DialogNo"))
        check_targets(lay, "the menu's dialog")
        shot("menu-dialog")
        tap_button(browser, lay, "DialogNo")
        lay = settled_layout(browser, lambda l: not has_button("DialogNo")(l) and has_button("Play")(l))
        names = check_targets(lay, "the menu")
        for name in ("Play", "Store", "Settings", "Exitbtn"):
            if name not in names:
                raise Failure("the menu has no %s button: %s" % (name, sorted(names)))
        shot("menu")
        tap_button(browser, lay, "Play")
        lay = settled_layout(browser, lambda l: l["scene"] == "LevelSelection" and has_button("Level1")(l))
        check_targets(lay, "the level selection")
        shot("levels")
        # A level: its help, its driving controls and its pause panel.
        browser.driver.get(base + "?level=1")
        lay = settled_layout(browser, lambda l: l["scene"] == "MainLevel" and has_button("HelpOK")(l), 90)
        check_targets(lay, "the level's help")
        shot("help")
        while has_button("HelpOK")(lay):
            tap_button(browser, lay, "HelpOK")
            time.sleep(1)
            lay = settled_layout(browser, has_button("Pause"))
        names = check_targets(lay, "the HUD", {"HUD"})
        for name in ("Accelerator", "Brake", "Left", "Right", "Pause"):
            if name not in names:
                raise Failure("the HUD has no %s button: %s" % (name, sorted(names)))
        small = ["%r %.1f px" % (t["text"], t["size"]) for t in lay["texts"] if t["canvas"] == "HUD" and t["size"] < 12]
        if small:
            raise Failure("HUD texts under 12 CSS px: " + ", ".join(small))
        shot("hud")
        tap_button(browser, lay, "Pause")
        lay = settled_layout(browser, has_button("Resume"))
        names = check_targets(lay, "the pause panel", {"PauseLayer"})
        for name in ("Resume", "Retry", "Home", "Steer", "Arrow"):
            if name not in names:
                raise Failure("the pause panel has no %s button: %s" % (name, sorted(names)))
        shot("pause")
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


def case_sound(args, work):
    server = start_page_server(args.build)
    browser = Browser(work, phone="across")
    try:
        browser.driver.get("http://127.0.0.1:%d/" % server.port)
        browser.wait_for_line(r"scene: MenuNew\b", 90)
        lay = settled_layout(browser, has_button("DialogNo"))
        state = browser.driver.execute_script("return Module.SDL2.audioContext.state")
        if state != "suspended":
            raise Failure("before any gesture the sound is %r, not suspended" % state)
        # What the game's mixer hands the browser, block by block.
        browser.driver.execute_script(
            "var node = Module.SDL2.audio.scriptProcessorNode, mix = node.onaudioprocess;"
            "window.soundBlocks = 0; window.soundPeak = 0;"
            "node.onaudioprocess = function(e) {"
            "  mix(e); window.soundBlocks++;"
            "  var d = e.outputBuffer.getChannelData(0);"
            "  for (var i = 0; i < d.length; i++) window.soundPeak = Math.max(window.soundPeak, Math.abs(d[i]));"
            "};")
        tap_button(browser, lay, "DialogNo")  # one tap, with the button's click
        browser.wait_until("return Module.SDL2.audioContext.state === 'running'", 10)
        browser.wait_until("return window.soundBlocks > 20 && window.soundPeak > 0.001", 20)
        # The same tap took the whole screen (headless Chromium allows it).
        browser.wait_until("return document.fullscreenElement === document.documentElement", 5)
        browser.check_no_errors()
    finally:
        browser.quit()
        server.stop()


CASES = {"menu": case_menu, "page": case_page, "level": case_level, "remote": case_remote, "serve": case_serve,
         "install": case_install, "offline": case_offline, "portrait": case_portrait, "sound": case_sound,
         "touch": case_touch, "published": case_published}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--shots")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "site", "index.html")):
        print("no browser build in %s (scripts/web-build makes it)" % args.build)
        return 1
    work = tempfile.mkdtemp(prefix="gw-browser-")
    args.shots = args.shots or work  # kept only when asked for
    os.makedirs(args.shots, exist_ok=True)
    started = time.monotonic()
    try:
        CASES[args.case](args, work)
    except Failure as e:
        print("FAILED %s: %s" % (args.case, e))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("passed %s in %.0f s" % (args.case, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
