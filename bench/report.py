#!/usr/bin/env python3
"""The speed and memory figures of the game, each against its goal, in one run of a few minutes.

Usage: bench/report.py [BUILD]   (BUILD: an optimised build with the benchmarks, default build-release;
`make bench-report` builds it and runs this)

Every figure is measured on the tree it was built from:
- the frame at rest with 30 open stages against 5 (15 ants each): instructions per frame counted by
  callgrind over 600 frames, as a ratio;
- headless fast-forward: game seconds per real second, a fresh 1-stage game and 30 stages at level 30;
- a save and a load of the 30-stage game with a 1,000-box load dock (and with 50,000 boxes), on the disk with
  its flushes, beside what the flushes alone take for a one-byte file and what the same save and load take
  in a folder in memory;
- window start to the game scene's first frame under Xvfb: from starting the binary to its log line of
  that frame, the median of fifteen starts (a single start swings by tens of milliseconds on a busy
  machine), and how much of it the window's own start in SDL and the graphics driver took;
- headless peak resident memory of the binary: a fresh game, 30 stages at level 30, and the same with a
  50,000-box dock, each for a game minute;
- the engaged bot's cost per game day: ten game minutes from a fresh game, scaled to the day (early play is
  cheaper than late play, so this is a lower bound), and the week it makes.
Nothing here reaches the network: every service address points at a closed port.
"""
import json
import os
import re
import resource
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-release")
BINARY = os.environ.get("TW_BINARY", os.path.join(BUILD, "tunnelworks"))
BENCH = os.path.join(BUILD, "bench")
NOWHERE = ["--ab-host", "http://127.0.0.1:1", "--cp-host", "http://127.0.0.1:1", "--rc-host", "http://127.0.0.1:1"]
rows = []
STARTS = 15  # window starts measured


def row(measure, figure, goal, met):
    rows.append((measure, figure, goal, "" if met is None else "met" if met else "NOT MET"))
    print(f"  {measure}: {figure} (goal {goal})", flush=True)


def benchmark(program, pattern, env=None):
    """The runs of a Google Benchmark program whose names match, by name."""
    out = subprocess.run([os.path.join(BENCH, program), f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True, env=env).stdout
    return {run["name"]: run for run in json.loads(out)["benchmarks"]}


def frame_instructions(stages):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}",
                        os.path.join(BENCH, "bench_frame"), f"--benchmark_filter=BM_FrameInstructions/{stages}/"],
                       check=True, capture_output=True)
        text = open(out).read()
    total = int(re.search(r"^totals: (\d+)", text, re.M).group(1))
    return total / 600


def save_file(folder, stages, boxes):
    """A saved game of `stages` open stages at their top level and a dock of `boxes` boxes."""
    info = {"_stageLevel": [30] * stages, "_currentGameLevel": 5 * stages, "_currentMoney": 1e6,
            "BoxInfoForFactory": [{"StageIndex": box % stages, "_priceOfBox": str(1000.0 * box)} for box in range(boxes)]}
    with open(os.path.join(folder, "GDAnts"), "w") as save:
        save.write(json.dumps({"GameInfo": info}, separators=(",", ":")) + "\n")


