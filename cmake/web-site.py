#!/usr/bin/python3
"""Makes the published site of the browser build from what the link wrote, at build time:

    web-site.py BUILD ICONS VERSION_H

BUILD/site/ gets index.html (the page), the page's .js, .wasm and .data under names that carry
the hash of what is in them (a browser may keep those for good), the web app manifest and its
icons (from ICONS), and the service worker sw.js, which keeps all of it for playing offline in a
cache named after the game version (from VERSION_H) and this build. Every file that compresses
gets a gzip (.gz) and a brotli (.br) copy beside it, for scripts/web-serve to send. Prints the
download of a first visit: as built, gzipped and with brotli.
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import sys

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PAGE_COLOUR = "#161c25"  # the menus' dark backdrop, as in shell.html


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def game_version(version_h):
    m = re.search(r'kGameVersion\s*=\s*"([^"]+)"', read(version_h).decode())
    if not m:
        sys.exit("web-site: no kGameVersion in %s" % version_h)
    return m.group(1)


def manifest():
    icon = lambda name, size, purpose: {"src": "icons/" + name, "sizes": "%dx%d" % (size, size),
                                        "type": "image/png", "purpose": purpose}
    return {
        "name": "Groundworks",
        "short_name": "Groundworks",
        "description": "A construction-vehicle game: drive, park, build the road.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": PAGE_COLOUR,
        "background_color": PAGE_COLOUR,
        "icons": [icon("icon-192.png", 192, "any"), icon("icon-512.png", 512, "any"),
                  icon("icon-maskable-512.png", 512, "maskable")],
    }


def main():
    build, icons, version_h = sys.argv[1:4]
    version = game_version(version_h)
    site = os.path.join(build, "site")
    fresh = site + ".new"
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(os.path.join(fresh, "icons"))

    # The large files under names with their hash: a new build is new names, so an old copy in a
    # browser's cache is never taken for a new one.
    names = {}
    for ext in ("js", "wasm", "data"):
        data = read(os.path.join(build, "groundworks." + ext))
        name = "groundworks.%s.%s" % (hashlib.sha256(data).hexdigest()[:12], ext)
        names["groundworks." + ext] = name
        write(os.path.join(fresh, name), data)
    page = read(os.path.join(build, "groundworks.html")).decode()
    for plain, published in (('src="groundworks.js"', 'src="%s"' % names["groundworks.js"]),
                             ("var builtFiles = {};", "var builtFiles = %s;" % json.dumps(names, sort_keys=True))):
        if page.count(plain) != 1:
            sys.exit("web-site: the page has %d of %r, not one" % (page.count(plain), plain))
        page = page.replace(plain, published)
    write(os.path.join(fresh, "index.html"), page.encode())
    write(os.path.join(fresh, "manifest.webmanifest"), json.dumps(manifest(), indent=2).encode())
    for icon in ("icon-192.png", "icon-512.png", "icon-maskable-512.png"):
        shutil.copy(os.path.join(icons, icon), os.path.join(fresh, "icons", icon))

    # The service worker keeps every file the game needs to start; the cache's name changes with
    # the game's version and with every build.
    files = ["./", "manifest.webmanifest"] + sorted(names.values()) + \
            ["icons/" + i for i in ("icon-192.png", "icon-512.png", "icon-maskable-512.png")]
    build_id = hashlib.sha256(("".join(sorted(names.values())) + page).encode()).hexdigest()[:12]
    worker = read(os.path.join(ROOT, "src", "platform", "web", "service_worker.js")).decode()
    worker = worker.replace("@CACHE@", "groundworks-%s-%s" % (version, build_id))
    worker = worker.replace("@FILES@", json.dumps(files))
    write(os.path.join(fresh, "sw.js"), worker.encode())

    # Compressed copies, of the files that get smaller (not the PNGs).
    sizes = {"raw": 0, "gzip": 0, "brotli": 0}
    first_visit = {"index.html"} | set(names.values())
    for name in sorted(os.listdir(fresh)):
        path = os.path.join(fresh, name)
        if not os.path.isfile(path):
            continue
        data = read(path)
        gz = gzip.compress(data, compresslevel=9, mtime=0)
        br = brotli.compress(data, quality=11)
        write(path + ".gz", gz)
        write(path + ".br", br)
        if name in first_visit:
            sizes["raw"] += len(data)
            sizes["gzip"] += len(gz)
            sizes["brotli"] += len(br)

    shutil.rmtree(site, ignore_errors=True)
    os.rename(fresh, site)
    mb = lambda n: "%.2f MB" % (n / 1e6)
    print("web-site: %s, version %s; a first visit downloads %s, %s gzipped, %s with brotli" %
          (site, version, mb(sizes["raw"]), mb(sizes["gzip"]), mb(sizes["brotli"])))


if __name__ == "__main__":
    main()
