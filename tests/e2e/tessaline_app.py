"""Tessaline under Wine: started from its own folder, where it keeps TESSALINE.INI with the game folder."""

import e2e
from apps import ProgramUnderTest


class Tessaline(ProgramUnderTest):
    name = "tessaline"
    exe = "Tessaline.exe"
    main_class = "TESSALINE"
    start_caption = "Tessaline1.13全球版"
    settings_file = "TESSALINE.INI"

    def settings(self, game_dir):
        return f"[Config]\r\nSANX_PATH={e2e.winpath(game_dir)}\r\n"
