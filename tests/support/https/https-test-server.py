#!/usr/bin/env python3
"""A small HTTPS server on a free loopback port, for the update tests.

Serves the files below --root. Before each request it reads --knobs (a JSON
object keyed by path) so a test can change how one path answers:
  "status": HTTP status to answer with (the body is the file's, or empty)
  "delayMs": wait before answering
  "stall": send the headers and half the body, then hold the connection
  "noContentLength": leave the length out; the body ends when the connection closes
  "body": send this text instead of the file
  "endless": send the headers without a length, then filler bytes until the
             client goes away (at most ENDLESS_MAX_BYTES or ENDLESS_MAX_SECONDS)
  "gzipZeros": N: send, as "Content-Encoding: gzip" with its honest length,
             gzip data that inflates to N zero bytes, whatever the client asked for
  "dripMs": send the headers with the body's length, then one byte of the body
             every dripMs milliseconds until the client goes away
Every request is appended to --log as "METHOD PATH", and its Accept-Encoding
header to --encodings as "PATH VALUE" ("-" when there was none). When a body's transfer
ends (sent in full, or the client went away), "PATH BYTES" is appended to
--transfers with the bytes handed to the connection. The chosen port is printed
on stdout as the first line once the server listens.
"""

import argparse
import functools
import json
import os
import ssl
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

args = None
log_lock = threading.Lock()

# An endless body stops by itself after this much, client or not.
ENDLESS_MAX_BYTES = 1 << 30
ENDLESS_MAX_SECONDS = 120
FILLER = b"0," * 32768


def record_transfer(path, sent):
    with log_lock, open(args.transfers, "a", encoding="utf-8") as f:
        f.write(f"{path} {sent}\n")


@functools.lru_cache(maxsize=4)
def gzip_zeros(size):
    """gzip data that inflates to size zero bytes: about a thousandth of that."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, 16 + zlib.MAX_WBITS)
    block = bytes(1 << 20)
    parts = []
    while size > 0:
        parts.append(compressor.compress(block[: min(size, len(block))]))
        size -= len(block)
    parts.append(compressor.flush())
    return b"".join(parts)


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
        with log_lock, open(args.encodings, "a", encoding="utf-8") as f:
            f.write(f"{path} {self.headers.get('Accept-Encoding', '-')}\n")
        knobs = knobs_for(path)
        if knobs.get("delayMs"):
            time.sleep(knobs["delayMs"] / 1000.0)

        if knobs.get("gzipZeros"):
            body, status = gzip_zeros(int(knobs["gzipZeros"])), 200
        elif "body" in knobs:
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

        endless = knobs.get("endless", False)
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if knobs.get("gzipZeros"):
            self.send_header("Content-Encoding", "gzip")
        if not knobs.get("noContentLength") and not endless:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if endless:
            self.send_endless(path)
            return
        if knobs.get("dripMs"):
            self.send_drip(path, body, knobs["dripMs"] / 1000.0)
            return
        if knobs.get("stall"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            record_transfer(path, len(body) // 2)
            time.sleep(3600)
            return
        try:
            self.wfile.write(body)
            self.wfile.flush()
            record_transfer(path, len(body))
        except OSError:
            record_transfer(path, -1)

    def send_drip(self, path, body, pause):
        sent = 0
        try:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                sent += 1
                time.sleep(pause)
        except OSError:  # the client went away
            pass
        record_transfer(path, sent)
        self.close_connection = True

    def send_endless(self, path):
        sent = 0
        deadline = time.monotonic() + ENDLESS_MAX_SECONDS
        try:
            while sent < ENDLESS_MAX_BYTES and time.monotonic() < deadline:
                self.wfile.write(FILLER)
                sent += len(FILLER)
            self.wfile.flush()
        except OSError:  # the client went away: what it took is the point
            pass
        record_transfer(path, sent)
        self.close_connection = True


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--knobs", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--transfers", required=True)
    parser.add_argument("--encodings", required=True)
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
