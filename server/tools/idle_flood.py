#!/usr/bin/env python3
"""Idle connections from many addresses, and a player's requests meanwhile.

Opens --idle connections spread over --addresses loopback addresses (127.0.10.N) that send
nothing, opens again each one the server closes, for --seconds; meanwhile a player from an
address of his own asks --probes times for a challenge check on a fresh connection. Prints
each answer's time and the median.

    python3 server/tools/idle_flood.py [--binary PATH] [--idle 4400] [--addresses 40]
"""
import argparse
import errno
import selectors
import socket
import threading
import time

import loadkit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--idle", type=int, default=4400)
    parser.add_argument("--addresses", type=int, default=40)
    parser.add_argument("--seconds", type=float, default=40)
    parser.add_argument("--probes", type=int, default=10)
    args = parser.parse_args()

    limit = loadkit.raise_open_files()
    if limit < args.idle + 256:
        raise SystemExit("only %d descriptors: raise the hard limit (ulimit -Hn)" % limit)
    with loadkit.Server(args.binary, args.server_arg) as server:
        selector = selectors.DefaultSelector()
        counts = {"opened": 0, "closed_by_server": 0}

        def open_one(slot):
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            sock.setblocking(False)
            sock.bind(("127.0.10.%d" % (1 + slot % args.addresses), 0))
            code = sock.connect_ex(("127.0.0.1", server.port))
            if code not in (0, errno.EINPROGRESS):
                sock.close()
                return False
            selector.register(sock, selectors.EVENT_READ, slot)
            counts["opened"] += 1
            return True

        for slot in range(args.idle):
            open_one(slot)
        print("opened %d idle connections from %d addresses" % (args.idle, args.addresses),
              flush=True)

        stop = threading.Event()
        times = []

        def probe():
            gap = args.seconds / (args.probes + 1)
            begin = time.monotonic()
            for i in range(args.probes):
                if stop.wait(max(0.0, begin + gap * (i + 1) - time.monotonic())):
                    return
                start = time.monotonic()
                status, body = loadkit.request(server.port, loadkit.SCRIPTS +
                                               "check_challenge.php?&vltid=1",
                                               "127.0.11.%d" % (1 + i), timeout=30)
                took = time.monotonic() - start
                whole = status == 200 and loadkit.response_value(body) is not None
                times.append(took if whole else float("inf"))
                print("  player request %2d: %s in %.3f s" % (i + 1, status, took), flush=True)

        player = threading.Thread(target=probe)
        player.start()
        # The player's requests are all waited for, however long they take.
        until = time.monotonic() + args.seconds + 30 * args.probes
        while time.monotonic() < until and player.is_alive():
            for key, _ in selector.select(timeout=0.2):
                sock = key.fileobj
                try:
                    data = sock.recv(4096)
                except OSError:
                    data = b""
                if not data:
                    selector.unregister(sock)
                    sock.close()
                    counts["closed_by_server"] += 1
                    open_one(key.data)
        stop.set()
        player.join()
        for key in list(selector.get_map().values()):
            key.fileobj.close()
        answered = [t for t in times if t != float("inf")]
        print("idle connections opened %d, closed by the server %d" %
              (counts["opened"], counts["closed_by_server"]))
        print("player requests answered %d of %d, median %.3f s, max %.3f s" %
              (len(answered), len(times), loadkit.median(times) if times else 0,
               max(times) if times else 0))
        print("server peak memory (VmHWM) %d kB" % server.status_value("VmHWM"))


if __name__ == "__main__":
    main()
