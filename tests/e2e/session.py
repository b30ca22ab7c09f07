#!/usr/bin/env python3
"""The Wine side of the end-to-end tests: one prepared prefix, and for each test run its own copy of it with
its own Xvfb display and wineserver, so that runs are isolated and can go on side by side.

    session.py setup       make (or reuse) the prepared prefix, the locale the runs use, and session.json
    session.py cleanup     stop whatever runs a killed test left behind; remove session.json
    session.py prefix DIR  a lasting prefix with the same settings, for running the programs by hand

setup and cleanup are idempotent and bounded in time. setup writes $VELLUMRY_E2E_OUT/session.json, which
WineRun (used by e2e.py) reads. Every process started here has its stdio on /dev/null or a log file and its
own session, so ctest never waits on a daemon that inherited its pipes.

Locale: with VELLUMRY_E2E_LOCALE (or, from ctest, VELLUMRY_E2E_LOCALE_DEFAULT) set, e.g. to ja_JP.UTF-8, every
Wine process runs under that locale; when the system does not have it, it is compiled into the output folder
with localedef (the sources come with Debian's `locales` package). Unset, the processes keep the caller's.
"""

import glob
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
# Room for the main windows at 150 % (1380 x 1020 for Quillmere's 920 x 680): a window larger than the screen
# is made to fit it, and would no longer show its own layout.
SCREEN = "1920x1200x24"
TEMPLATE_FORMAT = 1  # bump when the prepared prefix must be made anew for a reason the stamp does not see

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
        raise RuntimeError("VELLUMRY_E2E_OUT is not set")
    return os.path.abspath(out)


def state_path():
    return os.path.join(out_dir(), "session.json")


def runs_dir():
    return os.path.join(out_dir(), "runs")


def wineserver_path():
    for path in WINESERVER_CANDIDATES:
        if os.access(path, os.X_OK):
            return path
    raise RuntimeError("no wineserver found in " + ", ".join(WINESERVER_CANDIDATES))


def wine_env(prefix, display, locale_env=None):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=prefix,
        WINEARCH="win64",
        WINEDEBUG="-all",
        WINEDLLOVERRIDES=DLL_OVERRIDES,
        WINESERVER=wineserver_path(),
        DISPLAY=display,
    )
    if locale_env:
        env.pop("LANGUAGE", None)
        env.update(locale_env)
    return env


def log(message):
    print(f"[session] {message}", flush=True)


def run(argv, env, timeout, logfile):
    """Runs a tool to completion with its output in a log file; a hang is killed and reported."""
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
    deadline = time.monotonic() + 30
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


def registry_text(window_manager=False):
    lines = ["Windows Registry Editor Version 5.00"]
    fonts = {name: CJK_FONT for name in SUBSTITUTED_FONTS}
    keys = [(FONT_KEY, fonts)] + ([] if window_manager else [(X11_KEY, X11_SETTINGS)])
    for key, values in keys:
        lines += ["", f"[{key}]"] + [f'"{name}"="{value}"' for name, value in values.items()]
    return "\n".join(lines) + "\n"


def registry_file(path, window_manager=False):
    # regedit reads UTF-16 with a BOM, which carries the Chinese font names intact.
    with open(path, "w", encoding="utf-16", newline="\r\n") as f:
        f.write(registry_text(window_manager))


