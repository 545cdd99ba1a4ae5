#!/usr/bin/env python3
"""A small HTTPS server on a free loopback port, for the update tests.

Serves the files below --root. Before each request it reads --knobs (a JSON
object keyed by path) so a test can change how one path answers:
  "status": HTTP status to answer with (the body is the file's, or empty)
  "delayMs": wait before answering
  "stall": send the headers and half the body, then hold the connection
  "noContentLength": leave the length out; the body ends when the connection closes
  "body": send this text instead of the file
Every request is appended to --log as "METHOD PATH". The chosen port is printed
on stdout as the first line once the server listens.
"""

import argparse
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

args = None
log_lock = threading.Lock()


def knobs_for(path):
    try:
        with open(args.knobs, encoding="utf-8") as f:
            return json.load(f).get(path, {})
    except (OSError, ValueError):
        return {}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *values):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with log_lock, open(args.log, "a", encoding="utf-8") as f:
            f.write(f"GET {path}\n")
        knobs = knobs_for(path)
        if knobs.get("delayMs"):
            time.sleep(knobs["delayMs"] / 1000.0)

        if "body" in knobs:
            body, status = knobs["body"].encode("utf-8"), 200
        else:
            file = os.path.realpath(os.path.join(args.root, path.lstrip("/")))
            inside = file.startswith(os.path.realpath(args.root) + os.sep)
            if inside and os.path.isfile(file):
                with open(file, "rb") as f:
                    body, status = f.read(), 200
            else:
                body, status = b"", 404
        status = knobs.get("status", status)

        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if not knobs.get("noContentLength"):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if knobs.get("stall"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(3600)
            return
        self.wfile.write(body)


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--knobs", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
