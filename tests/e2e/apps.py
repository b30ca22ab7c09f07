"""The programs under test, each as a user has it: its own folder with a copy of the exe and its settings file,
a game folder made by `s10 demo`, started under Wine, past its welcome box, with its main window found.

A program is a subclass of ProgramUnderTest in <program>_app.py that fills in its facts (exe, window classes,
settings file, menu paths) and adds what only it has; a test then reads like its scenario:

    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "documents")
        q.open(save)
        q.store()
        q.close()

Menu paths are tuples of captions as the menu shows them ("文件(&F)", "打开存档或剧本(&O)"). Message box buttons are
answered by their ids (IDOK, IDYES...), which do not depend on the language Wine shows the buttons in.
"""

import os
import shutil

import e2e

IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
BUTTONS = {"ok": IDOK, "cancel": IDCANCEL, "yes": IDYES, "no": IDNO}


def button_id(button):
    """A message box button: an id, or one of "ok", "cancel", "yes", "no"."""
    return BUTTONS[button] if isinstance(button, str) else int(button)


class ProgramUnderTest:
    name = None            # folder of the program in the build, e.g. "quillmere"
    exe = None             # e.g. "Quillmere.exe"
    main_class = None      # window class of the main window
    start_caption = None   # the main window's caption before a file is opened
    welcome_class = None   # window class of a box shown at start that a key press closes; None: no such box
    settings_file = None   # file name beside the exe; None: the program keeps no settings file
    menu_open = None       # menu paths (tuples of captions); None where the program has no such command
    menu_reload = None
    menu_store = None
    menu_exit = None
    menu_about = None
    about_class = None     # window class of the about box

    def settings(self, game_dir):
        """Contents of the settings file for a game folder (text, written in ASCII), or None for no file."""
        return None

    def __init__(self, drv, game_dir=None, label=None, args=()):
        """Copies the exe and its settings into a fresh folder and starts it; game_dir defaults to a new demo."""
        self.drv = drv
        label = label or self.name
        self.game_dir = game_dir if game_dir is not None else e2e.make_demo(e2e.scratch_dir(label + "-game"))
        self.folder = e2e.scratch_dir(label + "-bin")
        exe = os.path.join(self.folder, self.exe)
        shutil.copy(e2e.program(self.name), exe)
        contents = self.settings(self.game_dir) if self.settings_file else None
        if contents is not None:
            with open(os.path.join(self.folder, self.settings_file), "w", encoding="ascii", newline="") as f:
                f.write(contents)
        self.app = e2e.start(exe, args)
        self.pid = None
        if self.welcome_class:
            welcome = drv.wait_window(cls=self.welcome_class, exe=self.exe, timeout=30000)
            self.pid = welcome["pid"]
            drv.key(welcome, "escape")
            drv.wait_gone(welcome)
            self.main = drv.wait_window(cls=self.main_class, pid=self.pid)
        else:
            self.main = drv.wait_window(cls=self.main_class, exe=self.exe, timeout=30000)
            self.pid = self.main["pid"]

    # --- the main window --------------------------------------------------------------------------------------
    def info(self):
        return self.drv.info(self.main)

    def caption(self):
        return self.info()["text"]

    def control(self, name):
        return self.drv.find(self.main, name=name)

    def screenshot(self, name):
        return e2e.screenshot(name, self.info())

    def idle(self):
        """Returns once the main window's thread has handled everything sent before (or is inside a dialog)."""
        self.drv.send(self.main, 0)  # WM_NULL

    # --- menus and documents ----------------------------------------------------------------------------------
    def menu(self, path, expect_dialog=False):
        """Invokes a menu item; returns whether its handler returned. expect_dialog: True, the item must open a
        dialog (and the program waits in it); False, it must not; None, either."""
        e2e.expect(path is not None, f"{self.name} has no such menu command")
        returned = self.drv.menu(self.main, *path).get("returned", True)
        if expect_dialog:
            e2e.expect(not returned, f"{' > '.join(path)} opened no dialog")
        elif expect_dialog is False:
            e2e.expect(returned, f"{' > '.join(path)} opened a dialog: {self.pending_message()}")
        return returned

    def open(self, path):
        """The open command, its dialog answered with path; returns once the file is loaded."""
        self.menu(self.menu_open, expect_dialog=True)
        self.answer_file_dialog(path)
        self.wait_loaded(path)

    def answer_file_dialog(self, path=None, button="ok"):
        dialog = self.drv.wait_dialog(self.pid)
        result = self.drv.file_dialog(dialog, path=None if path is None else e2e.winpath(path), button=button)
        e2e.expect(result.get("closed"), f"the file dialog stayed open: {result}")

    def wait_loaded(self, path):
        """What shows that path is loaded; by default, that the program is idle again without a message."""
        self.idle()
        e2e.expect(self.pending_message() is None, f"opening {path} showed {self.pending_message()}")

    def reload(self):
        self.menu(self.menu_reload)

    def store(self):
        self.menu(self.menu_store)

    # --- message boxes ----------------------------------------------------------------------------------------
    def pending_message(self):
        """The message box (or other system dialog) the program shows now, or None."""
        boxes = self.drv.windows(cls="#32770", pid=self.pid)
        return self.drv.msgbox(boxes[0]) if boxes else None

    def wait_message(self, timeout=10000):
        """The next message box: {hwnd, caption, text, buttons: [{id, text}]}."""
        return self.drv.wait_msgbox(self.pid, timeout=timeout)

    def answer(self, box, button="ok"):
        """Presses a button of a message box and waits until the box is gone."""
        self.drv.click(box, id=button_id(button))
        self.drv.wait_gone(box)

    def expect_message(self, text=None, button="ok"):
        """Waits for a message box, checks its text when given, answers it; returns the box."""
        box = self.wait_message()
        if text is not None:
            e2e.expect_equal(box["text"], text, f"{self.name}'s message")
        self.answer(box, button)
        return box

    # --- about box and closing --------------------------------------------------------------------------------
    def about(self, screenshot=None):
        """Opens the about box, optionally takes its screenshot, closes it with a key; returns its window."""
        self.menu(self.menu_about, expect_dialog=True)
        box = self.drv.wait_window(cls=self.about_class, pid=self.pid)
        if screenshot:
            e2e.screenshot(screenshot, box)
        self.drv.key(box, "escape")
        self.drv.wait_gone(box)
        return box

    def close(self, answer=None, exit_code=0, via_menu=False, timeout=20.0):
        """Closes the main window, or uses the exit command with via_menu. A "store changes?" question is
        answered with answer (a button), which a test must give exactly when the program asks. Unless the answer
        is cancel, the program must then end with exit_code. Returns the question's box, or None."""
        if via_menu:
            self.menu(self.menu_exit, expect_dialog=None)
        else:
            self.drv.close(self.main)
        e2e.wait_until(lambda: not self.app.running() or self.pending_message() is not None,
                       f"{self.name} neither ended nor asked anything", timeout)
        question = None
        if self.app.running():
            question = self.wait_message()
            e2e.expect(answer is not None, f"{self.name} asked on closing: {question}")
            self.answer(question, answer)
            if button_id(answer) == IDCANCEL:
                e2e.expect(self.info()["visible"], f"{self.name} closed although the question was cancelled")
                return question
        else:
            e2e.expect(answer is None, f"{self.name} ended without asking")
        e2e.expect_equal(self.app.wait_exit(timeout), exit_code, f"{self.name}'s exit code")
        return question
