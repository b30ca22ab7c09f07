#!/usr/bin/env python3
"""The shared Wine session of the end-to-end tests: an Xvfb display and a throw-away Wine prefix.

    session.py setup    start Xvfb on a free display, make a fresh prefix, start a persistent wineserver
    session.py cleanup  stop the wineserver and Xvfb
    session.py prefix DIR  a lasting prefix with the same settings, for running the programs by hand

Both are idempotent and bounded in time. setup writes $VELLUMRY_E2E_OUT/session.json, which e2e.py reads.
Every process started here has its stdio on /dev/null or a log file and its own session, so ctest never
waits on a daemon that inherited its pipes.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import time

WINE64 = "/usr/lib/wine/wine64"
WINESERVER_CANDIDATES = ("/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver")
SCREEN = "1280x1024x24"

# Mono and Gecko installers would ask questions; the menu builder would write desktop files into $HOME.
DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"

# Fonts the programs and the system dialogs ask for, mapped to a CJK-capable font that Debian ships. Micro Hei,
# not Zen Hei: Wine draws Zen Hei's embedded bitmaps at dialog sizes with the top rows cut off.
CJK_FONT = "WenQuanYi Micro Hei"
SUBSTITUTED_FONTS = (
    "SimSun", "宋体", "NSimSun", "新宋体", "SimHei", "黑体", "MingLiU", "PMingLiU", "細明體", "新細明體",
    "MS Gothic", "MS PGothic", "MS UI Gothic", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Microsoft Sans Serif",
    "Segoe UI", "Microsoft YaHei", "微软雅黑",
)
FONT_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes"
# There is no window manager on the display: Wine draws the window frames itself, and hiding a window does not
# wait (two seconds each time) for a window manager to acknowledge it.
X11_KEY = r"HKEY_CURRENT_USER\Software\Wine\X11 Driver"
X11_SETTINGS = {"Managed": "N", "Decorated": "Y"}


def out_dir():
    out = os.environ.get("VELLUMRY_E2E_OUT")
    if not out:
        sys.exit("VELLUMRY_E2E_OUT is not set")
    return os.path.abspath(out)


def state_path():
    return os.path.join(out_dir(), "session.json")


def wineserver_path():
    for path in WINESERVER_CANDIDATES:
        if os.access(path, os.X_OK):
            return path
    sys.exit("no wineserver found in " + ", ".join(WINESERVER_CANDIDATES))


def wine_env(prefix, display):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=prefix,
        WINEARCH="win64",
        WINEDEBUG="-all",
        WINEDLLOVERRIDES=DLL_OVERRIDES,
        WINESERVER=wineserver_path(),
        DISPLAY=display,
    )
    return env


def log(message):
    print(f"[session] {message}", flush=True)


def run(argv, env, timeout, logfile):
    """Runs a Wine tool to completion with its output in a log file; a hang is killed and reported."""
    with open(logfile, "ab") as out:
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=out, start_new_session=True)
        try:
            return proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            raise RuntimeError(f"{' '.join(argv)} did not finish in {timeout} s (log: {logfile})")


def start_xvfb(logfile):
    """Starts Xvfb on a display it picks itself (-displayfd) and returns (pid, ":N")."""
    read_end, write_end = os.pipe()
    with open(logfile, "ab") as out:
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=out, stderr=out, pass_fds=(write_end,), start_new_session=True)
    os.close(write_end)
    data = b""
    deadline = time.monotonic() + 15
    try:
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise RuntimeError(f"Xvfb did not report its display (log: {logfile})")
            chunk = os.read(read_end, 64)
            if not chunk:
                raise RuntimeError(f"Xvfb exited before reporting its display (log: {logfile})")
            data += chunk
    except RuntimeError:
        proc.kill()
        raise
    finally:
        os.close(read_end)
    return proc.pid, ":" + data.decode().strip()


def registry_file(path, window_manager=False):
    lines = ["Windows Registry Editor Version 5.00"]
    fonts = {name: CJK_FONT for name in SUBSTITUTED_FONTS}
    keys = [(FONT_KEY, fonts)] + ([] if window_manager else [(X11_KEY, X11_SETTINGS)])
    for key, values in keys:
        lines += ["", f"[{key}]"] + [f'"{name}"="{value}"' for name, value in values.items()]
    # regedit reads UTF-16 with a BOM, which carries the Chinese font names intact.
    with open(path, "w", encoding="utf-16", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def is_our_process(pid, name):
    """Whether pid still runs a program called name (a pid from the state file may have been reused)."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            program = f.read().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return False
    return program.replace("\\", "/").rsplit("/", 1)[-1] == name