def is_our_process(pid, name):
    """Whether pid still runs a program called name (a pid from a state file may have been reused)."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            program = f.read().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return False
    return program.replace("\\", "/").rsplit("/", 1)[-1] == name


def wait_gone(pid, name, seconds):
    deadline = time.monotonic() + seconds
    while is_our_process(pid, name):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def stop_pid(pid, name):
    """Stops a process that we started, if it is still the one we started."""
    if not pid or not is_our_process(pid, name):
        return
    os.kill(pid, signal.SIGTERM)
    if not wait_gone(pid, name, 5):
        os.kill(pid, signal.SIGKILL)
        wait_gone(pid, name, 5)


def write_json(path, data):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=2)
    os.replace(tmp, path)


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


# --- locale ------------------------------------------------------------------------------------------------

def wanted_locale():
    return os.environ.get("VELLUMRY_E2E_LOCALE") or os.environ.get("VELLUMRY_E2E_LOCALE_DEFAULT") or ""


def _locale_key(name):
    # "ja_JP.UTF-8" and "ja_JP.utf8" are one locale.
    return name.lower().replace("utf-8", "utf8")


def locale_env(name, logs):
    """The environment that runs a process under locale name, compiling the locale when the system lacks it."""
    if not name:
        return {}
    if name in ("C", "POSIX", "C.UTF-8", "C.utf8"):
        return {"LANG": name, "LC_ALL": name}
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=30).stdout.split()
    if _locale_key(name) in {_locale_key(n) for n in listed}:
        return {"LANG": name, "LC_ALL": name}
    base, _, charset = name.partition(".")
    private = os.path.join(out_dir(), "locale")
    if not os.path.isdir(os.path.join(private, name)):
        sources = "/usr/share/i18n/locales"
        if not os.path.exists(os.path.join(sources, base)):
            raise RuntimeError(f"the locale {name} is missing and {sources}/{base} too: install Debian's "
                               f"`locales` package (scripts/setup.sh does)")
        os.makedirs(private, exist_ok=True)
        log(f"compiling the locale {name} into {private}")
        status = run(["localedef", "-i", base, "-f", charset or "UTF-8", os.path.join(private, name)], None, 300,
                     os.path.join(logs, "localedef.log"))
        # localedef warns (status 1) about minor things in some sources but still writes the locale.
        if status > 1 or not os.path.isdir(os.path.join(private, name)):
            raise RuntimeError(f"localedef could not make {name} (log: {logs}/localedef.log)")
    return {"LANG": name, "LC_ALL": name, "LOCPATH": private}


# --- the prepared prefix -----------------------------------------------------------------------------------

def template_stamp(locale_name):
    """What the prepared prefix depends on: when any of it changes, it is made anew."""
    version = subprocess.run([WINE64, "--version"], capture_output=True, text=True, timeout=60).stdout.strip()
    return {"format": TEMPLATE_FORMAT, "wine": version, "registry": registry_text(), "locale": locale_name}


def init_prefix(env, logfile, window_manager=False):
    """wineboot, then the font substitutes (and, on a display without a window manager, the X11 settings)."""
    run([WINE64, "wineboot", "-i"], env, 180, logfile)
    reg = os.path.join(env["WINEPREFIX"], "vellumry-settings.reg")
    registry_file(reg, window_manager)
    run([WINE64, "regedit", "/S", reg], env, 120, logfile)
    # Everything written out before the prefix is used or copied: the registry is saved when the server ends.
    run([wineserver_path(), "-w"], env, 120, logfile)


def make_template(template, stamp, locale, logs):
    stamp_path = os.path.join(template, "vellumry-template.json")
    if read_json(stamp_path) == stamp:
        log(f"reusing the prepared prefix {template}")
        return
    shutil.rmtree(template, ignore_errors=True)
    os.makedirs(template)
    xvfb_pid, display = start_xvfb(os.path.join(logs, "xvfb-setup.log"))
    try:
        init_prefix(wine_env(template, display, locale), os.path.join(logs, "setup.log"))
    finally:
        stop_pid(xvfb_pid, "Xvfb")
    # Written last: a prefix without it is unfinished and is made again.
    write_json(stamp_path, stamp)


def setup():
    started = time.monotonic()
    out = out_dir()
    cleanup()
    logs = os.path.join(out, "logs")
    for old in ("prefix", "work"):  # the shared prefix and files of an earlier layout
        shutil.rmtree(os.path.join(out, old), ignore_errors=True)
    os.makedirs(logs, exist_ok=True)
    os.makedirs(os.path.join(out, "screenshots"), exist_ok=True)
    os.makedirs(runs_dir(), exist_ok=True)
    locale_name = wanted_locale()
    locale = locale_env(locale_name, logs)
    template = os.path.join(out, "prefix-template")
    make_template(template, template_stamp(locale_name), locale, logs)
    write_json(state_path(), {"template": template, "locale": locale, "wine64": WINE64,
                              "wineserver": wineserver_path(), "screenshots": os.path.join(out, "screenshots")})
    log(f"prefix ready in {time.monotonic() - started:.1f} s: {template}"
        + (f" (locale {locale_name})" if locale_name else ""))


def cleanup():
    """Stops what any run left behind (a test killed at its timeout cannot stop its own)."""
    if os.path.isdir(runs_dir()):
        for path in sorted(glob.glob(os.path.join(runs_dir(), "*", "run.json"))):
            state = read_json(path)
            if state:
                log(f"stopping what {os.path.basename(os.path.dirname(path))} left running")
                WineRun.stop_state(state)
            os.remove(path)
    if os.path.exists(state_path()):
        os.remove(state_path())


def prefix(path):
    """A lasting prefix for running the programs on the current display (the README's main job)."""
    if os.path.exists(os.path.join(path, "system.reg")):
        return
    os.makedirs(path, exist_ok=True)
    env = wine_env(path, os.environ.get("DISPLAY", ""))
    init_prefix(env, os.path.join(path, "vellumry-setup.log"), window_manager=True)


def copy_prefix(template, prefix):
    """A prefix of its own from the prepared one. The system files (some 700 MB that Wine only reads) are hard
    links; the files at the top, the registry among them, which Wine rewrites, are copies."""
    linked = subprocess.run(["cp", "-al", template, prefix], stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=300)
    if linked.returncode != 0:  # another file system
        shutil.rmtree(prefix, ignore_errors=True)
        subprocess.run(["cp", "-a", template, prefix], check=True, stdin=subprocess.DEVNULL, timeout=300)
        return
    for entry in os.scandir(prefix):
        if entry.is_file(follow_symlinks=False):
            os.remove(entry.path)
            shutil.copy2(os.path.join(template, entry.name), entry.path)


# --- one test's run ----------------------------------------------------------------------------------------

class WineRun:
    """One test's own copy of the prepared prefix, Xvfb display and wineserver, under runs/<name>/.

    The copy starts from the prepared state every time, so one test's settings, files and processes never
    reach another; and two runs share nothing, so ctest can run them side by side.
    """

    def __init__(self, name, win64_dir=None):
        session = read_json(state_path())
        if not session:
            raise RuntimeError(f"no Wine session ({state_path()} is missing): run tests/e2e/session.py setup first")
        self.name = name
        self.folder = os.path.join(runs_dir(), name)
        self.prefix = os.path.join(self.folder, "prefix")
        self.logs = os.path.join(self.folder, "logs")
        self.work = os.path.join(self.folder, "work")
        self.screenshots = session["screenshots"]
        self.locale = session["locale"]
        self.wine64 = session["wine64"]
        self.state_file = os.path.join(self.folder, "run.json")
        self.state = {}

        leftover = read_json(self.state_file)
        if leftover:
            WineRun.stop_state(leftover)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.logs)
        os.makedirs(self.work)
        copy_prefix(session["template"], self.prefix)
        self.state = {"prefix": self.prefix, "xvfb_pid": 0, "wineserver_pid": 0, "holder_pid": 0, "display": ""}
        try:
            self.state["xvfb_pid"], self.display = start_xvfb(os.path.join(self.logs, "xvfb.log"))
            self.state["display"] = self.display
            self._save()
            self.env = wine_env(self.prefix, self.display, self.locale)
            # A persistent wineserver: later Wine processes start faster, and `wineserver -k` ends them all.
            with open(os.path.join(self.logs, "wineserver.log"), "ab") as f:
                server = subprocess.Popen([wineserver_path(), "-p", "-f"], env=self.env, stdin=subprocess.DEVNULL,
                                          stdout=f, stderr=f, start_new_session=True)
            self.state["wineserver_pid"] = server.pid
            self._save()
            self.state["holder_pid"] = self._hold_desktop(win64_dir)
            self._save()
        except BaseException:
            self.stop()
            raise

    def _save(self):
        write_json(self.state_file, self.state)

    def _hold_desktop(self, win64_dir):
        """Keeps one program on the Wine desktop for the whole run.

        Wine closes the desktop (and its explorer.exe) a moment after the last program leaves it; a program
        that starts while it is closing can hang. Returns the holder's pid (0 when the driver is not built).
        """
        driver = os.path.join(win64_dir or "", "tools", "e2e-driver", "e2e-driver.exe")
        if not win64_dir or not os.path.exists(driver):
            log(f"no {driver}: the desktop is not held open")
            return 0
        with open(os.path.join(self.logs, "holder.log"), "ab") as f:
            holder = subprocess.Popen([self.wine64, driver, "hold"], env=self.env, stdin=subprocess.DEVNULL,
                                      stdout=f, stderr=f, start_new_session=True)
        return holder.pid

    @staticmethod
    def stop_state(state):
        """Ends every Wine process of a run's prefix, its wineserver and its display."""
        prefix, display = state.get("prefix"), state.get("display", "")
        if prefix and state.get("wineserver_pid") and os.path.isdir(prefix):
            try:
                run([wineserver_path(), "-k"], wine_env(prefix, display), 30, os.devnull)
            except RuntimeError as e:
                log(str(e))
        stop_pid(state.get("holder_pid"), "e2e-driver.exe")
        stop_pid(state.get("wineserver_pid"), os.path.basename(wineserver_path()))
        stop_pid(state.get("xvfb_pid"), "Xvfb")

    def stop(self):
        WineRun.stop_state(self.state)
        # The prefix is a copy: only the logs, screenshots and work files are worth keeping.
        shutil.rmtree(self.prefix, ignore_errors=True)
        if os.path.exists(self.state_file):
            os.remove(self.state_file)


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