def run_binary(arguments, env=None):
    """Exit status, wall seconds and peak resident kilobytes of one run. The peak is GNU time's: a process
    forked from this script starts with this script's memory, which the kernel counts into its peak across
    the exec (a report that had built a 50,000-box save showed its own size), while time's child is forked
    from a small program."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.monotonic()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, BINARY] + arguments,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env).returncode
        seconds = time.monotonic() - start
        # A failed run's line comes first ("Command exited with non-zero status 1"), the figure last.
        kilobytes = int(peak.read().split()[-1])
    return status, seconds, kilobytes


def peak_memory(stages, boxes):
    with tempfile.TemporaryDirectory() as folder:
        if stages:
            save_file(folder, stages, boxes)
        status, _, kilobytes = run_binary(["--headless", "--data-dir", folder, "--seed", "1", "--run-seconds", "60"] + NOWHERE)
    if status != 0:
        raise RuntimeError(f"the headless run of {stages} stages failed ({status})")
    return kilobytes / 1024


class Xvfb:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        self.display = ":" + os.read(read, 16).decode().strip()
        os.close(read)
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


def first_frame_ms(display):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        start = time.monotonic()
        process = subprocess.Popen([BINARY, "--data-dir", folder, "--seed", "1"] + NOWHERE, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        shown = None
        opened = {}
        for line in process.stderr:
            # The window's own start, in SDL and the graphics driver: "window open in 98 ms: SDL video 22, ..."
            match = re.search(r"window open in (\d+) ms: SDL video (\d+), window (\d+), renderer \((.*)\) (\d+)", line)
            if match:
                opened = {"open": int(match[1]), "video": int(match[2]), "window": int(match[3]),
                          "driver": match[4], "renderer": int(match[5])}
            if "first frame of the scene Game shown" in line:
                shown = (time.monotonic() - start) * 1000
                break
        process.send_signal(signal.SIGTERM)
        process.communicate()
    if shown is None:
        raise RuntimeError("the window never showed the game scene")
    return shown, opened


def main():
    print(f"Measuring {BUILD}", flush=True)

    rest5, rest30 = frame_instructions(5), frame_instructions(30)
    ratio = rest30 / rest5
    row("frame at rest, 30 stages vs 5, instructions", f"{rest30 / 1000:.0f}k vs {rest5 / 1000:.0f}k: {ratio:.2f}", "<= 1.3",
        ratio <= 1.3)

    runs = benchmark("bench_frame", "BM_FastForwardMinute")
    for stages, label in ((1, "fresh 1-stage game"), (30, "30 stages at level 30")):
        speed = runs[f"BM_FastForwardMinute/{stages}/real_time"]["game_s_per_s"]
        row(f"headless fast-forward, {label}", f"{speed:,.0f}x", ">= 10,000x", speed >= 10_000)

    runs = benchmark("bench_dock", "BM_Dock")
    flushes = runs["BM_DockFlushes/real_time"]["real_time"]
    row("a one-byte data file written with its flushes (the disk's floor for a save)", f"{flushes:.2f} ms",
        "none (for scale)", None)
    for boxes in (1000, 50_000):
        save = runs[f"BM_DockSave/boxes:{boxes}/real_time"]["real_time"]
        load = runs[f"BM_DockLoad/boxes:{boxes}/real_time"]["real_time"]
        if boxes == 1000:
            row("save / load of a 1,000-box dock, on disk", f"{save:.2f} / {load:.2f} ms", "<= 0.3 ms each",
                max(save, load) <= 0.3)
        else:
            row(f"save / load of a {boxes:,}-box dock, on disk", f"{save:.2f} / {load:.2f} ms", "none (for scale)", None)
    # The same in a folder in memory, where the flushes cost next to nothing: what the game itself spends.
    if os.path.isdir("/dev/shm"):
        runs = benchmark("bench_dock", "BM_Dock(Save|Load)/boxes:1000/", dict(os.environ, TMPDIR="/dev/shm"))
        save = runs["BM_DockSave/boxes:1000/real_time"]["real_time"]
        load = runs["BM_DockLoad/boxes:1000/real_time"]["real_time"]
        row("save / load of a 1,000-box dock, in a folder in memory (the game's own part)",
            f"{save:.2f} / {load:.2f} ms", "none (for scale)", None)

    with Xvfb() as server:
        starts = [first_frame_ms(server.display) for _ in range(STARTS)]
    start = statistics.median(shown for shown, _ in starts)
    row("window start to the game scene's first frame (Xvfb)", f"{start:.0f} ms (median of {STARTS})", "<= 120 ms",
        start <= 120)
    opened = [phases for _, phases in starts if phases]
    if opened:
        def part(name):
            return statistics.median(phases[name] for phases in opened)
        row("of which the window's own start in SDL and the graphics driver",
            f"{part('open'):.0f} ms: SDL video {part('video'):.0f}, window {part('window'):.0f}, "
            f"renderer ({opened[0]['driver']}) {part('renderer'):.0f}", "none (for scale)", None)

    peaks = [peak_memory(0, 0), peak_memory(30, 0), peak_memory(30, 50_000)]
    row("headless peak RSS, 1 stage / 30 stages / 30 stages with a 50k dock",
        " / ".join(f"{mb:.1f}" for mb in peaks) + " MB", "<= 16 MB each", max(peaks) <= 16)

    with tempfile.TemporaryDirectory() as folder:
        status, seconds, _ = run_binary(["--headless", "--data-dir", folder, "--seed", "1", "--autoplay", "engaged",
                                         "--run-seconds", "600"] + NOWHERE)
    if status != 0:
        raise RuntimeError(f"the engaged bot's run failed ({status})")
    day = seconds * 144
    row("one game day of the engaged bot (10 game minutes x 144)", f"{day:.0f} s (a week ~ {day * 7 / 60:.0f} min)",
        "a week in <= 5 min", day * 7 <= 300)

    print("\n| measure | now | goal | |\n|---|---|---|---|")
    for measure, figure, goal, met in rows:
        print(f"| {measure} | {figure} | {goal} | {met} |")


if __name__ == "__main__":
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    main()
