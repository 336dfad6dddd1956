#!/usr/bin/env python3
"""Uploads sent at once and then held, and real posts meanwhile.

--holders connections over --addresses loopback addresses (127.0.20.N) each announce a
--hold-size body, send all of it but the last byte at once and hold; each is opened again
every --renew seconds and whenever the server closes it. Once they hang on, --posts players,
each from an address of his own (127.0.21.N), post a challenge as the game does (an id, then
the upload of a --post-size fleet), one after another. Prints each post's answer and how
many came through whole.

    python3 server/tools/body_holders.py [--binary PATH] [--holders 40] [--addresses 10]
"""
import argparse
import socket
import threading
import time

import loadkit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--holders", type=int, default=40)
    parser.add_argument("--addresses", type=int, default=10)
    parser.add_argument("--hold-size", type=int, default=2 * 1024 * 1024)
    parser.add_argument("--renew", type=float, default=10)
    parser.add_argument("--posts", type=int, default=12)
    parser.add_argument("--post-size", type=int, default=2 * 1024 * 1024)
    parser.add_argument("--settle", type=float, default=4,
                        help="seconds the holders hang on before the first post")
    parser.add_argument("--gap", type=float, default=1, help="seconds between posts")
    args = parser.parse_args()

    loadkit.raise_open_files()
    with loadkit.Server(args.binary, args.server_arg) as server:
        stop = threading.Event()
        opened = [0]
        held = loadkit.post_head(loadkit.SCRIPTS + "postchallenge.php", args.hold_size) + \
            b"h" * (args.hold_size - 1)

        def holder(number):
            source = "127.0.20.%d" % (1 + number % args.addresses)
            while not stop.is_set():
                try:
                    sock = loadkit.connect(server.port, source, timeout=args.renew)
                    opened[0] += 1
                    sock.sendall(held)
                    until = time.monotonic() + args.renew
                    while not stop.is_set() and time.monotonic() < until:
                        sock.settimeout(max(0.01, min(0.25, until - time.monotonic())))
                        try:
                            if not sock.recv(65536):
                                break
                        except socket.timeout:
                            continue
                except OSError:
                    time.sleep(0.05)
                    continue
                finally:
                    try:
                        sock.close()
                    except (OSError, UnboundLocalError):
                        pass

        threads = [threading.Thread(target=holder, args=(n,)) for n in range(args.holders)]
        for thread in threads:
            thread.start()
        time.sleep(args.settle)
        whole = 0
        for i in range(args.posts):
            player = loadkit.Player(server.port, "127.0.21.%d" % (1 + i))
            if not player.sign_up():
                print("  post %2d: the player could not sign up" % (i + 1))
                continue
            challenge = player.new_challenge_id()
            if not challenge:
                print("  post %2d: no challenge id" % (i + 1))
                continue
            start = time.monotonic()
            status, body = player.post(challenge, args.post_size)
            took = time.monotonic() - start
            ok = status == 200 and loadkit.response_value(body) == "true"
            whole += 1 if ok else 0
            print("  post %2d: %s %s in %.2f s" % (i + 1, status,
                                                   loadkit.response_value(body), took),
                  flush=True)
            time.sleep(args.gap)
        stop.set()
        for thread in threads:
            thread.join()
        print("holders %d from %d addresses, opened %d times" %
              (args.holders, args.addresses, opened[0]))
        print("real posts whole: %d of %d" % (whole, args.posts))
        print("server peak memory (VmHWM) %d kB" % server.status_value("VmHWM"))


if __name__ == "__main__":
    main()
