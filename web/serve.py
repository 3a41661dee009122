#!/usr/bin/python3
"""The site on 127.0.0.1 as a static web server serves it: each file with
its type, and compressed when the browser takes it compressed and the site
holds FILE.br or FILE.gz beside it (made when the site was built). Only
regular files whose real place is inside the site are ever sent, and a
connection that stops talking is closed.
   web/serve.py SITE_FOLDER [PORT]     (PORT 0: any free port)
It prints "Serving on http://127.0.0.1:PORT/" once it listens.
"""
import http.server
import os
import socket
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ogg": "audio/ogg",
}
# Content-Encoding by file suffix, in the order they are preferred.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
# Seconds a connection may stay silent while we wait for a request, or stall
# while it takes one piece of an answer, before it is closed.
IDLE_SECONDS = 20
PIECE = 64 * 1024  # bytes written at a time, each within IDLE_SECONDS


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and q[2:].strip("0.") == "":
            continue
        allowed.add(name.strip().lower())
    return allowed


def site_file(site, path):
    """The real path of the site's regular file at `path`, or None when it is
    not one or lies outside `site` (through "..", or a link leading out)."""
    try:
        real = os.path.realpath(path)
    except (ValueError, OSError):
        return None
    return real if real.startswith(site + os.sep) and os.path.isfile(real) else None


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    protocol_version = "HTTP/1.1"  # every answer has its length: connections are kept
    timeout = IDLE_SECONDS  # the socket's, for every read and each piece written
    # Each answer goes out as it is written (its headers, then its body), not
    # held back for the acknowledgement of the one before.
    disable_nagle_algorithm = True

    def do_GET(self):
        self.send_file(True)

    def do_HEAD(self):
        self.send_file(False)

    def send_file(self, with_body):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        if "\0" in path:
            self.send_error(400)
            return
        if path.endswith("/"):
            path += "index.html"
        file = site_file(self.site, os.path.join(self.site, path.lstrip("/")))
        if file is None:
            self.send_error(404)
            return
        suffix = os.path.splitext(file)[1]
        body_file, encoding = file, None
        variants = [(name, site_file(self.site, file + ext)) for name, ext in ENCODINGS]
        variants = [(name, variant) for name, variant in variants if variant]
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        for name, variant in variants:
            if name in allowed:
                body_file, encoding = variant, name
                break
        stat = os.stat(body_file)
        tag = '"%x-%x-%s"' % (stat.st_mtime_ns, stat.st_size, encoding or "identity")
        # Every file is asked for again on every visit; one the browser has
        # already is not sent again.
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            body = b""
        else:
            with open(body_file, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            view = memoryview(body)
            for start in range(0, len(body), PIECE):
                self.wfile.write(view[start:start + PIECE])

    def log_message(self, format, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that closes its kept connection is no error.
        # Nor is one that stalls and is closed.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError, socket.timeout)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_FOLDER [PORT]")
    SiteHandler.site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    server = SiteServer(("127.0.0.1", port), SiteHandler)
    print(f"Serving on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
