#!/usr/bin/env python3
"""Large answers taken slowly, and a reader that stops taking one.

A player posts a fleet file of --fleet-size bytes and the host puts a patch of --patch-size
bytes in the data folder; then, at the same time, one reader takes the fleet file at
--fleet-rate bytes a second, another the patch at --patch-rate, and a third asks for the patch,
reads --stall-after bytes and stops reading. Each reader has a small receive buffer, so the
server cannot hand the answer to the system ahead of the reader. Prints how much of each answer
came and how long it took, and how long after its last read the stopped reader was cut.

    python3 server/tools/slow_readers.py [--binary PATH] [--fleet-rate 100000]
"""
import argparse
import os
import socket
import threading
import time

import loadkit

RECEIVE_BUFFER = 16 * 1024


def paced_read(port, target, rate, stall_after=None, source=None, give_up=120):
    """Asks for the target and reads the answer at `rate` bytes a second (all of it, or only
    `stall_after` bytes and then nothing): (status, body bytes, seconds, seconds from the last
    read to the close or None)."""
    sock = loadkit.connect(port, source, receive_buffer=RECEIVE_BUFFER, timeout=give_up)
    sock.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" %
                  target).encode())
    start = time.monotonic()
    data = bytearray()
    piece = 4096
    try:
        while stall_after is None or len(data) < stall_after:
            due = start + len(data) / rate
            wait = due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            got = sock.recv(piece)
            if not got:
                break
            data += got
            if time.monotonic() - start > give_up:
                break
    except OSError:
        pass
    took = time.monotonic() - start
    cut_after = None
    if stall_after is not None:
        # Stop reading, and watch for the close the server owes a reader that takes nothing:
        # the bytes already come hide it from reads, so the system's view of the socket tells.
        stopped = time.monotonic()
        while time.monotonic() - stopped < give_up:
            if not connection_alive(sock):
                cut_after = time.monotonic() - stopped
                break
            time.sleep(0.05)
    sock.close()
    head, _, body = bytes(data).partition(b"\r\n\r\n")
    return loadkit.status_of(head), body, took, cut_after


def connection_alive(sock):
    """False once the server has closed its end of the connection (its socket there is no
    longer established, whatever is still on the way to this one)."""
    def hex_address(address):
        return "%08X:%04X" % (int.from_bytes(socket.inet_aton(address[0]), "little"),
                              address[1])
    ours, theirs = hex_address(sock.getsockname()), hex_address(sock.getpeername())
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            if fields[1] == theirs and fields[2] == ours:
                return fields[3] == "01"  # established
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--fleet-size", type=int, default=2 * 1024 * 1024 - 1024)
    parser.add_argument("--fleet-rate", type=float, default=100000)
    parser.add_argument("--patch-size", type=int, default=30 * 1024 * 1024)
    parser.add_argument("--patch-rate", type=float, default=2000000)
    parser.add_argument("--stall-after", type=int, default=256 * 1024)
    args = parser.parse_args()

    with loadkit.Server(args.binary, args.server_arg) as server:
        poster = loadkit.Player(server.port, "127.0.30.1")
        challenge = poster.new_challenge_id() if poster.sign_up() else None
        status, body = poster.post(challenge, args.fleet_size) if challenge else (0, b"")
        if status != 200 or loadkit.response_value(body) != "true":
            raise SystemExit("the fleet could not be posted: %s %r" % (status, body[:80]))
        patches = os.path.join(server.folder, "data", "patches")
        os.makedirs(patches, exist_ok=True)
        with open(os.path.join(patches, "big.bin"), "wb") as patch:
            patch.write(b"p" * args.patch_size)

        results = {}

        def run(name, *arguments, **keywords):
            results[name] = paced_read(server.port, *arguments, **keywords)

        readers = [
            threading.Thread(target=run, args=("fleet file", "/veltrane/server/challenges/%s.vlt"
                                               % challenge, args.fleet_rate),
                             kwargs={"source": "127.0.33.1"}),
            threading.Thread(target=run, args=("patch", "/veltrane/patches/big.bin",
                                               args.patch_rate),
                             kwargs={"source": "127.0.33.2"}),
            threading.Thread(target=run, args=("stopped reader", "/veltrane/patches/big.bin",
                                               args.patch_rate),
                             kwargs={"source": "127.0.33.3", "stall_after": args.stall_after}),
        ]
        for reader in readers:
            reader.start()
        for reader in readers:
            reader.join()
        for name, size, rate in (("fleet file", args.fleet_size, args.fleet_rate),
                                 ("patch", args.patch_size, args.patch_rate)):
            status, body, took, _ = results[name]
            print("%-10s %9d bytes at %7.0f B/s: status %s, %9d bytes came (%s) in %.1f s" %
                  (name, size, rate, status, len(body),
                   "whole" if len(body) == size else "%.0f %%" % (100.0 * len(body) / size),
                   took))
        status, body, took, cut_after = results["stopped reader"]
        print("stopped reader: read %d bytes in %.1f s, then stopped; %s" %
              (len(body), took, "cut %.1f s later" % cut_after if cut_after is not None
               else "never cut"))


if __name__ == "__main__":
    main()
