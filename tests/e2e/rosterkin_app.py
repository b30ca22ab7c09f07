"""Rosterkin under Wine: started from its own folder whose vellumry.ini names the game folder (so it never asks
for one), past its welcome window."""

import os

import e2e
from apps import ProgramUnderTest


class Rosterkin(ProgramUnderTest):
    name = "rosterkin"
    exe = "Rosterkin.exe"
    main_class = "TForm_Main"
    start_caption = "Rosterkin1.7 三国志X新武将修改器"
    welcome_class = "TForm_Help"
    settings_file = "vellumry.ini"
    menu_open = ("文件(&F)", "打开新武将档(&O)")
    menu_reload = ("文件(&F)", "重新载入(&R)")
    menu_store = ("文件(&F)", "保存新武将档(&S)")
    menu_exit = ("文件(&F)", "退出(&X)")
    menu_about = ("关于(&A)", "帮助(&H)")
    about_class = "TForm_Help"

    def settings(self, game_dir):
        # The same one-line file as Quillmere's: the game folder as Windows names it.
        return e2e.winpath(game_dir)

    def wait_loaded(self, path):
        # The caption ends with the file's path once it is loaded.
        e2e.wait_until(lambda: self.caption().endswith(e2e.winpath(path)),
                       lambda: f"the caption {self.caption()!r} does not end with {e2e.winpath(path)!r}")

    def showcase(self):
        """What the main job shows: the demo file with its first officer chosen."""
        self.open(os.path.join(self.game_dir, "TPrsn", "TPERSON.S10"))
        self.choose(0)

    def rows(self):
        """The list's rows: [number, name, 统率, 武力, 智力, 政治, 魅力]."""
        return self.drv.lv_rows(self.main, name="ListView_SelPrsn")["rows"]

    def choose(self, row):
        """Selects a row of the list and waits until the form shows its officer; returns the officer number."""
        number = int(self.rows()[row][0])
        self.drv.lv_select(self.main, [row], name="ListView_SelPrsn")
        e2e.wait_until(lambda: self.text("Label_Current").startswith(f"当前武将：{number}."),
                       lambda: f"the form shows {self.text('Label_Current')!r}, not officer {number}")
        return number

    def text(self, control):
        return self.drv.get_text(self.main, name=control)
