#!/usr/bin/env python3
"""Plain load from many addresses: requests a second and the latency tail.

--processes x --threads clients spread over --addresses loopback addresses (127.0.1.N) each
ask, back to back for --seconds, for one of the game's small answers on a fresh connection
(a challenge check, the challenge list, the messages, the survival scores), as players do.
Prints the requests a second, p50, p99 and the slowest, the failures and the load average.

    python3 server/tools/load_run.py [--binary PATH] [--addresses 50] [--seconds 15]
                                     [--mix all|lists]
"""
import argparse
import multiprocessing
import os
import threading
import time

import loadkit


def client_process(port, number, args, accounts, results):
    times = []
    failures = [0]
    lock = threading.Lock()

    def client(slot):
        source = "127.0.1.%d" % (1 + slot % args.addresses)
        account, name = accounts[slot % len(accounts)]
        targets = [
            "check_challenge.php?&username=%s&userid=%s&vltid=%d" % (name, account, 1 + slot % 40),
            "getmychal136.php?&username=%s&id=%s&topchalid=0" % (name, account),
            "getmymessages.php?&username=%s&id=%s&lastmessageid=0" % (name, account),
            "getsurvivalscores.php?&username=%s&id=%s&map=Last%%20Stand" % (name, account),
        ]
        if args.mix == "lists":
            targets = targets[1:2]
        mine = []
        bad = 0
        until = time.monotonic() + args.seconds
        i = slot
        while time.monotonic() < until:
            start = time.monotonic()
            status, body = loadkit.request(port, loadkit.SCRIPTS + targets[i % len(targets)],
                                           source, timeout=30)
            mine.append(time.monotonic() - start)
            bad += 0 if status == 200 else 1
            i += 1
        with lock:
            times.extend(mine)
            failures[0] += bad

    threads = [threading.Thread(target=client, args=(number * args.threads + t,))
               for t in range(args.threads)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    results.put((times, failures[0]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    loadkit.add_server_arguments(parser)
    parser.add_argument("--addresses", type=int, default=50)
    parser.add_argument("--processes", type=int, default=max(2, (os.cpu_count() or 4) - 2))
    parser.add_argument("--threads", type=int, default=25)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--mix", choices=["all", "lists"], default="all",
                        help="all four answers in turn, or the challenge list alone")
    args = parser.parse_args()

    loadkit.raise_open_files()
    with loadkit.Server(args.binary, args.server_arg) as server:
        accounts = []
        for number in range(args.addresses):
            player = loadkit.Player(server.port, "127.0.1.%d" % (1 + number))
            if not player.sign_up():
                raise SystemExit("a player could not sign up")
            accounts.append((player.account, player.name))
        results = multiprocessing.Queue()
        load_before = loadkit.load_average()
        start = time.monotonic()
        workers = [multiprocessing.Process(target=client_process,
                                           args=(server.port, n, args, accounts, results))
                   for n in range(args.processes)]
        for worker in workers:
            worker.start()
        times = []
        failures = 0
        for _ in workers:
            got, bad = results.get()
            times.extend(got)
            failures += bad
        for worker in workers:
            worker.join()
        seconds = time.monotonic() - start
        print("%d clients from %d addresses for %.0f s" %
              (args.processes * args.threads, args.addresses, args.seconds))
        print("requests %d, %.0f a second, failed %d" % (len(times), len(times) / seconds,
                                                          failures))
        print("p50 %.1f ms, p99 %.1f ms, slowest %.1f ms" %
              (1000 * loadkit.percentile(times, 0.5), 1000 * loadkit.percentile(times, 0.99),
               1000 * max(times, default=0)))
        print("load average %.1f (before %.1f)" % (loadkit.load_average(), load_before))
        print("server peak memory (VmHWM) %d kB" % server.status_value("VmHWM"))


if __name__ == "__main__":
    main()
