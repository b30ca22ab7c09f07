#!/usr/bin/env python3
"""Start-up time of the six programs under Wine, against a minimal window program built the same way.

    scripts/bench_startup.py [--win64 DIR] [--compare DIR] [--runs N] [--only NAME,...] [--dpi N] [--json FILE]

Makes a throw-away Wine prefix, display and wineserver as the e2e tests do (tests/e2e/session.py), keeps the
server warm,
starts every program once to warm the caches, then N rounds in which each program runs right after a run of the
minimal window program. startup-probe.exe (one long-lived process inside Wine) starts each program and polls the
window list every millisecond until the program's main window is visible, then ends it. Prints, per program, the
median, fastest and slowest time, the ratio of its median to the minimal program's median, and the ratio of the
fastest runs (on a machine busy with other work, the fastest run is the one least disturbed).

--win64 is the MinGW x86_64 build folder (default: $VELLUMRY_WIN64_DIR, else build/win64); it must hold the
programs, tools/minimal-window/ and, to keep the Wine desktop open between runs, tools/e2e-driver/.
--compare names a second build (say, one from before a change): its programs run interleaved with the first's,
so both see the same load on the machine, and both get their medians and ratios.
--dpi sets the prefix's screen resolution (LogPixels) before the runs.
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

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import session as wine_session  # noqa: E402

# name, program under the build folder, class of the main window
MINIMAL = ("minimal", "tools/minimal-window/minimal-window.exe", "MinimalWindow")
PROGRAMS = [
    ("quillmere", "quillmere/Quillmere.exe", "TForm_Main"),
    ("rosterkin", "rosterkin/Rosterkin.exe", "TForm_Main"),
    ("bellwort", "bellwort/Bellwort.exe", "TEditSaveFile"),
    ("limnery", "limnery/Limnery.exe", "TfrmMain"),
    ("tessaline", "tessaline/Tessaline.exe", "TESSALINE"),
    ("tidewatch", "tidewatch/Tidewatch.exe", "CMainFrame"),
]
# Time for a killed program's process to leave the wineserver before the next one starts.
SETTLE = 0.3


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Probe:
    def __init__(self, exe, env):
        self.proc = subprocess.Popen([wine_session.WINE64, exe, "serve"], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)

    def measure(self, exe, cls, tries=3):
        line = f"{cls}\t{winpath(exe)}\t{winpath(os.path.dirname(exe))}\n"
        for attempt in range(tries):
            self.proc.stdin.write(line.encode("utf-8"))
            self.proc.stdin.flush()
            reply = self.proc.stdout.readline().decode("utf-8", "replace").strip()
            if reply.startswith("ok "):
                return float(reply[3:])
            # Wine now and then fails to start a process on a busy machine: that run is not counted.
            if not reply.startswith("error cannot start") or attempt + 1 == tries:
                raise RuntimeError(f"{os.path.basename(exe)}: {reply or 'the probe exited'}")
            time.sleep(1)

    def close(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


class WineSession:
    """The Wine environment of the runs: a run of its own where session.py makes one per test, else the one
    prefix and display that setup made."""

    def __init__(self, win64):
        self.win64 = win64
        self.run = None

    def __enter__(self):
        if hasattr(wine_session, "WineRun"):
            self.run = wine_session.WineRun("bench-startup", self.win64)
            return self.run.env, self.run.logs
        with open(os.path.join(os.environ["VELLUMRY_E2E_OUT"], "session.json")) as f:
            state = json.load(f)
        return wine_session.wine_env(state["prefix"], state["display"]), state["logs"]

    def __exit__(self, *exc):
        if self.run:
            self.run.stop()


def set_dpi(env, dpi, logs):
    reg = os.path.join(env["WINEPREFIX"], "vellumry-dpi.reg")
    with open(reg, "w", encoding="utf-16", newline="\r\n") as f:
        f.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                f'"LogPixels"=dword:{dpi:08x}\n')
    wine_session.run([wine_session.WINE64, "regedit", "/S", reg], env, 60, os.path.join(logs, "dpi.log"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--win64", default=os.environ.get("VELLUMRY_WIN64_DIR") or os.path.join(ROOT, "build", "win64"))
    parser.add_argument("--compare", default="", help="a second build folder, measured interleaved with the first")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="", help="comma-separated program names")
    parser.add_argument("--dpi", type=int, default=0)
    parser.add_argument("--json", default="", help="also write the results to this file")
    args = parser.parse_args()

    win64 = os.path.abspath(args.win64)
    builds = [win64] + ([os.path.abspath(args.compare)] if args.compare else [])
    programs = [p for p in PROGRAMS if not args.only or p[0] in args.only.split(",")]
    for build in builds:
        for _, rel, _ in [MINIMAL] + programs:
            if not os.path.exists(os.path.join(build, rel)):
                sys.exit(f"missing {os.path.join(build, rel)}: build the win64 programs first")

    out = tempfile.mkdtemp(prefix="vellumry-bench-startup-")
    os.environ["VELLUMRY_E2E_OUT"] = out
    print(f"setting up a Wine prefix in {out} ...", flush=True)
    os.environ.setdefault("VELLUMRY_WIN64_DIR", win64)
    try:
        wine_session.setup()
        with WineSession(win64) as (env, logs):
            if args.dpi:
                set_dpi(env, args.dpi, logs)
            results = run_rounds(builds, programs, env, args.runs)
    finally:
        wine_session.cleanup()
        shutil.rmtree(out, ignore_errors=True)
    report(builds, results, args.runs, args.json)


def run_rounds(builds, programs, env, runs):
    """{build: {program: [ms]}}; every program run comes right after a run of the same build's minimal program."""
    probe = Probe(os.path.join(builds[0], "tools", "minimal-window", "startup-probe.exe"), env)
    results = {build: {name: [] for name, _, _ in [MINIMAL] + programs} for build in builds}
    try:
        def once(build, entry):
            name, rel, cls = entry
            ms = probe.measure(os.path.join(build, rel), cls)
            time.sleep(SETTLE)
            return name, ms

        for build in builds:  # warm-up: DLLs and fonts into the caches, not counted
            for entry in [MINIMAL] + programs:
                once(build, entry)
        for round_number in range(runs):
            for entry in programs:
                for build in builds:
                    for name, ms in (once(build, MINIMAL), once(build, entry)):
                        results[build][name].append(ms)
            print(f"round {round_number + 1}/{runs} done", flush=True)
    finally:
        probe.close()
    return results


def report(builds, results, runs, json_path):
    summary = {}
    for build in builds:
        times_of = results[build]
        base = statistics.median(times_of["minimal"])
        fastest_base = min(times_of["minimal"])
        print(f"\n{build}: start-up until the main window is visible, {runs} runs each "
              f"(minimal: {len(times_of['minimal'])})")
        print(f"{'program':<12}{'median ms':>11}{'fastest':>10}{'slowest':>10}{'ratio':>8}{'fastest ratio':>15}")
        summary[build] = {}
        for name, times in times_of.items():
            median = statistics.median(times)
            summary[build][name] = {"median_ms": round(median, 1), "min_ms": round(min(times), 1),
                                    "max_ms": round(max(times), 1), "ratio": round(median / base, 2),
                                    "fastest_ratio": round(min(times) / fastest_base, 2), "runs": times}
            print(f"{name:<12}{median:>11.1f}{min(times):>10.1f}{max(times):>10.1f}{median / base:>8.2f}"
                  f"{min(times) / fastest_base:>15.2f}")
    if json_path:
        with open(json_path, "w") as f:
            json.dump(summary, f, indent=2)


if __name__ == "__main__":
    main()
