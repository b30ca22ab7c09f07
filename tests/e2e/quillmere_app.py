"""Quillmere under Wine: started from its own folder whose vellumry.ini names the game folder (so it never asks
for one), past its welcome box."""

import os

import e2e
from apps import ProgramUnderTest


class Quillmere(ProgramUnderTest):
    name = "quillmere"
    exe = "Quillmere.exe"
    main_class = "TForm_Main"
    start_caption = "Quillmere V0.9.8f 三国志X存档修改器"
    welcome_class = "TForm_Help"
    settings_file = "vellumry.ini"
    menu_open = ("文件(&F)", "打开存档或剧本(&O)")
    menu_reload = ("文件(&F)", "重新载入(&R)")
    menu_store = ("文件(&F)", "保存修改(&S)")
    menu_exit = ("文件(&F)", "退出(&X)")
    menu_about = ("关于(&A)", "关于 Quillmere(&H)")
    about_class = "TForm_Help"

    def settings(self, game_dir):
        # One line without a line end: the game folder as Windows names it.
        return e2e.winpath(game_dir)

    def wait_loaded(self, path):
        # The caption ends with the file's name once it is loaded.
        name = os.path.basename(path)
        e2e.wait_until(lambda: self.caption().endswith(name),
                       lambda: f"the caption {self.caption()!r} does not end with {name!r}")

    def showcase(self):
        """What the main job shows: the demo save on the officer page."""
        self.open(os.path.join(self.game_dir, "Save001.s10"))
        self.page(2)

    def page(self, index):
        self.drv.tab_select(self.main, index=index, cls="SysTabControl32")
