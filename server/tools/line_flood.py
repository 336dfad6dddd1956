#!/usr/bin/env python3
"""Request lines that never finish their heads, from many addresses, and players meanwhile.

Opens --rate connections a second spread over --addresses loopback addresses (127.0.20.N and
on); each sends a request line and then one header line every --drip seconds, never the end of
its head, until the server closes it. After --warmup seconds (the table is full by then) two
players ask --probes times on fresh connections, one after another: an update check, a message
to the other, a look at their messages. Each probe carries a mark of its own, and the server's
trace tells which requests it handled: a request handled whose answer never came is counted.
Stops by itself once the probes are done or --seconds have passed.

With --held-bodies each flood connection sends instead a whole POST head announcing a body of
1000 bytes, and then one byte of that body every --drip seconds. With --split-heads N, N more
probes each send their head in three pieces over a second; with --uploads N, ann posts N fleet
files of --upload-size bytes steadily at --upload-rate bytes a second.

    python3 server/tools/line_flood.py [--binary PATH] [--rate 480] [--addresses 40]
                                       [--held-bodies] [--split-heads 6] [--uploads 3]
"""
import argparse
import collections
import errno
import os
import selectors
import socket
import threading
import time

import loadkit

LINE = b"GET /veltrane/server/check_challenge.php?vltid=1 HTTP/1.1\r\n"
HELD_HEAD = loadkit.post_head(loadkit.SCRIPTS + "postchallenge.php", 1000) + b"x"


def split_head(port, source, mark):
    """A plain request whose head comes in three pieces half a second apart: its status."""
    head = ("GET %scheck_challenge.php?&vltid=1&probe=%s HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Connection: close\r\n\r\n" % (loadkit.SCRIPTS, mark)).encode()
    third = len(head) // 3
    try:
        sock = loadkit.connect(port, source, timeout=30)
    except OSError:
        return 0
    try:
        for piece, part in enumerate((head[:third], head[third:2 * third], head[2 * third:])):
            if piece:
                time.sleep(0.5)
            sock.sendall(part)
        return loadkit.read_answer(sock, 30)[0]
    except OSError:
        return 0
    finally:
        sock.close()


def steady_upload(port, player, size, rate):
    """Posts a fleet file of the size at the rate (bytes a second), in pieces: its status."""
    challenge = player.new_challenge_id()
    if not challenge:
        return 0
    body = player.upload_body(challenge, size)
    try:
        sock = loadkit.connect(port, player.source, timeout=30)
    except OSError:
        return 0
    try:
        sock.sendall(loadkit.post_head(loadkit.SCRIPTS + "postchallenge.php", len(body)))
        start = time.monotonic()
        piece = 4096
        for at in range(0, len(body), piece):
            wait = start + at / rate - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            sock.sendall(body[at:at + piece])
        return loadkit.read_answer(sock, 30)[0]
    except OSError:
        return 0
    finally:
        sock.close()


