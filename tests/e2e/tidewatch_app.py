"""Tidewatch under Wine, and the stand-in game it attaches to. Tidewatch keeps no settings file; its code-page
tables and FixData.dat are the files of the demo's tidewatch/ folder, copied beside its exe (it reads them when
it first needs them, so copying them after the start is soon enough)."""

import glob
import os
import shutil

import e2e
from apps import ProgramUnderTest

WINDOW_CLASS = "Koei Sangokushi10 Application"


class StandIn:
    """The stand-in game of one build (0-4, 5: unknown), started from the x86_64 build."""

    def __init__(self, drv, build=4):
        self.drv = drv
        exe = os.path.join(e2e.win64_dir(), "tools", "standin-game", "San10Standin.exe")
        self.app = e2e.start(exe, ("--build", str(build)))
        self.window = drv.wait_window(cls=WINDOW_CLASS, exe="San10Standin.exe", timeout=30000)
        self.pid = self.window["pid"]

    def read(self, address, size):
        return bytes.fromhex(self.drv.call("mem_read", pid=self.pid, address=address, size=size)["hex"])

    def dword(self, address):
        return int.from_bytes(self.read(address, 4), "little")

    def string(self, address, limit=1024):
        """The bytes of a 0-terminated string, read in pieces that never cross a 4 KB page (a string may end
        just before a page that cannot be read)."""
        out = bytearray()
        while len(out) < limit:
            at = address + len(out)
            piece = self.read(at, min(16, 4096 - at % 4096))
            end = piece.find(0)
            if end >= 0:
                return bytes(out + piece[:end])
            out += piece
        return bytes(out[:limit])

    def protection(self, address):
        return self.drv.call("mem_protection", pid=self.pid, address=address)["protection"]

    def stop(self):
        self.drv.close(self.window)
        self.app.wait_exit(10)


class Tidewatch(ProgramUnderTest):
    name = "tidewatch"
    exe = "Tidewatch.exe"
    main_class = "CMainFrame"
    start_caption = "Tidewatch v1.05(Build 1213) - Vellumry"
    menu_attach = ("文件", "Attatch to San10")
    menu_detach = ("文件", "Dettach from San10")
    menu_store = ("文件", "保存修改")
    menu_exit = ("文件", "退出")
    menu_load_fixdata = ("补丁", "LoadFixData")
    menu_save_fixdata = ("补丁", "SaveFixData")
    menu_about = ("帮助", "关于Tidewatch...")
    about_class = "TidewatchAbout"

    def __init__(self, drv, game_dir=None, label=None, args=()):
        super().__init__(drv, game_dir, label, args)
        for path in glob.glob(os.path.join(self.game_dir, "tidewatch", "*")):
            shutil.copy(path, self.folder)

    def showcase(self):
        """What the main job shows: the stand-in game (build 4) attached, its historical officers listed."""
        self.standin = StandIn(self.drv, 4)
        self.attach()
        self.page("历史武将")

    def attach(self, message=None):
        """Attaches; with message, expects that message box instead of a quiet attach."""
        if message is None:
            self.menu(self.menu_attach)
        else:
            self.menu(self.menu_attach, expect_dialog=True)
            self.expect_message(message)

    def page(self, caption):
        self.menu(("修改", caption))
        self.idle()

    def rows(self):
        return self.drv.lv_rows(self.main, name="ListView_Page")

    def fixdata_path(self):
        return os.path.join(self.folder, "FixData.dat")
