#!/usr/bin/env python3
"""Serves the browser version on 127.0.0.1 only: the right MIME types (wasm among them), the Brotli or
gzip copy of a file when the browser takes it (as a production server would send it), long caching for the
files whose names carry the build's version and none for the rest. Prints the address, then serves until
stopped.

    web_serve.py FOLDER [--port N]      (port 0 or none: any free port)
"""
import argparse
import functools
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
VERSIONED = re.compile(r"^huruf-[0-9a-f]{12}\.")
# The copies scripts/web_page.py writes, the smaller first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header takes (those not refused with q=0)."""
    taken = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        if not re.match(r"^\s*q\s*=\s*0(\.0*)?\s*$", params):
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        kind = TYPES.get(os.path.splitext(name)[1])
        if not kind or not os.path.isfile(path):
            self.send_error(404)
            return None
        encoding = None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for coding, suffix in ENCODINGS:
            if coding in taken and os.path.isfile(path + suffix):
                path, encoding = path + suffix, coding
                break
        f = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if VERSIONED.match(name)
                         else "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("HURUF_WEB_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit("web: nothing to serve in %s; run scripts/web first" % args.folder)
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("web: serving %s at http://127.0.0.1:%d/" % (args.folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
