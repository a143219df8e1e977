#!/usr/bin/env python3
"""Times shell commands in turns: round after round, each command once, in the
order given. A machine whose speed drifts (a shared or virtual one) then slows
all of them alike, where timing one command's runs after the other's would
credit the drift to whichever ran in the faster minutes.

Usage: paired-times.py RUNS WARMUP COMMAND...
Prints one line per command: median wall seconds, mean cpu seconds (user and
system, with the children's), and the median over the rounds of its wall time
divided by the first command's in the same round.
"""
import os
import statistics
import subprocess
import sys
import time


def timed(command):
    before = os.times()
    start = time.monotonic()
    done = subprocess.run(command, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {command}\n{done.stderr.decode(errors='replace')}")
    wall = time.monotonic() - start
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    return wall, cpu


def main():
    runs, warmup, commands = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
    if runs < 1 or not commands:
        sys.exit(__doc__)
    for _ in range(warmup):
        for command in commands:
            timed(command)
    walls = [[] for _ in commands]
    cpus = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            wall, cpu = timed(command)
            walls[i].append(wall)
            cpus[i].append(cpu)
    for i in range(len(commands)):
        ratio = statistics.median(w / first for w, first in zip(walls[i], walls[0]))
        print(f"{statistics.median(walls[i]):.4f} {statistics.mean(cpus[i]):.4f} {ratio:.4f}")


if __name__ == "__main__":
    main()
