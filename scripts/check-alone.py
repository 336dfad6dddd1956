#!/usr/bin/env python3
"""Compiles every source of the game, its tests, server, tools and benchmarks on its own.

    scripts/check-alone.py [--build DIR] [--jobs N]

The build compiles sources in batches (VELTRANE_UNITY_BUILD), where a source can lean on a
header that another source of its batch included; a build one file at a time then fails. Here
each source is compiled alone, with the flags of a tree configured without batches and with
warnings as errors (syntax and the compiler's front-end warnings; no code is made). DIR
(default build/alone) is configured here, never built.

A source that passed is not compiled again while its preprocessed text and flags stay the same:
the passes are remembered in $VELTRANE_ALONE_CACHE (default ~/.cache/veltrane-alone), keyed by
a hash of both with the checkout's folder taken out, so another clone finds them too.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def commands(build):
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DVELTRANE_UNITY_BUILD=OFF", "-DVELTRANE_WERROR=ON", "-DVELTRANE_TESTS=ON",
                    "-DVELTRANE_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    for entry in entries:
        words = shlex.split(entry["command"])
        if "-o" in words:
            at = words.index("-o")
            del words[at:at + 2]
        words = [w for w in words if w != "-c"]
        yield entry["directory"], entry["file"], words


def check(job):
    directory, source, words, cache = job
    preprocessed = subprocess.run(words + ["-E", "-P"], cwd=directory, capture_output=True)
    stamp = None
    if preprocessed.returncode == 0:
        digest = hashlib.sha256()
        digest.update(" ".join(words).replace(ROOT, "@").encode())
        digest.update(preprocessed.stdout.replace(ROOT.encode(), b"@"))
        stamp = os.path.join(cache, digest.hexdigest())
        if os.path.exists(stamp):
            return source, None
    compiled = subprocess.run(words + ["-fsyntax-only"], cwd=directory, capture_output=True, text=True)
    if compiled.returncode != 0:
        return source, compiled.stdout + compiled.stderr
    if stamp:
        with open(stamp, "w"):
            pass
    return source, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "alone"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    options = parser.parse_args()
    cache = os.environ.get("VELTRANE_ALONE_CACHE",
                           os.path.join(os.path.expanduser("~"), ".cache", "veltrane-alone"))
    os.makedirs(cache, exist_ok=True)
    jobs = [(d, f, w, cache) for d, f, w in commands(options.build)]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for source, errors in pool.map(check, jobs):
            if errors is not None:
                failed.append(source)
                print("== %s\n%s" % (os.path.relpath(source, ROOT), errors))
    if failed:
        print("check-alone: %d of %d sources do not compile on their own" % (len(failed), len(jobs)))
        return 1
    print("check-alone: all %d sources compile on their own" % len(jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
