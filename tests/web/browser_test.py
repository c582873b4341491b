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
--shots DIR keeps the screenshots there, to look at.
"""

import argparse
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
import zlib

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVERS = os.path.join(ROOT, "scripts", "test-servers")


# The one error-level line the game writes by design: each promotion picture download starts
# with it.
EXPECTED_ERROR = re.compile(r'"\[error\] start data ')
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


class Browser:
    """Headless Chromium in a new profile; `console` keeps every console line seen so far."""

    def __init__(self, work, env=None, extra_flags=()):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + tempfile.mkdtemp(dir=work),
                 # WebGL on the CPU (SwiftShader): the machines have no GPU. The page is our own.
                 "--enable-unsafe-swiftshader",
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


CASES = {"menu": case_menu, "page": case_page, "level": case_level, "remote": case_remote,
         "published": case_published}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--shots")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "groundworks.html")):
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
