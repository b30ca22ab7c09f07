"""Helpers for the end-to-end tests: programs under Wine, the window driver, screenshots, s10, checks.

A test is a plain script run by ctest after `session.py setup` (which prepared the Wine prefix). e2e.run()
gives the test its own copy of that prefix, its own Xvfb display and wineserver, and ends them all after it.
A test usually looks like:

    import e2e
    from quillmere_app import Quillmere

    def main():
        with e2e.Driver() as drv:
            q = Quillmere(drv, e2e.make_demo(e2e.scratch_dir("demo")), "example")
            e2e.expect_equal(q.caption(), "...", "caption")
            q.screenshot("quillmere-main")
            q.close()

    e2e.run(main)

Environment (set by tests/CMakeLists.txt): VELLUMRY_WIN64_DIR (the x86_64 build), VELLUMRY_S10 (native s10),
VELLUMRY_E2E_OUT (prepared prefix, runs, screenshots).

Driver replies are dicts. A window is described by {hwnd, class, text, name, id, rect: {x, y, w, h}, visible,
enabled, pid, ...}; every driver method takes either such a dict or a bare hwnd number. Controls can be named
inside a window with name=, id=, cls=, caption= and nth=. "returned": False in a reply means the program
opened a dialog (a message box, a file dialog) while handling the action and is waiting in it. The full
command list is at the top of tools/e2e-driver/main.cpp.
"""

import itertools
import json
import os
import select
import shutil
import subprocess
import sys
import time
import traceback

import session as wine_session

PROGRAMS = {
    "quillmere": "Quillmere.exe",
    "rosterkin": "Rosterkin.exe",
    "bellwort": "Bellwort.exe",
    "limnery": "Limnery.exe",
    "tessaline": "Tessaline.exe",
    "tidewatch": "Tidewatch.exe",
}

# Seconds added to a command's own timeout before the driver itself counts as hung, and the longest default
# timeout of a command (tools/e2e-driver/main.cpp), for requests that leave the timeout to the driver.
DRIVER_GRACE = 15
DRIVER_LONGEST_DEFAULT = 30
# How long a screenshot waits for the windows to finish painting and for the screen to stop changing.
PAINT_TIMEOUT_MS = 20000
STABLE_SCREEN_SECONDS = 10


