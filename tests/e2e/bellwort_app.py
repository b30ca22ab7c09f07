"""Bellwort under Wine: started from its own folder, which is also its working folder, where it keeps
Tessaline.ini with the game folder (without that file it asks for the folder in TSelectDirectory first)."""

import configparser
import os

import e2e
from apps import ProgramUnderTest


class Bellwort(ProgramUnderTest):
    name = "bellwort"
    exe = "Bellwort.exe"
    main_class = "TEditSaveFile"
    start_caption = "BellwortV1.2.6"
    settings_file = "Tessaline.ini"
    menu_open = ("檔案 (&F)", "開啟檔案 (&O)")
    menu_reload = ("重新載入 (&R)",)
    menu_store = ("檔案 (&F)", "儲存檔案 (&S)")
    menu_exit = ("檔案 (&F)", "結束 (&E)")
    menu_about = ("關於 (&A)",)
    about_class = "TAbout"
    pages = ("武將", "勢力", "城市", "地域", "寶物", "部隊", "玩家")

    def __init__(self, drv, game_dir=None, label=None, args=(), settings=True):
        """settings=False: a first start, without Tessaline.ini."""
        self.write_settings = settings
        super().__init__(drv, game_dir, label, args)

    def settings(self, game_dir):
        if not self.write_settings:
            return None
        return f"[TESSALINE]\r\nSanPath={e2e.winpath(game_dir)}\r\n"

    @staticmethod
    def settings_of(folder):
        """Tessaline.ini's keys (in lower case) and values."""
        parser = configparser.ConfigParser(interpolation=None)
        with open(os.path.join(folder, "Tessaline.ini"), encoding="latin-1") as f:
            parser.read_string(f.read())
        return dict(parser["TESSALINE"]) if parser.has_section("TESSALINE") else {}

    def wait_loaded(self, path):
        # The status bar's third panel names the open file.
        name = os.path.basename(path).lower()
        e2e.wait_until(lambda: self.status()[2].lower().endswith(name) or self.pending_message() is not None,
                       lambda: f"{path} did not open: {self.status()}")
        e2e.expect(self.pending_message() is None, f"opening {path} showed {self.pending_message()}")

    def status(self):
        return self.drv.call("sb_texts", **self._control("StatusBar1"))["panels"]

    def tool_buttons(self):
        return self.drv.call("tb_buttons", **self._control("ToolBar1"))["buttons"]

    def _control(self, name):
        return {"hwnd": self.control(name)["hwnd"]}

    def text(self, name):
        return self.drv.get_text(self.main, name=name)

    def click_for_dialog(self, name):
        """Clicks a button that opens a dialog (the program waits in it)."""
        returned = self.drv.click(self.main, name=name).get("returned", True)
        e2e.expect(not returned, f"{name} opened no dialog")

    def menu(self, path, expect_dialog=False):
        # The first file dialog starts COM, which takes seconds on a busy machine.
        returned = self.drv.menu(self.main, *path, timeout=20000).get("returned", True)
        if expect_dialog:
            e2e.expect(not returned, f"{' > '.join(path)} opened no dialog")
        elif expect_dialog is False:
            e2e.expect(returned, f"{' > '.join(path)} opened a dialog: {self.pending_message()}")
        return returned

    def wake(self):
        """After a dialog closed by a sent click: a posted message ends the program's wait in its dialog loop, as
        the mouse or a key would."""
        self.drv.post(self.main, 0)  # WM_NULL
        self.idle()

    def page(self, index):
        self.drv.tab_select(self.main, index=index, cls="SysTabControl32")

    def store_expecting_done(self):
        self.menu(self.menu_store, expect_dialog=True)
        self.expect_message("儲存完成")

    def showcase(self):
        """What the main job shows: officer 650 of the demo's Save003.s10."""
        self.open(os.path.join(self.game_dir, "Save003.s10"))
