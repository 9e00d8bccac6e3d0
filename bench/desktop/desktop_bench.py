#!/usr/bin/env python3
"""The game as a desktop program, measured side by side with a bare SDL2 + OpenGL 3.3 window
(bench_floor_window, built the same way) in one run, runs alternating A B A B; each figure is the
median of the rounds with its spread (min..max).

  frame     a drawn GAMEPLAY frame (house, people, HUD; step + draw + present + glFinish) against
            the floor's clear + present, at 1280x720 (SDL offscreen driver: Mesa llvmpipe)
  draws     draw calls of the game's frames (the most of any frame, and the mean)
  startup   process start to the first presented GAMEPLAY frame, against the floor's first present
  memory    peak resident memory after 10 s of frames, against the floor's
  idle      CPU of the game left alone at GAMEPLAY under Xvfb with openbox (people walking), then
            minimised, 20 s each, in % of one core
  hour      a whole-process headless hour (--headless --seconds 3600), game seconds per wall
            second; with --baseline BIN, that binary (main's build) alternating with this one

Run from the worktree after a release build:
  bench/desktop/desktop_bench.py --rounds 3 [--baseline /path/to/main/hearthwick] [--only frame,startup]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.path.join(ROOT, "build/release/app/hearthwick")
FLOOR = os.path.join(ROOT, "build/release/bench/desktop/bench_floor_window")


def env(extra=None):
    e = dict(os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    e["SDL_AUDIODRIVER"] = "dummy"
    e.update(extra or {})
    return e


def script(lines):
    f = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    for i, cmd in enumerate(lines):
        cmd = dict(cmd)
        cmd["id"] = i
        f.write(json.dumps(cmd) + "\n")
    f.close()
    return f.name


def run_game(lines, extra_env=None, args=()):
    data = tempfile.mkdtemp(prefix="hw-bench-")
    path = script(lines)
    start = time.perf_counter()
    p = subprocess.Popen([GAME, "--script", path, "--data-dir", data, "--seed", "7", *args],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env(extra_env), text=True)
    replies, stamps = [], []
    for line in p.stdout:
        stamps.append(time.perf_counter() - start)
        replies.append(json.loads(line))
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    shutil.rmtree(data, ignore_errors=True)
    os.unlink(path)
    for r in replies:
        if not r.get("ok"):
            raise RuntimeError("game: %s" % r)
    return replies, stamps, usage


def run_floor(args, extra_env=None):
    start = time.perf_counter()
    p = subprocess.Popen([FLOOR, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env(extra_env), text=True)
    lines, stamps = [], []
    for line in p.stdout:
        stamps.append(time.perf_counter() - start)
        lines.append(line.split())
    _, status, usage = os.wait4(p.pid, 0)
    return lines, stamps, usage


def spread(values, fmt="%.2f"):
    return (fmt + " (" + fmt + ".." + fmt + ")") % (statistics.median(values), min(values), max(values))


def frame(rounds):
    game, floor, ratio, max_draws, mean_draws = [], [], [], [], []
    for _ in range(rounds):
        r, _, _ = run_game([{"cmd": "until", "mode": "GAMEPLAY"}, {"cmd": "advance", "seconds": 2},
                            {"cmd": "frametime", "frames": 300}, {"cmd": "quit"}])
        g = r[2]
        lines, _, _ = run_floor(["--frames", "300"])
        f = float([l for l in lines if l[0] == "frame_ms"][0][1])
        game.append(g["medianMs"])
        floor.append(f)
        ratio.append(g["medianMs"] / f)
        max_draws.append(g["maxDrawCalls"])
        mean_draws.append(g["meanDrawCalls"])
    print("frame   game %s ms, floor %s ms, ratio %s (goal <= 3)" % (spread(game), spread(floor, "%.3f"), spread(ratio)))
    print("draws   most in a frame %s, mean %s (goal <= 100 every frame)" % (spread(max_draws, "%.0f"), spread(mean_draws, "%.1f")))


def startup(rounds):
    game, floor, ratio = [], [], []
    for _ in range(rounds):
        _, stamps, _ = run_game([{"cmd": "until", "mode": "GAMEPLAY"}, {"cmd": "quit"}])
        _, fstamps, _ = run_floor([])
        game.append(stamps[0] * 1000)
        floor.append(fstamps[0] * 1000)
        ratio.append(stamps[0] / fstamps[0])
    print("startup game %s ms, floor %s ms, ratio %s (goal <= 3)" % (spread(game, "%.0f"), spread(floor, "%.0f"), spread(ratio)))


def memory(rounds):
    game, floor, ratio = [], [], []
    for _ in range(rounds):
        _, _, gu = run_game([{"cmd": "until", "mode": "GAMEPLAY"}, {"cmd": "advance", "seconds": 10}, {"cmd": "quit"}])
        _, _, fu = run_floor(["--frames", "600"])
        game.append(gu.ru_maxrss / 1024)
        floor.append(fu.ru_maxrss / 1024)
        ratio.append(gu.ru_maxrss / fu.ru_maxrss)
    print("memory  game %s MiB, floor %s MiB, ratio %s (goal <= 2)" % (spread(game, "%.0f"), spread(floor, "%.0f"), spread(ratio)))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure_cpu(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.perf_counter()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - c0) / (time.perf_counter() - t0)


def idle(rounds, seconds=20):
    display = ":%d" % (90 + os.getpid() % 50)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    xenv = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11"}
    wm = subprocess.Popen(["openbox"], env=env(xenv), stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    time.sleep(1.0)
    shown, hidden, floor = [], [], []
    try:
        for _ in range(rounds):
            data = tempfile.mkdtemp(prefix="hw-bench-")
            path = script([{"cmd": "until", "mode": "GAMEPLAY"}])
            p = subprocess.Popen([GAME, "--script", path, "--data-dir", data, "--width", "1280", "--height", "720"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env(xenv))
            time.sleep(6)  # start-up and the way to GAMEPLAY
            shown.append(measure_cpu(p.pid, seconds))
            subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.pid), "windowminimize"], env=env(xenv),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
            time.sleep(2)
            hidden.append(measure_cpu(p.pid, seconds))
            p.terminate()
            p.wait(timeout=20)
            shutil.rmtree(data, ignore_errors=True)
            os.unlink(path)
            f = subprocess.Popen([FLOOR, "--seconds", str(seconds + 4)], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=env(xenv))
            time.sleep(2)
            floor.append(measure_cpu(f.pid, seconds))
            f.wait()
    finally:
        wm.terminate()
        xvfb.terminate()
        wm.wait()
        xvfb.wait()
    print("idle    GAMEPLAY %s %% of a core (goal <= 30), minimised %s %% (goal <= 5); floor at 60 Hz %s %%"
          % (spread(shown, "%.1f"), spread(hidden, "%.1f"), spread(floor, "%.1f")))


def hour_once(binary):
    data = tempfile.mkdtemp(prefix="hw-bench-")
    t0 = time.perf_counter()
    subprocess.run([binary, "--headless", "--seconds", "3600", "--seed", "7", "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env(), check=True)
    wall = time.perf_counter() - t0
    shutil.rmtree(data, ignore_errors=True)
    return 3600 / wall


def hour(rounds, baseline):
    this, base = [], []
    for _ in range(rounds):
        this.append(hour_once(GAME))
        if baseline:
            base.append(hour_once(baseline))
    line = "hour    this build %s x real time (goal >= 5000)" % spread(this, "%.0f")
    if base:
        line += ", baseline %s x, ratio this/baseline %s" % (spread(base, "%.0f"),
                                                             spread([a / b for a, b in zip(this, base)]))
    print(line)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--baseline", help="another hearthwick binary for the headless hour (main's build)")
    ap.add_argument("--only", default="frame,startup,memory,idle,hour")
    a = ap.parse_args()
    for name in a.only.split(","):
        if name == "frame": frame(a.rounds)
        elif name == "startup": startup(a.rounds)
        elif name == "memory": memory(a.rounds)
        elif name == "idle": idle(a.rounds)
        elif name == "hour": hour(a.rounds, a.baseline)
        else: sys.exit("unknown measurement " + name)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
