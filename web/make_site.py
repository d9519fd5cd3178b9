#!/usr/bin/env python3
"""Puts the web build's site together: only what a host publishes.

From the build tree (the game's and the rasteriser's compiled files, the
icons) and from web/ (the page, its scripts, the manifest), it writes:
- the page, told the size of each file it shows progress for;
- the service worker, told the build's name (a hash of every other file) and
  each file with its SHA-256, which it checks as it keeps them;
- beside each file that compresses, a brotli copy (NAME.br) and a gzip copy
  (NAME.gz), for a host that sends them as they are (web/serve.py does).
The site is made in a folder beside the old one and put in its place at the
end, so a server never sees half of one build and half of another.

    python3 web/make_site.py BUILD_TREE SITE_DIR
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

WEB = os.path.dirname(os.path.abspath(__file__))
# (where from, name in the site); "tree:" is the build tree.
FILES = [
    ("tree:kidcare.js", "kidcare.js"),
    ("tree:kidcare.wasm", "kidcare.wasm"),
    ("tree:kidcare.data", "kidcare.data"),
    ("tree:kidcare_raster.js", "kidcare_raster.js"),
    ("tree:kidcare_raster.wasm", "kidcare_raster.wasm"),
    ("web:raster_worker.js", "kidcare_raster_worker.js"),
    ("web:page_phone.js", "page_phone.js"),
    ("web:page_sound.js", "page_sound.js"),
    ("web:sound_worklet.js", "sound_worklet.js"),
    ("web:manifest.webmanifest", "manifest.webmanifest"),
]
ICONS = ["kidcare_icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
         "icon-180.png"]
# The files whose bytes the loading picture counts, in the order they matter.
PROGRESS = ["kidcare.wasm", "kidcare.data", "kidcare.js"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json")
WORKER = "sw.js"


def fail(message):
    print("make_site: " + message, file=sys.stderr)
    sys.exit(1)


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def fill(template, name, values):
    for key, value in values.items():
        if key not in template:
            fail("%s: no %s to fill in" % (name, key))
        template = template.replace(key, value)
    return template


def compress(path):
    data = open(path, "rb").read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)


def main(argv):
    if len(argv) != 3:
        print("usage: make_site.py BUILD_TREE SITE_DIR", file=sys.stderr)
        return 2
    tree, site = argv[1], os.path.normpath(argv[2])
    new = site + ".new"
    shutil.rmtree(new, ignore_errors=True)
    os.makedirs(new)

    sources = list(FILES) + [("tree:icons/" + i, i) for i in ICONS]
    for source, name in sources:
        where, rel = source.split(":", 1)
        path = os.path.join(tree if where == "tree" else WEB, rel)
        if not os.path.isfile(path):
            fail("%s is missing (build the tree first: scripts/web --build-only)" % path)
        shutil.copyfile(path, os.path.join(new, name))

    sizes = {name: os.path.getsize(os.path.join(new, name)) for name in PROGRESS}
    loader = open(os.path.join(WEB, "page_loader.js"), encoding="utf-8").read()
    loader = fill(loader, "page_loader.js", {"/*@SIZES@*/{}": json.dumps(sizes, sort_keys=True)})
    icon = open(os.path.join(new, "kidcare_icon.svg"), encoding="utf-8").read()
    icon = icon[icon.index("<svg"):]
    page = open(os.path.join(WEB, "index.html"), encoding="utf-8").read()
    # The loading picture and its script come with the page: nothing else
    # need arrive before the child sees it.
    page = fill(page, "index.html", {
        '<script src="page_loader.js" data-inline></script>': "<script>\n" + loader + "</script>",
        "<!--@ICON@-->": icon.replace("<svg ", '<svg aria-hidden="true" ', 1).strip(),
    })
    with open(os.path.join(new, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    names = sorted(n for n in os.listdir(new))
    listed = [[n, sha256(os.path.join(new, n))] for n in names]
    build = hashlib.sha256(json.dumps(listed).encode()).hexdigest()[:16]
    worker = open(os.path.join(WEB, "service_worker.js"), encoding="utf-8").read()
    worker = fill(worker, "service_worker.js",
                  {"@BUILD@": build, "@FILES@": json.dumps(listed, indent=0)})
    with open(os.path.join(new, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)

    for n in names + [WORKER]:
        if n.endswith(COMPRESSED):
            compress(os.path.join(new, n))

    shutil.rmtree(site, ignore_errors=True)
    os.rename(new, site)
    print("make_site: build %s, %d files in %s" % (build, len(names) + 1, site))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
