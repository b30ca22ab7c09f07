"""Quillmere under Wine for the end-to-end tests: started from a scratch folder whose vellumry.ini names a game
folder (so it never asks for one), past its welcome box, with helpers for its menus and pages."""

import os
import shutil
import time

import e2e

EXE = "Quillmere.exe"


class Quillmere:
    def __init__(self, drv, game_dir, name="quillmere"):
        self.drv = drv
        work = e2e.scratch_dir(name + "-bin")
        exe = os.path.join(work, EXE)
        shutil.copy(e2e.program("quillmere"), exe)
        with open(os.path.join(work, "vellumry.ini"), "w") as f:
            f.write(e2e.winpath(game_dir))
        self.app = e2e.start(exe)
        about = drv.wait_window(cls="TForm_Help", exe=EXE, timeout=20000)
        self.pid = about["pid"]
        drv.key(about, "escape")  # any key closes the welcome box
        drv.wait_gone(about)
        self.main = drv.wait_window(cls="TForm_Main", pid=self.pid)

    def caption(self):
        return self.drv.info(self.main)["text"]

    def open(self, path):
        """File > open, the dialog answered with path; returns once the file is loaded (the caption names it)."""
        reply = self.drv.menu(self.main, "文件(&F)", "打开存档或剧本(&O)")
        e2e.expect(reply.get("returned") is False, "the open dialog did not appear")
        dialog = self.drv.wait_dialog(self.pid)
        result = self.drv.file_dialog(dialog, path=e2e.winpath(path))
        e2e.expect(result.get("closed"), f"the open dialog stayed open: {result}")
        self.wait_caption_ends(os.path.basename(path))

    def wait_caption_ends(self, suffix, timeout=20.0):
        deadline = time.monotonic() + timeout
        while not self.caption().endswith(suffix):
            e2e.expect(time.monotonic() < deadline, f"the caption {self.caption()!r} does not end with {suffix!r}")
            time.sleep(0.1)

    def store(self):
        reply = self.drv.menu(self.main, "文件(&F)", "保存修改(&S)")
        e2e.expect(reply.get("returned", True), "storing opened a dialog: " + str(self.pending_message()))

    def pending_message(self):
        boxes = self.drv.windows(cls="#32770", pid=self.pid)
        return self.drv.msgbox(boxes[0]) if boxes else None

    def page(self, index):
        self.drv.tab_select(self.main, index=index, cls="SysTabControl32")

    def control(self, name):
        return self.drv.find(self.main, name=name)

    def close(self):
        result = self.drv.close(self.main)
        e2e.expect(result.get("exited"), "Quillmere did not exit")
        e2e.expect_equal(result.get("exit_code"), 0, "exit code")