def _env_path(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set (run the tests through ctest)")
    return os.path.abspath(value)


def win64_dir():
    return _env_path("VELLUMRY_WIN64_DIR")


_run = None


def current_run():
    """This test's Wine run (prefix, display, logs), made by run()."""
    if _run is None:
        raise RuntimeError("no Wine run: call the test's main through e2e.run(main)")
    return _run


def wine_env():
    return current_run().env


def program(name):
    """Path of one of the six programs in the x86_64 build, e.g. program("quillmere")."""
    return os.path.join(win64_dir(), name, PROGRAMS[name])


def driver_exe():
    return os.path.join(win64_dir(), "tools", "e2e-driver", "e2e-driver.exe")


def winpath(path):
    """The Windows name of a Linux path, as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def _log_path(stem):
    logs = current_run().logs
    for n in itertools.count(1):
        path = os.path.join(logs, f"{stem}-{n}.log")
        if not os.path.exists(path):
            return path


def _popen_wine(argv, cwd, log_stem, **pipes):
    log = open(_log_path(log_stem), "wb")
    pipes.setdefault("stdin", subprocess.DEVNULL)
    pipes.setdefault("stdout", log)
    # Own session and no inherited ctest pipes: nothing started here keeps a test from ending.
    proc = subprocess.Popen([current_run().wine64] + argv, cwd=cwd, env=wine_env(), stderr=log,
                            start_new_session=True, **pipes)
    log.close()
    return proc


_started = []


class App:
    """A program running under Wine. As a context manager it is killed on exit if still running."""

    def __init__(self, exe, args=(), cwd=None):
        if not os.path.exists(exe):
            raise RuntimeError(f"no program {exe}")
        self.exe = exe
        self.exe_name = os.path.basename(exe)
        self.proc = _popen_wine([exe] + [str(a) for a in args], cwd or os.path.dirname(exe),
                                os.path.splitext(self.exe_name)[0])
        _started.append(self)

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10):
        """The program's exit code (Wine passes the Windows exit code on); fails if it does not exit in time."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{self.exe_name} did not exit within {timeout} s")

    def kill(self):
        # The process only, not its group: Wine starts shared helpers (the desktop, services) from whichever
        # program needs them first, and they must outlive it.
        if self.running():
            self.proc.kill()
            self.proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()


def start(exe, args=(), cwd=None):
    """Starts a Windows program under wine64 in this run's prefix and display; cwd defaults to its folder."""
    return App(exe, args, cwd)


class DriverError(Exception):
    pass


def _hwnd(window):
    return window["hwnd"] if isinstance(window, dict) else int(window)


def _control_args(kw):
    # "class" is a Python keyword: callers write cls=.
    if "cls" in kw:
        kw["class"] = kw.pop("cls")
    return {k: v for k, v in kw.items() if v is not None}


_drivers = []
# VELLUMRY_E2E_TRACE=1 prints every driver command with the time it took.
TRACE = bool(os.environ.get("VELLUMRY_E2E_TRACE"))


def _shown(args):
    return json.dumps({k: v for k, v in args.items() if v is not None}, ensure_ascii=False)


class Driver:
    """One e2e-driver process in serve mode (starting a Wine process costs about a second)."""

    def __init__(self):
        self.proc = _popen_wine([driver_exe(), "serve"], None, "driver", stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE)
        self._buffer = b""
        self.call("ping")
        _drivers.append(self)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self in _drivers:
            _drivers.remove(self)
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b'{"cmd":"quit"}\n')
                self.proc.stdin.close()
                self.proc.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                self.proc.kill()
                self.proc.wait()

    def _read_line(self, seconds):
        deadline = time.monotonic() + seconds
        fd = self.proc.stdout.fileno()
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise DriverError(f"the driver did not answer within {seconds:.0f} s")
            chunk = os.read(fd, 65536)
            if not chunk:
                raise DriverError("the driver exited")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode("utf-8")

    def request(self, cmd, **args):
        """Sends a command and returns the reply as it is, failures included."""
        args = _control_args(args)
        args["cmd"] = cmd
        seconds = args["timeout"] / 1000 if "timeout" in args else DRIVER_LONGEST_DEFAULT
        return self.request_line(json.dumps(args, ensure_ascii=False), seconds)

    def request_line(self, line, seconds=10):
        """Sends one raw request line; returns the parsed reply."""
        self.proc.stdin.write((line + "\n").encode("utf-8"))
        self.proc.stdin.flush()
        return json.loads(self._read_line(seconds + DRIVER_GRACE))

    def call(self, cmd, **args):
        """Sends a command; a failure raises DriverError with the driver's reason."""
        started = time.monotonic()
        reply = self.request(cmd, **args)
        if TRACE:
            print(f"[driver] {time.monotonic() - started:6.2f} s  {cmd} {_shown(args)}", flush=True)
        if not reply.get("ok"):
            raise DriverError(f"{cmd} {_shown(args)}: {reply.get('error')}")
        return reply

    # --- windows -------------------------------------------------------------------------------------------
    def windows(self, **filters):
        """Top-level windows matching cls=, title= (substring), exe=, pid=."""
        return self.call("windows", **filters)["windows"]

    def wait_window(self, timeout=10000, **filters):
        return self.call("wait_window", timeout=timeout, **filters)

    def wait_gone(self, window, timeout=5000):
        return self.call("wait_gone", hwnd=_hwnd(window), timeout=timeout)

    def wait_painted(self, window=None, pid=None, redraw=True, timeout=PAINT_TIMEOUT_MS):
        """Until no shown window of window's process (or pid's; neither: any process) has a paint pending or
        under way; with redraw everything is invalidated first, so what is painted is the present state."""
        hwnd = None if window is None else _hwnd(window)
        return self.call("wait_painted", hwnd=hwnd, pid=pid, redraw=redraw, timeout=timeout)

    def info(self, window, **control):
        return self.call("info", hwnd=_hwnd(window), **control)

    def find(self, window, **control):
        """A control inside window, by id=, cls= (with nth=) or caption=."""
        return self.call("find", hwnd=_hwnd(window), **control)

    def children(self, window):
        return self.call("children", hwnd=_hwnd(window))["controls"]

    def close(self, window, timeout=5000):
        """WM_CLOSE; returns {returned, exited, exit_code}."""
        return self.call("close", hwnd=_hwnd(window), timeout=timeout)

    def wait_exit(self, pid, timeout=5000):
        return self.call("wait_exit", pid=pid, timeout=timeout)

    def send(self, window, msg, wparam=0, lparam=0, **control):
        return self.call("send", hwnd=_hwnd(window), msg=msg, wparam=wparam, lparam=lparam, **control)["result"]

    def post(self, window, msg, wparam=0, lparam=0, **control):
        return self.call("post", hwnd=_hwnd(window), msg=msg, wparam=wparam, lparam=lparam, **control)

    # --- controls ------------------------------------------------------------------------------------------
    def click(self, window, **control):
        return self.call("click", hwnd=_hwnd(window), **control)

    def click_at(self, window, x=None, y=None, button="left", **control):
        return self.call("click_at", hwnd=_hwnd(window), x=x, y=y, button=button, **control)

    def get_check(self, window, **control):
        return self.call("get_check", hwnd=_hwnd(window), **control)["state"]

    def set_check(self, window, state, **control):
        return self.call("set_check", hwnd=_hwnd(window), state=state, **control)["state"]

    def get_text(self, window, **control):
        return self.call("get_text", hwnd=_hwnd(window), **control)["text"]

    def set_text(self, window, value, **control):
        return self.call("set_text", hwnd=_hwnd(window), value=value, **control)

    def type(self, window, value, append=False, **control):
        return self.call("type", hwnd=_hwnd(window), value=value, append=append, **control)

    def key(self, window, key, ctrl=False, shift=False, alt=False, **control):
        """A key press: key is a letter, a digit, a name ("enter", "escape", "tab", ...) or a virtual-key code."""
        return self.call("key", hwnd=_hwnd(window), key=key, ctrl=ctrl, shift=shift, alt=alt, **control)

    def items(self, window, first=None, limit=None, **control):
        """Combo or list box: {count, items (from first, at most limit), selected}."""
        return self.call("items", hwnd=_hwnd(window), first=first, limit=limit, **control)

    def select(self, window, index=None, item=None, **control):
        return self.call("select", hwnd=_hwnd(window), index=index, item=item, **control)

    # --- list views and tabs -------------------------------------------------------------------------------
    def lv_rows(self, window, first=None, limit=None, **control):
        """{count, columns, rows, selected, checked?}"""
        return self.call("lv_rows", hwnd=_hwnd(window), first=first, limit=limit, **control)

    def lv_select(self, window, rows, add=False, **control):
        return self.call("lv_select", hwnd=_hwnd(window), rows=list(rows), add=add, **control)

    def lv_click(self, window, row, column=0, button="left", **control):
        return self.call("lv_click", hwnd=_hwnd(window), row=row, column=column, button=button, **control)

    def lv_header_click(self, window, column, **control):
        return self.call("lv_header_click", hwnd=_hwnd(window), column=column, **control)

    def tabs(self, window, **control):
        return self.call("tabs", hwnd=_hwnd(window), **control)

    def tab_select(self, window, index=None, tab=None, timeout=20000, **control):
        # The programs build a page when it is first shown: on a loaded machine that alone can take seconds.
        return self.call("tab_select", hwnd=_hwnd(window), index=index, tab=tab, timeout=timeout, **control)

    # --- menus and dialogs ---------------------------------------------------------------------------------
    def menu_items(self, window):
        return self.call("menu_items", hwnd=_hwnd(window))["items"]

    def menu(self, window, *path, **kw):
        """Invokes a menu item by its captions, e.g. drv.menu(win, "文件(&F)", "打开存档或剧本(&O)")."""
        return self.call("menu", hwnd=_hwnd(window), path=list(path), **kw)

    def msgbox(self, window):
        return self.call("msgbox", hwnd=_hwnd(window))

    def wait_dialog(self, pid, title=None, timeout=10000):
        """The next dialog (#32770: message boxes, file and folder dialogs) that process pid shows."""
        return self.wait_window(cls="#32770", pid=pid, title=title, timeout=timeout)

    def wait_msgbox(self, pid, timeout=10000):
        """Waits for a message box of process pid: {hwnd, caption, text, buttons: [{id, text}]}."""
        return self.msgbox(self.wait_dialog(pid, timeout=timeout))

    def file_dialog(self, dialog, path=None, button="ok"):
        """Types a path into an open/save dialog's file name box and presses OK (or Cancel)."""
        return self.call("file_dialog", hwnd=_hwnd(dialog), path=path, button=button)

    def folder_dialog(self, dialog, path=None, button="ok"):
        return self.call("folder_dialog", hwnd=_hwnd(dialog), path=path, button=button)

    def wait_text(self, window, expected, timeout=10.0, **control):
        """Polls a control's text until it equals expected; fails with the last text seen."""
        texts = []
        wait_until(lambda: texts.append(self.get_text(window, **control)) or texts[-1] == expected,
                   lambda: f"text of {control or _hwnd(window)}: expected {expected!r}, got {texts[-1]!r}", timeout)
        return texts[-1]


