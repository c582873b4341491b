#!/usr/bin/env python3
"""Start-up time and peak memory of the game, measured as a whole process.

    bench/startup.py [build-test/groundworks] [--runs N] [--floor build-test/bench/floor_program]
                     [--cpus 0,1] [--caches warm,cold] [--measure start,rss] [--seconds 30]

Runs the real binary in a window at 1280 x 720 (on $DISPLAY, or on an Xvfb this script starts),
each run beside one of the floor program (bench/floor/floor_program.cpp: the minimal SDL2 + GL
ES 3 program of 41,000 triangles) taken right after it, so that the machine's load weighs on
both alike, and reports the median over the runs of:
  first frame      ms from the process's start to its first frame on screen (the game's own
                   "window: first frame at" line, counted from the kernel's start time of the
                   process) and the same seen from outside (from spawning it to reading that line)
  menu interactive ms between the end of the splash's designed 1 s wait and the end of the
                   main menu's first frame (from the game's --frame-log)
  peak RSS         /usr/bin/time -v's maximum resident set size of a windowed level run on Auto
                   (level 2 with the autopilot for 30 s, then closed as a window is)
and the floor's first frame and peak RSS (drawing for the same 30 s) beside them, each with
Mesa's shader cache as it is (warm after the first run) and empty (a first launch). --cpus pins
every process to those cores (taskset), as on a small machine. --caches and --measure take a
part of the whole (only the empty cache, only the memory) when one figure is being worked on;
--seconds is how long the level and the floor run for their peak RSS.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def start_display():
    if os.environ.get("DISPLAY"):
        return None
    for n in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.environ["DISPLAY"] = f":{n}"
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return proc
                time.sleep(0.05)
            return proc
    sys.exit("no free display number for Xvfb")


PIN = []  # taskset's words when --cpus is given


def run_floor(floor, env, seconds=0):
    """The floor program: (first frame ms, peak RSS MB)."""
    cmd = ["/usr/bin/time", "-v"] + PIN + [floor] + (["--seconds", str(seconds)] if seconds else ["--frames", "3"])
    out = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env).stderr
    first = int(re.search(r"window: first frame at (\d+) ms", out).group(1))
    return first, int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", out).group(1)) / 1024


def run_menu(game, env):
    """One start to the main menu: (first frame ms, seen from outside ms, menu interactive ms)."""
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "frames.log")
        cmd = PIN + [game, "--prefs", os.path.join(tmp, "prefs"), "--frame-log", log,
               "--screenshot", os.path.join(tmp, "shot.png"), "--at", "2.5"]
        spawned = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        first = outside = None
        for line in proc.stderr:
            m = re.search(r"window: first frame at (\d+) ms", line)
            if m and first is None:
                first, outside = int(m.group(1)), (time.monotonic() - spawned) * 1000
        proc.wait()
        frames = [l.split() for l in open(log)]
    splash = next(float(start) for start, length, scene in frames if scene == "Splash")
    menu = next(float(start) + float(length) for start, length, scene in frames if scene == "MenuNew")
    return first, outside, menu - (splash + 1000)


def run_level_rss(game, env, seconds=30):
    """Peak RSS in MB of a windowed level run on Auto, ended after `seconds` as a closed window ends it."""
    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["/usr/bin/time", "-v"] + PIN + [game, "--prefs", os.path.join(tmp, "prefs"), "--level", "2", "--autopilot"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        time.sleep(seconds)
        with open(f"/proc/{proc.pid}/task/{proc.pid}/children") as f:  # taskset became the game
            game_pid = int(f.read().split()[0])
        os.kill(game_pid, signal.SIGTERM)  # SDL turns it into a quit, as closing the window does
        out = proc.communicate()[1]
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", out).group(1)) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", nargs="?", default="build-test/groundworks")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--floor", default="build-test/bench/floor_program")
    parser.add_argument("--cpus", default="")
    parser.add_argument("--caches", default="warm,cold")
    parser.add_argument("--measure", default="start,rss")
    parser.add_argument("--seconds", type=int, default=30)
    args = parser.parse_args()
    if args.cpus:
        PIN.extend(["taskset", "-c", args.cpus])
    display = start_display()
    try:
        measure = args.measure.split(",")
        for cache in args.caches.split(","):
            env = dict(os.environ, SDL_AUDIODRIVER="dummy")
            cache_dir = None
            if cache == "cold":
                cache_dir = tempfile.mkdtemp()
                env["MESA_SHADER_CACHE_DIR"] = cache_dir
            else:
                run_menu(args.game, env)  # fills the caches
                run_floor(args.floor, env)
            starts, floors = [], []
            for _ in range(args.runs if "start" in measure else 0):
                if cache_dir:
                    shutil.rmtree(cache_dir, ignore_errors=True)
                starts.append(run_menu(args.game, env))
                if cache_dir:
                    shutil.rmtree(cache_dir, ignore_errors=True)
                floors.append(run_floor(args.floor, env)[0])
            rss, floor_rss = [], []
            for _ in range(max(1, args.runs // 2) if "rss" in measure else 0):
                rss.append(run_level_rss(args.game, env, args.seconds))
                floor_rss.append(run_floor(args.floor, env, seconds=args.seconds)[1])
            if cache_dir:
                shutil.rmtree(cache_dir, ignore_errors=True)
            parts = []
            if starts:
                med = [statistics.median(s[i] for s in starts) for i in range(3)]
                floor_first = statistics.median(floors)
                parts.append(f"first frame {med[0]:.0f} ms (from outside {med[1]:.0f} ms; "
                             f"floor {floor_first:.0f} ms, {med[0] / floor_first:.2f}x), "
                             f"menu interactive {med[2]:.0f} ms after the splash's wait")
            if rss:
                parts.append(f"peak RSS of a level run {statistics.median(rss):.0f} MB "
                             f"(floor {statistics.median(floor_rss):.0f} MB, "
                             f"+{statistics.median(rss) - statistics.median(floor_rss):.0f} MB)")
            print(f"shader cache {cache}: " + ", ".join(parts), flush=True)
    finally:
        if display:
            display.terminate()


if __name__ == "__main__":
    main()