def stop_pid(pid, name):
    """Stops a process that we started, if it is still the one we started."""
    if not is_our_process(pid, name):
        return
    os.kill(pid, signal.SIGTERM)
    for _ in range(50):
        if not is_our_process(pid, name):
            return
        time.sleep(0.1)
    os.kill(pid, signal.SIGKILL)


def cleanup():
    path = state_path()
    if not os.path.exists(path):
        log("nothing to clean up")
        return
    with open(path) as f:
        state = json.load(f)
    env = wine_env(state["prefix"], state["display"])
    try:
        run([wineserver_path(), "-k"], env, 15, os.path.join(state["logs"], "wineserver-kill.log"))
    except RuntimeError as e:
        log(str(e))
    stop_pid(state.get("holder_pid", 0), "e2e-driver.exe")
    stop_pid(state["wineserver_pid"], os.path.basename(wineserver_path()))
    stop_pid(state["xvfb_pid"], "Xvfb")
    os.remove(path)
    log(f"stopped wineserver and Xvfb on {state['display']}")


def setup():
    started = time.monotonic()
    out = out_dir()
    cleanup()
    prefix = os.path.join(out, "prefix")
    logs = os.path.join(out, "logs")
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(logs, exist_ok=True)
    os.makedirs(prefix)
    os.makedirs(os.path.join(out, "screenshots"), exist_ok=True)

    xvfb_pid, display = start_xvfb(os.path.join(logs, "xvfb.log"))
    state = {"display": display, "prefix": prefix, "logs": logs, "xvfb_pid": xvfb_pid, "wineserver_pid": 0,
             "wine64": WINE64, "wineserver": wineserver_path()}
    # Written at once so that a failed setup still gets cleaned up.
    write_state(state)
    log(f"Xvfb on {display}")

    env = wine_env(prefix, display)
    # A persistent wineserver: later Wine processes start faster and none of them outlives its test holding pipes.
    with open(os.path.join(logs, "wineserver.log"), "ab") as f:
        server = subprocess.Popen([wineserver_path(), "-p", "-f"], env=env, stdin=subprocess.DEVNULL, stdout=f,
                                  stderr=f, start_new_session=True)
    state["wineserver_pid"] = server.pid
    write_state(state)

    init_prefix(env, os.path.join(logs, "setup.log"))
    state["holder_pid"] = hold_desktop(env, logs)
    write_state(state)
    log(f"prefix ready in {time.monotonic() - started:.1f} s: {prefix}")


def init_prefix(env, logfile, window_manager=False):
    """wineboot, then the font substitutes (and, on a display without a window manager, the X11 settings)."""
    run([WINE64, "wineboot", "-i"], env, 120, logfile)
    reg = os.path.join(env["WINEPREFIX"], "vellumry-settings.reg")
    registry_file(reg, window_manager)
    run([WINE64, "regedit", "/S", reg], env, 60, logfile)


def prefix(path):
    """A lasting prefix for running the programs on the current display (the README's main job)."""
    if os.path.exists(os.path.join(path, "system.reg")):
        return
    os.makedirs(path, exist_ok=True)
    env = wine_env(path, os.environ.get("DISPLAY", ""))
    init_prefix(env, os.path.join(path, "vellumry-setup.log"), window_manager=True)
    run([wineserver_path(), "-w"], env, 60, os.path.join(path, "vellumry-setup.log"))


def hold_desktop(env, logs):
    """Keeps one program on the Wine desktop for the whole session.

    Wine closes the desktop (and its explorer.exe) a moment after the last program leaves it; a program
    that starts while it is closing can hang. Returns the holder's pid (0 when the driver is not built).
    """
    win64 = os.environ.get("VELLUMRY_WIN64_DIR", "")
    driver = os.path.join(win64, "tools", "e2e-driver", "e2e-driver.exe")
    if not win64 or not os.path.exists(driver):
        log(f"no {driver}: the desktop is not held open")
        return 0
    with open(os.path.join(logs, "holder.log"), "ab") as f:
        holder = subprocess.Popen([WINE64, driver, "hold"], env=env, stdin=subprocess.DEVNULL, stdout=f, stderr=f,
                                  start_new_session=True)
    return holder.pid


def write_state(state):
    tmp = state_path() + ".tmp"
    with open(tmp, "w") as f:
        json.dump(state, f, indent=2)
    os.replace(tmp, state_path())


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "prefix":
        prefix(os.path.abspath(sys.argv[2]))
        return
    if len(sys.argv) != 2 or sys.argv[1] not in ("setup", "cleanup"):
        sys.exit("usage: session.py setup|cleanup|prefix DIR")
    try:
        setup() if sys.argv[1] == "setup" else cleanup()
    except RuntimeError as e:
        sys.exit(f"[session] {e}")


if __name__ == "__main__":
    main()