def source_of(index):
    return "127.0.%d.%d" % (20 + index // 250, 1 + index % 250)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--rate", type=float, default=480)
    parser.add_argument("--addresses", type=int, default=40)
    parser.add_argument("--drip", type=float, default=9)
    parser.add_argument("--warmup", type=float, default=14)
    parser.add_argument("--probes", type=int, default=27)
    parser.add_argument("--gap", type=float, default=0.5, help="seconds between two probes")
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--held-bodies", action="store_true")
    parser.add_argument("--split-heads", type=int, default=0)
    parser.add_argument("--uploads", type=int, default=0)
    parser.add_argument("--upload-size", type=int, default=64 * 1024)
    parser.add_argument("--upload-rate", type=float, default=32 * 1024)
    args = parser.parse_args()
    opening = HELD_HEAD if args.held_bodies else LINE
    drip = b"x" if args.held_bodies else b"X-Wait: 1\r\n"

    loadkit.raise_open_files()
    trace = os.path.join(os.environ.get("TMPDIR", "/tmp"), "line_flood_%d.trace" % os.getpid())
    if os.path.exists(trace):
        os.remove(trace)
    with loadkit.Server(args.binary, args.server_arg + ["--trace", trace]) as server:
        ann = loadkit.Player(server.port, "127.0.31.1", "ann%d" % os.getpid())
        bea = loadkit.Player(server.port, "127.0.31.2", "bea%d" % os.getpid())
        if not (ann.sign_up() and bea.sign_up()):
            raise SystemExit("the players could not sign up")

        selector = selectors.DefaultSelector()
        drips = collections.deque()  # (when, socket), in the order they fall due
        counts = collections.Counter()
        begin = time.monotonic()

        def open_one():
            index = counts["opened"] % args.addresses
            counts["opened"] += 1
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            sock.setblocking(False)
            try:
                sock.bind((source_of(index), 0))
            except OSError:
                sock.close()
                counts["bind failed"] += 1
                return
            code = sock.connect_ex(("127.0.0.1", server.port))
            if code not in (0, errno.EINPROGRESS):
                sock.close()
                counts["connect failed"] += 1
                return
            selector.register(sock, selectors.EVENT_WRITE, "connecting")

        def drop(sock):
            try:
                selector.unregister(sock)
            except (KeyError, ValueError):
                pass
            sock.close()

        stop = threading.Event()
        probes = []  # (mark, what, status, seconds)

        def probe():
            if stop.wait(args.warmup):
                return
            for i in range(args.probes):
                mark = "%d" % (700000 + i)
                kind = i % 3
                if kind == 0:
                    what = "update check"
                    target = "getlatestpatch.php?&id=%s&username=%s&version=1&probe=%s" % (
                        ann.account, ann.name, mark)
                    player = ann
                elif kind == 1:
                    what = "message"
                    target = "sendmessage.php?&user=%s&id=%s&msgto=%s&msg=probe%s&probe=%s" % (
                        ann.name, ann.account, bea.name, mark, mark)
                    player = ann
                else:
                    what = "messages"
                    target = "getmymessages.php?&username=%s&id=%s&lastmessageid=0&probe=%s" % (
                        bea.name, bea.account, mark)
                    player = bea
                start = time.monotonic()
                status, _ = loadkit.request(server.port, loadkit.SCRIPTS + target,
                                            player.source, timeout=30)
                took = time.monotonic() - start
                probes.append((mark, what, status, took))
                print("  probe %2d %-12s %4s in %.3f s" % (i + 1, what, status, took), flush=True)
                if stop.wait(args.gap):
                    return
            for i in range(args.split_heads):
                mark = "%d" % (710000 + i)
                start = time.monotonic()
                status = split_head(server.port, ann.source, mark)
                probes.append((mark, "split head", status, time.monotonic() - start))
                print("  probe %2d %-12s %4s" % (i + 1, "split head", status), flush=True)
                if stop.wait(args.gap):
                    return
            for i in range(args.uploads):
                start = time.monotonic()
                status = steady_upload(server.port, ann, args.upload_size, args.upload_rate)
                probes.append(("upload%d" % i, "upload", status, time.monotonic() - start))
                print("  probe %2d %-12s %4s in %.3f s" % (i + 1, "upload", status,
                                                         time.monotonic() - start), flush=True)
                if stop.wait(args.gap):
                    return

        prober = threading.Thread(target=probe)
        prober.start()
        under_way_peak = 0
        until = begin + args.seconds
        while time.monotonic() < until and prober.is_alive():
            now = time.monotonic()
            due = int((now - begin) * args.rate)
            while counts["opened"] < due:
                open_one()
            while drips and drips[0][0] <= now:
                _, sock = drips.popleft()
                if sock.fileno() < 0:
                    continue
                try:
                    sock.send(drip)
                    drips.append((now + args.drip, sock))
                except OSError:
                    counts["cut"] += 1
                    drop(sock)
            for key, events in selector.select(timeout=0.01):
                sock = key.fileobj
                if key.data == "connecting":
                    if sock.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) != 0:
                        counts["connect failed"] += 1
                        drop(sock)
                        continue
                    try:
                        sock.send(opening)
                    except OSError:
                        counts["cut"] += 1
                        drop(sock)
                        continue
                    counts["lines sent"] += 1
                    selector.modify(sock, selectors.EVENT_READ, "waiting")
                    drips.append((now + args.drip, sock))
                    continue
                try:
                    data = sock.recv(4096)
                except OSError:
                    data = b""
                if not data:
                    counts["cut"] += 1
                    drop(sock)
                else:
                    counts["answered"] += 1
            under_way_peak = max(under_way_peak, len(selector.get_map()))
        stop.set()
        prober.join()
        for key in list(selector.get_map().values()):
            key.fileobj.close()

        handled = set()
        with open(trace, errors="replace") as lines:
            for line in lines:
                at = line.find("probe=")
                if at >= 0:
                    handled.add(line[at + 6:].split("&")[0].strip())
        os.remove(trace)
        answered = [p for p in probes if p[2] == 200]
        lost = [p for p in probes if p[2] != 200 and p[0] in handled]
        times = [p[3] if p[2] == 200 else float("inf") for p in probes]
        print("flood: %d connections opened at %.0f/s from %d addresses, %d open at most, "
              "%d cut by the server, %d connect failures" %
              (counts["opened"], args.rate, args.addresses, under_way_peak, counts["cut"],
               counts["connect failed"]))
        print("probes answered %d of %d, median %.3f s, max %.3f s" %
              (len(answered), len(probes), loadkit.median(times) if times else 0,
               max(times) if times else 0))
        for what in sorted(set(p[1] for p in probes)):
            print("  %-12s answered %d of %d" % (what, len([p for p in answered if p[1] == what]),
                                                 len([p for p in probes if p[1] == what])))
        print("requests handled whose answer never came: %d%s" %
              (len(lost), "" if not lost else " (" + ", ".join(p[1] for p in lost) + ")"))
        print("server peak memory (VmHWM) %d kB" % server.status_value("VmHWM"))


if __name__ == "__main__":
    main()
