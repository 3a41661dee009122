#!/usr/bin/python3
"""Checks web/serve.py against requests that try to leave the site or hold
it up, with the real handler on a free port of 127.0.0.1.
   web/test/serve-test.py [SITE_FOLDER]
With a built site's folder, also checks that the site holds no symbolic
links (a server that follows them could be led out of it). Exits non-zero
on the first failure."""
import http.client
import os
import runpy
import socket
import sys
import tempfile
import threading
import time

serve = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "serve.py"))
checks, failures = [], []


def check(what, ok):
    checks.append(what)
    if not ok:
        print("FAIL " + what)
        failures.append(what)


def request(port, path, headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connection.request("GET", path, headers=headers or {})
    answer = connection.getresponse()
    body = answer.read()
    connection.close()
    return answer.status, answer.getheader("Content-Encoding"), body


def check_server(work):
    site, outside = os.path.join(work, "site"), os.path.join(work, "outside")
    os.makedirs(site)
    os.makedirs(outside)
    for name, body in [("site/index.html", b"page"), ("site/app.js", b"app"), ("site/app.js.br", b"app-br"),
                       ("outside/secret", b"SECRET"), ("site-private", b"SECRET")]:
        with open(os.path.join(work, name), "wb") as f:
            f.write(body)
    # Links that lead out of the site, beside files and in their place.
    os.symlink(os.path.join(outside, "secret"), os.path.join(site, "app.js.gz"))
    os.symlink(os.path.join(outside, "secret"), os.path.join(site, "leak.js"))
    os.symlink(outside, os.path.join(site, "out"))

    handler = serve["SiteHandler"]
    handler.site = os.path.realpath(site)
    check("the server closes silent connections", isinstance(handler.timeout, (int, float)) and 0 < handler.timeout <= 60)
    handler.timeout = 1  # its own, shortened for the test
    server = serve["SiteServer"](("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]

    # path, Accept-Encoding, expected status, encoding and body
    cases = [
        ("/", "", 200, None, b"page"),
        ("/app.js", "br, gzip", 200, "br", b"app-br"),
        ("/app.js", "gzip", 200, None, b"app"),   # the .gz leads out: the plain file
        ("/app.js.gz", "", 404, None, None),
        ("/leak.js", "", 404, None, None),
        ("/out/secret", "", 404, None, None),
        ("/../outside/secret", "", 404, None, None),
        ("/%2e%2e/site-private", "", 404, None, None),
        ("/index.html%00", "", 400, None, None),
        ("/%00/../index.html", "", 400, None, None),
    ]
    for path, accept, status, encoding, body in cases:
        try:
            got = request(port, path, {"Accept-Encoding": accept} if accept else {})
        except (OSError, http.client.HTTPException) as error:
            check(f"GET {path} ({accept or 'identity'}): answered ({error})", False)
            continue
        ok = got[0] == status and (body is None or (got[1], got[2]) == (encoding, body))
        check(f"GET {path} ({accept or 'identity'}): {status}", ok and b"SECRET" not in got[2])

    # A request begun and never finished does not hold its connection.
    with socket.create_connection(("127.0.0.1", port)) as idle:
        idle.sendall(b"GET / HTTP/1.1\r\n")
        idle.settimeout(5)
        start = time.monotonic()
        try:
            closed = idle.recv(1024) == b""
        except socket.timeout:
            closed = False
        check("a silent half-request is closed by the server", closed and time.monotonic() - start < 4)
    check("the server still answers after all that", request(port, "/")[0] == 200)
    server.shutdown()
    server.server_close()


def check_site(site):
    links = [os.path.join(folder, name) for folder, folders, files in os.walk(site)
             for name in folders + files if os.path.islink(os.path.join(folder, name))]
    check(f"the site {site} holds no symbolic links {links[:3]}", not links)


with tempfile.TemporaryDirectory() as work:
    check_server(work)
if len(sys.argv) > 1:
    check_site(sys.argv[1])
print(f"serve-test: {len(checks) - len(failures)} of {len(checks)} checks passed")
sys.exit(1 if failures else 0)
