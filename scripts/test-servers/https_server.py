#!/usr/bin/python3
"""An HTTPS server on 127.0.0.1 for the platform tests: the game's remote configuration and
promotion picture, and the ways a real server goes wrong (error pages, slowness, silence).

    https_server.py --cert server.pem --key server.key [--routes routes.json] [--folder DIR]
                    [--port N] [--allow-origin ORIGIN]

routes.json maps a path to what is answered there, all fields optional:
    {"/config.json": {"status": 200, "body": "{...}", "content_type": "application/json"},
     "/promo.png":   {"body_file": "/tmp/x/promo.png", "content_type": "image/png"},
     "/broken":      {"status": 500, "body": "<html>...</html>"},
     "/slow":        {"delay_s": 3, "body": "late"},
     "/hang":        {"hang": true},
     "/moved":       {"status": 302, "location": "https://..."}}
"hang" reads the request and then never answers. Paths not in the map are served from --folder,
or answered 404. --allow-origin lets pages of ORIGIN read the answers (CORS), as a
configuration host for the browser build must. Once listening it prints "READY <port>" (port 0, the default, lets the system
choose). It exits when its standard input closes, so a test that dies takes its server along.
"""

import argparse
import json
import mimetypes
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class TlsServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler, context, routes, folder):
        super().__init__(address, handler)
        self.context = context
        self.routes = routes
        self.folder = folder

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a client that stalls in it (or
        # refuses our certificate, which some tests want) holds up nobody else.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        self.RequestHandlerClass(tls, client_address, self)

    def handle_error(self, request, client_address):
        pass  # a client that hung up mid-answer; nothing to report


class Handler(BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        route = self.server.routes.get(path)
        if route is None:
            route = self.from_folder(path)
        if route.get("hang"):
            threading.Event().wait()  # until the process ends
        delay = float(route.get("delay_s", 0))
        if delay > 0:
            time.sleep(delay)
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                body = f.read()
        else:
            body = route.get("body", "").encode("utf-8")
        self.send_response(int(route.get("status", 200)))
        self.send_header("Content-Type", route.get("content_type", "text/plain; charset=utf-8"))
        self.send_header("Content-Length", str(len(body)))
        if "location" in route:
            self.send_header("Location", route["location"])
        if self.server.allow_origin:
            self.send_header("Access-Control-Allow-Origin", self.server.allow_origin)
        self.end_headers()
        self.wfile.write(body)

    def from_folder(self, path):
        folder = self.server.folder
        if folder:
            real_folder = os.path.realpath(folder)
            file = os.path.realpath(os.path.join(real_folder, path.lstrip("/")))
            if file.startswith(real_folder + os.sep) and os.path.isfile(file):
                kind = mimetypes.guess_type(file)[0] or "application/octet-stream"
                return {"body_file": file, "content_type": kind}
        return {"status": 404, "body": "not found: " + path}


def exit_when_stdin_closes():
    while sys.stdin.buffer.read(4096):
        pass
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--routes")
    parser.add_argument("--folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--allow-origin")
    args = parser.parse_args()

    routes = {}
    if args.routes:
        with open(args.routes, encoding="utf-8") as f:
            routes = json.load(f)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    server = TlsServer(("127.0.0.1", args.port), Handler, context, routes, args.folder)
    server.allow_origin = args.allow_origin
    threading.Thread(target=exit_when_stdin_closes, daemon=True).start()
    print("READY", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
