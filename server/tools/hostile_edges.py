#!/usr/bin/env python3
"""The HTTP front's edges: a table of hostile requests and what each is answered.

Each case is sent whole on a fresh connection; the answer's status is read, or "reset" when
the connection was reset before any answer, or "none" when it closed without one, with the
time it took. Head sizes are swept in steps of --step bytes, shaped three ways: one long
header, a long query, many short headers; a run of sizes with the same answer is one line.

    python3 server/tools/hostile_edges.py [--binary PATH] [--step 10]
"""
import argparse
import socket
import time

import loadkit

CHECK = "/veltrane/server/check_challenge.php?&vltid=1"
POST = "/veltrane/server/postchallenge.php"


def exchange(port, data, wait=15):
    """Sends the bytes and reads one answer: (what, seconds)."""
    sock = loadkit.connect(port, timeout=wait)
    start = time.monotonic()
    sent_error = None
    try:
        sock.sendall(data)
    except OSError as error:
        sent_error = error
    got = b""
    reset = False
    try:
        while True:
            piece = sock.recv(65536)
            if not piece:
                break
            got += piece
    except socket.timeout:
        if not got:
            sock.close()
            return "no answer", time.monotonic() - start
    except ConnectionResetError:
        reset = True
    sock.close()
    took = time.monotonic() - start
    if not got:
        if reset or sent_error:
            return "reset" + (" while sending" if sent_error else ""), took
        return "closed, no answer", took
    return first_line(got) + (" (then reset)" if reset else ""), took


def first_line(data):
    return data.split(b"\r\n", 1)[0].decode("latin-1")


def head_of(shape, size):
    base = "GET " + CHECK
    tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
    if shape == "long query":
        pad = max(0, size - len(base) - len(tail) - 2 - len("&pad="))
        return (base + "&pad=" + "q" * pad + tail + "\r\n").encode()
    if shape == "one long header":
        start = base + tail
        pad = max(0, size - len(start) - 2 - len("X-Pad: \r\n"))
        return (start + "X-Pad: " + "h" * pad + "\r\n\r\n").encode()
    text = base + tail
    number = 0
    while len(text) + 2 < size:
        line = "X-H%d: " % number
        room = size - len(text) - 2 - len(line) - 2
        text += line + "v" * max(0, min(40, room)) + "\r\n"
        number += 1
    return (text + "\r\n").encode()


def post(headers, body):
    return loadkit.post_head(POST, None, headers) + body


def chunked(body, piece=65536):
    out = b""
    for at in range(0, len(body), piece):
        part = body[at:at + piece]
        out += b"%x\r\n" % len(part) + part + b"\r\n"
    return out + b"0\r\n\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--step", type=int, default=10)
    parser.add_argument("--low", type=int, default=4000)
    parser.add_argument("--high", type=int, default=6000)
    args = parser.parse_args()

    loadkit.raise_open_files()
    with loadkit.Server(args.binary, args.server_arg) as server:
        port = server.port
        print("%-58s %-44s %s" % ("case", "answer", "time"))
        big = b"x" * (3 * 1024 * 1024)
        cases = [
            ("two Content-Length, 5 then 40", post("Content-Length: 5\r\nContent-Length: 40\r\n",
                                                   b"y" * 40)),
            ("two Content-Length, 40 then 5", post("Content-Length: 40\r\nContent-Length: 5\r\n",
                                                   b"y" * 40)),
            ("two equal Content-Length, 40", post("Content-Length: 40\r\nContent-Length: 40\r\n",
                                                  b"y" * 40)),
            ("Content-Length list 40, 5", post("Content-Length: 40, 5\r\n", b"y" * 40)),
            ("Content-Length with a sign +40", post("Content-Length: +40\r\n", b"y" * 40)),
            ("Content-Length not a number", post("Content-Length: 4x\r\n", b"y" * 40)),
            ("Content-Length and chunked", post("Content-Length: 40\r\nTransfer-Encoding: "
                                                "chunked\r\n", chunked(b"y" * 40))),
            ("Transfer-Encoding gzip", post("Transfer-Encoding: gzip\r\n", b"y" * 40)),
            ("upload of 3 MiB announced, head only", post("Content-Length: %d\r\n" % len(big),
                                                          b"")),
            ("upload of 3 MiB sent whole", post("Content-Length: %d\r\n" % len(big), big)),
            ("upload of 3 MiB chunked, sent whole", post("Transfer-Encoding: chunked\r\n",
                                                         chunked(big))),
            ("upload of 100 GB announced, 3 MiB sent", post("Content-Length: 100000000000\r\n",
                                                            big)),
        ]
        for name, data in cases:
            what, took = exchange(port, data)
            print("%-58s %-44s %.2f s" % (name, what, took), flush=True)

        sizes = list(range(args.low, args.high + 1, args.step)) + \
            [8192, 16384, 32768, 65536, 262144]
        for shape in ("one long header", "long query", "many short headers"):
            run = None
            for size in sizes:
                what, took = exchange(port, head_of(shape, size))
                key = (what, took > 1)
                if run and run[2] == key:
                    run[1] = size
                    continue
                if run:
                    report(shape, run)
                run = [size, size, key, took]
            report(shape, run)


def report(shape, run):
    low, high, (what, slow), took = run
    sizes = "%d" % low if low == high else "%d-%d" % (low, high)
    print("%-58s %-44s %s" % ("head of %s bytes, %s" % (sizes, shape), what,
                              "%.2f s" % took if slow else "at once"), flush=True)


if __name__ == "__main__":
    main()
