"""Rosterkin under Wine: started from its own folder whose vellumry.ini names the game folder."""

import e2e
from apps import ProgramUnderTest


class Rosterkin(ProgramUnderTest):
    name = "rosterkin"
    exe = "Rosterkin.exe"
    main_class = "TForm_Main"
    start_caption = "Rosterkin V1.6 三国志X新武将修改器"
    settings_file = "vellumry.ini"

    def settings(self, game_dir):
        # The same one-line file as Quillmere's: the game folder as Windows names it.
        return e2e.winpath(game_dir)
