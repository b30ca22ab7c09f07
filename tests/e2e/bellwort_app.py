"""Bellwort under Wine: started from its own folder, which is also its working folder, where it keeps
Tessaline.ini with the game folder."""

import e2e
from apps import ProgramUnderTest


class Bellwort(ProgramUnderTest):
    name = "bellwort"
    exe = "Bellwort.exe"
    main_class = "TEditSaveFile"
    start_caption = "BellwortV1.2.6"
    settings_file = "Tessaline.ini"

    def settings(self, game_dir):
        return f"[TESSALINE]\r\nSanPath={e2e.winpath(game_dir)}\r\n"
