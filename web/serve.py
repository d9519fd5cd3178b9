#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1, as a host should serve it.

- Each file goes out compressed when the browser takes it: the brotli or gzip
  copy made beside it (NAME.br, NAME.gz) by the site's build, never
  compressed again per request.
- Every answer says `Cache-Control: no-cache`: the browser asks again each time
  (a 304 when nothing changed), so a new build is seen at once; offline play
  is the service worker's work, not the HTTP cache's.
- The types a browser insists on: application/wasm for streaming compilation,
  application/manifest+json for the manifest.

    python3 web/serve.py SITE_DIR PORT [--log FILE]
"""

import email.utils
import hashlib
import http.server
import os
import sys
import time

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "KidCareSite"
    # Keep-alive: a page's dozen requests share a few connections, as with
    # any real host.
    protocol_version = "HTTP/1.1"
    log_file = None

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        kind = TYPES.get(os.path.splitext(name)[1])
        # Only the site's own files: no listings, no compressed copies asked
        # for by name, nothing that is not a plain file.
        if kind is None or not os.path.isfile(path) or os.path.islink(path):
            self.send_error(404)
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, path
        for enc, suffix in ENCODINGS:
            if enc in accepted and os.path.isfile(path + suffix):
                encoding, sent = enc, path + suffix
                break
        stat = os.stat(sent)
        tag = '"%s"' % hashlib.sha1(
            ("%s:%d:%d" % (sent, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:20]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.common_headers(tag)
            self.end_headers()
            self.sent(0)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(tag)
        self.end_headers()
        if with_body:
            with open(sent, "rb") as f:
                self.copyfile(f, self.wfile)
        self.sent(stat.st_size if with_body else 0)

    def common_headers(self, tag):
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")

    def sent(self, body_bytes):
        # One line an answer, for measuring what a page costs: when it was
        # done (seconds since the epoch), the path, the body's bytes as sent.
        if self.log_file:
            self.log_file.write("%.3f %s %d\n" % (time.time(), self.path, body_bytes))
            self.log_file.flush()

    def log_request(self, code="-", size="-"):
        pass  # each answer is logged by sent(), with its size

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.log_file:
            self.log_file.write("%.3f ! %s\n" % (time.time(), format % args))
            self.log_file.flush()


def main(argv):
    if len(argv) < 3 or not argv[2].isdigit():
        print("usage: serve.py SITE_DIR PORT [--log FILE]", file=sys.stderr)
        return 2
    site, port = argv[1], int(argv[2])
    if not os.path.isfile(os.path.join(site, "index.html")):
        print("serve.py: %s has no index.html (build it with scripts/web --build-only)" % site,
              file=sys.stderr)
        return 1
    if "--log" in argv:
        SiteHandler.log_file = open(argv[argv.index("--log") + 1], "a", encoding="utf-8")

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=site, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