# --- screenshots ---------------------------------------------------------------------------------------------

def _settle_windows(window, timeout_ms):
    """Waits until the windows have painted themselves, through this test's driver or a one-off one."""
    args = {"redraw": True, "timeout": timeout_ms}
    if window is not None:
        args["hwnd"] = _hwnd(window)
    if _drivers:
        return _drivers[-1].call("wait_painted", **args)
    request = json.dumps(dict(args, cmd="wait_painted"))
    proc = _popen_wine([driver_exe(), request], None, "driver", stdout=subprocess.PIPE)
    out, _ = proc.communicate(timeout=timeout_ms / 1000 + DRIVER_GRACE)
    reply = json.loads(out.decode("utf-8") or "{}")
    if not reply.get("ok"):
        raise DriverError(f"wait_painted: {reply.get('error')}")
    return reply


def _grab(crop):
    """The screen (or the crop "WxH+X+Y" of it) as a PPM image."""
    argv = ["import", "-display", current_run().display, "-window", "root"]
    if crop:
        argv += ["-crop", crop, "+repage"]
    return subprocess.run(argv + ["ppm:-"], check=True, timeout=60, stdin=subprocess.DEVNULL,
                          capture_output=True).stdout


def _stable_grab(crop, seconds=STABLE_SCREEN_SECONDS):
    """Grabs until two grabs in a row are equal: Wine hands a painted window to the X server a moment after
    the paint. Returns (image, stable)."""
    deadline = time.monotonic() + seconds
    previous = _grab(crop)
    while True:
        image = _grab(crop)
        if image == previous:
            return image, True
        if time.monotonic() > deadline:
            return image, False
        previous = image


