#!/usr/bin/env python3
"""Downloads of a large challenge file asked for and never read, and other players meanwhile.

A player posts a --file-size fleet; then --requests connections over --addresses loopback
addresses (127.0.31.N), each with a small receive buffer, ask for that challenge file and
never read a byte, and hang on for --hold seconds. Meanwhile another player (127.0.32.1)
asks for a challenge check twice a second, and downloads a small fleet file of 1536 bytes
and the first large one once a second each. Prints the server's memory (VmHWM and VmRSS from
/proc) and open descriptors before and after, and the other player's answers: how many, how
many late, the slowest, and how many of his downloads came whole.

With --files N the requests are spread over N different fleet files; with --read-rate R each
of them reads its answer at R bytes a second instead of never.

    python3 server/tools/unread_downloads.py [--binary PATH] [--requests 4000] [--addresses 32]
        [--files 140 --addresses 2 --requests 140 --read-rate 16384 --hold 60]
"""
import os
import selectors

import argparse
import threading
import time

import loadkit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--requests", type=int, default=4000)
    parser.add_argument("--addresses", type=int, default=32)
    parser.add_argument("--file-size", type=int, default=2 * 1024 * 1024)
    parser.add_argument("--hold", type=float, default=20)
    parser.add_argument("--files", type=int, default=1,
                        help="how many different files the requests are spread over")
    parser.add_argument("--read-rate", type=float, default=0,
                        help="bytes a second each request reads of its answer (0: none)")
    args = parser.parse_args()

    limit = loadkit.raise_open_files()
    if limit < args.requests + 256:
        raise SystemExit("only %d descriptors: raise the hard limit (ulimit -Hn)" % limit)
    with loadkit.Server(args.binary, args.server_arg) as server:
        files = []
        for number in range(args.files):
            poster = loadkit.Player(server.port, "127.0.30.%d" % (1 + number))
            challenge = poster.new_challenge_id() if poster.sign_up() else None
            status, body = poster.post(challenge, args.file_size) if challenge else (0, b"")
            if status != 200:
                raise SystemExit("the fleet could not be posted: %s %r" % (status, body[:80]))
            files.append(challenge)
        print("posted %d fleet file(s) of %d bytes" % (len(files), args.file_size))
        poster = loadkit.Player(server.port, "127.0.30.250")
        small = poster.new_challenge_id() if poster.sign_up() else None
        if not small or poster.post(small, 1536)[0] != 200:
            raise SystemExit("the small fleet could not be posted")

        def descriptors():
            return len(os.listdir("/proc/%d/fd" % server.pid))

        print("server before: VmHWM %d kB, VmRSS %d kB, %d descriptors" %
              (server.status_value("VmHWM"), server.status_value("VmRSS"), descriptors()),
              flush=True)
        downloads = {"small": [0, 0], "large": [0, 0]}  # asked, whole

        stop = threading.Event()
        answers = []
        began = time.monotonic()

        def other_player():
            while not stop.is_set():
                start = time.monotonic()
                status, body = loadkit.request(server.port, loadkit.SCRIPTS +
                                               "check_challenge.php?&vltid=" + files[0],
                                               "127.0.32.1", timeout=30)
                ok = status == 200 and loadkit.response_value(body) == "true"
                answers.append((ok, time.monotonic() - start))
                if not ok or answers[-1][1] > 1.0:
                    print("  late or failed answer: %s after %.2f s, asked at %.1f s" %
                          (status, answers[-1][1], start - began), flush=True)
                stop.wait(max(0.0, 0.5 - (time.monotonic() - start)))
                if len(answers) % 2 == 0:
                    for what, challenge, size in (("small", small, 1536),
                                                  ("large", files[0], args.file_size)):
                        status, body = loadkit.request(
                            server.port, loadkit.SCRIPTS + "challenges/%s.vlt" % challenge,
                            "127.0.32.1", timeout=30)
                        downloads[what][0] += 1
                        downloads[what][1] += status == 200 and len(body) == size
                        if status != 200:
                            print("  %s download: %s" % (what, status), flush=True)

        peak = [0]

        def watch():
            while not stop.wait(0.25):
                peak[0] = max(peak[0], server.status_value("VmRSS"))

        watchers = [threading.Thread(target=other_player), threading.Thread(target=watch)]
        for thread in watchers:
            thread.start()
        unread = []
        failed = 0
        start = time.monotonic()
        for number in range(args.requests):
            try:
                sock = loadkit.connect(server.port, "127.0.31.%d" % (1 + number % args.addresses),
                                       receive_buffer=4096, timeout=10)
                sock.sendall(("GET /veltrane/server/challenges/%s.vlt HTTP/1.1\r\n"
                              "Host: 127.0.0.1\r\n\r\n" % files[number % len(files)]).encode())
                unread.append(sock)
            except OSError:
                failed += 1
        print("%d unread requests sent in %.1f s (%d failed)" %
              (len(unread), time.monotonic() - start, failed), flush=True)
        statuses = {}
        if args.read_rate > 0:
            selector = selectors.DefaultSelector()
            for sock in unread:
                sock.setblocking(False)
                selector.register(sock, selectors.EVENT_READ)
            until = time.monotonic() + args.hold
            allowance = {sock: 0.0 for sock in unread}
            last = time.monotonic()
            while time.monotonic() < until and selector.get_map():
                now = time.monotonic()
                for sock in allowance:
                    allowance[sock] = min(allowance[sock] + (now - last) * args.read_rate, 65536)
                last = now
                for key, _ in selector.select(timeout=0.05):
                    sock = key.fileobj
                    if allowance[sock] < 1:
                        continue
                    try:
                        data = sock.recv(int(allowance[sock]))
                    except OSError:
                        data = b""
                    if sock not in statuses:
                        statuses[sock] = loadkit.status_of(data)
                    allowance[sock] -= len(data)
                    if not data:
                        selector.unregister(sock)
                time.sleep(0.02)
        else:
            time.sleep(args.hold)
        held_descriptors = descriptors()
        stop.set()
        for thread in watchers:
            thread.join()
        for sock in unread:
            sock.close()
        if statuses:
            counted = {}
            for status in statuses.values():
                counted[status] = counted.get(status, 0) + 1
            print("readers' answers: " + ", ".join("%d x %s" % (n, status)
                                                   for status, n in sorted(counted.items())))
        print("server descriptors while held: %d" % held_descriptors)
        for what, (asked, whole) in downloads.items():
            print("other player's %s downloads: %d of %d whole" % (what, whole, asked))
        late = [took for ok, took in answers if not ok or took > 1.0]
        print("server during: VmHWM %d kB, highest VmRSS seen %d kB" %
              (server.status_value("VmHWM"), peak[0]))
        print("other player: %d answers, %d whole, %d late (over 1 s) or failed, slowest "
              "%.2f s, median %.3f s" %
              (len(answers), sum(1 for ok, _ in answers if ok), len(late),
               max((t for _, t in answers), default=0),
               loadkit.median([t for _, t in answers])))


if __name__ == "__main__":
    main()
