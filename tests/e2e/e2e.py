"""Helpers for the end-to-end tests: programs under Wine, the window driver, screenshots, s10, checks.

A test is a plain script run by ctest after `session.py setup` (which made the Xvfb display and the Wine
prefix). It usually looks like:

    import e2e

    def main():
        with e2e.Driver() as drv, e2e.start(e2e.program("quillmere")) as app:
            win = drv.wait_window(cls="TForm_Main", exe=app.exe_name)
            e2e.expect_equal(win["text"], "...", "caption")
            e2e.screenshot("quillmere-main", win)
            e2e.expect_equal(drv.close(win)["exit_code"], 0, "exit code")

    e2e.run(main)

Environment (set by tests/CMakeLists.txt): VELLUMRY_WIN64_DIR (the x86_64 build), VELLUMRY_S10 (native s10),
VELLUMRY_E2E_OUT (prefix, state, logs, screenshots).

Driver replies are dicts. A window is described by {hwnd, class, text, id, rect: {x, y, w, h}, visible,
enabled, pid, ...}; every driver method takes either such a dict or a bare hwnd number. Controls can be named
inside a window with id=, cls=, caption= and nth=. "returned": False in a reply means the program opened a
dialog (a message box, a file dialog) while handling the action and is waiting in it. The full command list
is at the top of tools/e2e-driver/main.cpp.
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

# Seconds added to a command's own timeout before the driver itself counts as hung.
DRIVER_GRACE = 15


def _env_path(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set (run the tests through ctest)")
    return os.path.abspath(value)


def out_dir():
    return _env_path("VELLUMRY_E2E_OUT")


def win64_dir():
    return _env_path("VELLUMRY_WIN64_DIR")


def session():
    """The state that session.py setup wrote: display, prefix, logs, wine64."""
    path = os.path.join(out_dir(), "session.json")
    if not os.path.exists(path):
        raise RuntimeError(f"no Wine session ({path} is missing): run tests/e2e/session.py setup first")
    with open(path) as f:
        return json.load(f)


def wine_env():
    s = session()
    return wine_session.wine_env(s["prefix"], s["display"])


def program(name):
    """Path of one of the six programs in the x86_64 build, e.g. program("quillmere")."""
    return os.path.join(win64_dir(), name, PROGRAMS[name])


def driver_exe():
    return os.path.join(win64_dir(), "tools", "e2e-driver", "e2e-driver.exe")


def winpath(path):
    """The Windows name of a Linux path, as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def _log_path(stem):
    logs = session()["logs"]
    os.makedirs(logs, exist_ok=True)
    for n in itertools.count(1):
        path = os.path.join(logs, f"{stem}-{n}.log")
        if not os.path.exists(path):
            return path


def _popen_wine(argv, cwd, log_stem, **pipes):
    log = open(_log_path(log_stem), "wb")
    pipes.setdefault("stdin", subprocess.DEVNULL)
    pipes.setdefault("stdout", log)
    # Own session and no inherited ctest pipes: nothing started here keeps a test from ending.
    proc = subprocess.Popen([session()["wine64"]] + argv, cwd=cwd, env=wine_env(), stderr=log,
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
    """Starts a Windows program under wine64 in the session's prefix and display; cwd defaults to its folder."""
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


class Driver:
    """One e2e-driver process in serve mode (starting a Wine process costs about a second)."""

    def __init__(self):
        self.proc = _popen_wine([driver_exe(), "serve"], None, "driver", stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE)
        self._buffer = b""
        self.call("ping")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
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
        return self.request_line(json.dumps(args, ensure_ascii=False), args.get("timeout", 10000) / 1000)

    def request_line(self, line, seconds=10):
        """Sends one raw request line; returns the parsed reply."""
        self.proc.stdin.write((line + "\n").encode("utf-8"))
        self.proc.stdin.flush()
        return json.loads(self._read_line(seconds + DRIVER_GRACE))

    def call(self, cmd, **args):
        """Sends a command; a failure raises DriverError with the driver's reason."""
        reply = self.request(cmd, **args)
        if not reply.get("ok"):
            shown = {k: v for k, v in args.items() if v is not None}
            raise DriverError(f"{cmd} {json.dumps(shown, ensure_ascii=False)}: {reply.get('error')}")
        return reply

    # --- windows -------------------------------------------------------------------------------------------
    def windows(self, **filters):
        """Top-level windows matching cls=, title= (substring), exe=, pid=."""
        return self.call("windows", **filters)["windows"]

    def wait_window(self, timeout=10000, **filters):
        return self.call("wait_window", timeout=timeout, **filters)

    def wait_gone(self, window, timeout=5000):
        return self.call("wait_gone", hwnd=_hwnd(window), timeout=timeout)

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

    def items(self, window, **control):
        """Combo or list box: {items, selected}."""
        return self.call("items", hwnd=_hwnd(window), **control)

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

    def tab_select(self, window, index=None, tab=None, **control):
        return self.call("tab_select", hwnd=_hwnd(window), index=index, tab=tab, **control)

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

    def wait_text(self, window, expected, timeout=5.0, **control):
        """Polls a control's text until it equals expected; fails with the last text seen."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.get_text(window, **control)
            if text == expected or time.monotonic() > deadline:
                expect_equal(text, expected, f"text of {control or _hwnd(window)}")
                return text
            time.sleep(0.05)


# --- screenshots ---------------------------------------------------------------------------------------------

def screenshot(name, window=None):
    """Saves the screen (or just window, a driver window dict) as $VELLUMRY_E2E_OUT/screenshots/<name>.png."""
    folder = os.path.join(out_dir(), "screenshots")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    argv = ["import", "-display", session()["display"], "-window", "root"]
    if window is not None:
        r = window["rect"]
        x, y = max(r["x"], 0), max(r["y"], 0)
        argv += ["-crop", f"{r['w'] - (x - r['x'])}x{r['h'] - (y - r['y'])}+{x}+{y}", "+repage"]
    subprocess.run(argv + [path], check=True, timeout=30, stdin=subprocess.DEVNULL)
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
    """A fresh, empty folder under the output folder for one test's files."""
    path = os.path.join(out_dir(), "work", name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


# --- checks --------------------------------------------------------------------------------------------------

def expect(condition, message):
    if not condition:
        raise AssertionError(message)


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


def run(main):
    """Runs a test's main(): prints PASS, or the failure with a screenshot of the screen, and sets the exit code."""
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    try:
        main()
    except Exception:
        traceback.print_exc()
        try:
            print("screen at failure:", screenshot(f"{name}-failure"))
        except Exception as e:  # the screenshot is a help, not the verdict
            print(f"(no screenshot: {e})")
        status = 1
    else:
        print(f"PASS {name}")
        status = 0
    finally:
        for app in _started:
            app.kill()
    sys.exit(status)