def screenshot(name, window=None, settle=True):
    """Saves the screen (or just window, a driver window dict) as <screenshots>/<name>.png once every window
    has finished painting and the screen has stopped changing."""
    if settle:
        _settle_windows(window, PAINT_TIMEOUT_MS)
        if window is not None and _drivers:
            window = _drivers[-1].info(window)  # where it is now
    crop = None
    if window is not None:
        r = window["rect"]
        x, y = max(r["x"], 0), max(r["y"], 0)
        crop = f"{r['w'] - (x - r['x'])}x{r['h'] - (y - r['y'])}+{x}+{y}"
    image, stable = _stable_grab(crop)
    if not stable:
        print(f"(screenshot {name}: the screen was still changing after {STABLE_SCREEN_SECONDS} s)")
    folder = current_run().screenshots
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["convert", "ppm:-", path], input=image, check=True, timeout=60)
    return path


# --- s10 -----------------------------------------------------------------------------------------------------

def s10(*args, check=True):
    """Runs the native s10; returns the CompletedProcess (text output)."""
    argv = [_env_path("VELLUMRY_S10")] + [str(a) for a in args]
    result = subprocess.run(argv, capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} exited {result.returncode}: {result.stderr.strip()}")
    return result


def make_demo(folder):
    """A demo game folder made by `s10 demo`; returns its path."""
    s10("demo", folder)
    return folder


def scratch_dir(name):
    """A fresh, empty folder in this test's run folder for the test's files."""
    path = os.path.join(current_run().work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


# --- checks --------------------------------------------------------------------------------------------------

def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_until(condition, message, timeout=20.0):
    """Polls condition() until it is true; fails with message (a string or a function giving one) at timeout."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(message() if callable(message) else message)
        time.sleep(0.05)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: expected {expected!r}, got {actual!r}")


def expect_file_bytes(path, expected, what=None):
    with open(path, "rb") as f:
        data = f.read()
    if data != expected:
        first = next((i for i, (a, b) in enumerate(zip(data, expected)) if a != b), min(len(data), len(expected)))
        raise AssertionError(f"{what or path}: contents differ at byte {first} "
                             f"(size {len(data)}, expected {len(expected)})")


def expect_raises(fn, fragment, what):
    """fn() must fail with a DriverError or AssertionError whose message contains fragment."""
    try:
        fn()
    except (DriverError, AssertionError) as e:
        if fragment not in str(e):
            raise AssertionError(f"{what}: failed, but with {e!s} (expected {fragment!r})")
        return
    raise AssertionError(f"{what}: did not fail")


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(0)


def run(main, name=None):
    """Runs a test's main() in its own Wine run: prints PASS, or the failure with a screenshot of the screen,
    and sets the exit code."""
    global _run
    name = name or os.path.splitext(os.path.basename(sys.argv[0]))[0]
    status = 1
    try:
        _run = wine_session.WineRun(name, win64_dir())
        main()
    except SystemExit as e:  # skip()
        status = 0 if e.code in (None, 0) else 1
    except Exception:
        traceback.print_exc()
        if _run is not None:
            try:
                try:
                    _settle_windows(None, 5000)
                except Exception as e:  # a hung program is worth a picture all the same
                    print(f"(windows not settled: {e})")
                print("screen at failure:", screenshot(f"{name}-failure", settle=False))
            except Exception as e:  # the screenshot is a help, not the verdict
                print(f"(no screenshot: {e})")
    else:
        print(f"PASS {name}")
        status = 0
    finally:
        for drv in list(_drivers):
            drv.stop()
        for app in _started:
            app.kill()
        if _run is not None:
            _run.stop()
    sys.exit(status)
