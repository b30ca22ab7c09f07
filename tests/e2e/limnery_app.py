"""Limnery under Wine: it keeps no settings file; a "提醒" message box comes before its main window. The grid's
cells are Image1..Image28 (with Label1..Label28), the editing area EImage1 (large, with the frame) to EImage5,
the buttons Button1 "应用(&A)", Button2 "导入SFX(&S)", Button3 "导出SXF(&P)" and Button4 "导入SXF(&I)"; the
historical panel is the window TfrmPanel."""

import os

import e2e
from apps import ProgramUnderTest

# The tabs in order: small, large, tiny, small left, small right.
TAB_SMALL, TAB_LARGE, TAB_TINY, TAB_LEFT, TAB_RIGHT = range(5)
# Edit image n holds kind n - 1.
LARGE, SMALL, SMALL_LEFT, SMALL_RIGHT, TINY = range(5)


class Limnery(ProgramUnderTest):
    name = "limnery"
    exe = "Limnery.exe"
    main_class = "TfrmMain"
    start_caption = "Limnery - []"
    welcome_class = "#32770"  # the "提醒" box
    menu_new = ("文件(&F)", "新建(&N)")
    menu_open = ("文件(&F)", "打开(&O)...")
    menu_store = ("文件(&F)", "保存(&S)")
    menu_save_as = ("文件(&F)", "另存为(&A)...")
    menu_close_file = ("文件(&F)", "关闭(&C)")
    menu_exit = ("文件(&F)", "退出(&X)")
    menu_merge = ("编辑(&E)", "导入(&I)...")
    menu_appended = ("编辑(&E)", "追加头像(&A)")
    menu_historical = ("编辑(&E)", "史实头像(&H)")
    menu_panel = ("显示(&V)", "史实面板(&H)")
    menu_save_empty = ("选项(&O)", "保存空白头像(&I)")
    menu_save_packed = ("选项(&O)", "压缩保存(&P)")
    menu_about = ("帮助(&H)", "关于(&A)...")
    about_class = "TfrmAbout"

    def wait_loaded(self, path):
        name = os.path.basename(path)
        e2e.wait_until(lambda: self.caption() == f"Limnery - [{name}]",
                       lambda: f"the caption {self.caption()!r} does not name {name!r}")

    def showcase(self):
        """What the main job shows: the demo's appended archive with its first face in the editing area."""
        self.open(os.path.join(self.game_dir, "GRP", "GrpAFace.s10"))
        self.select_cell(1)

    # --- the grid ---------------------------------------------------------------------------------------------
    def tab(self, index):
        self.drv.tab_select(self.main, index=index, cls="SysTabControl32")

    def select_cell(self, n):
        """A left click on cell n; returns whether it returned (False: a question is up)."""
        return self.drv.click_at(self.main, name=f"Image{n}")["returned"]

    def cell_label(self, n):
        return self.drv.get_text(self.main, name=f"Label{n}")

    def cell_enabled(self, n):
        return self.drv.info(self.main, name=f"Image{n}")["enabled"]

    def scroll_to(self, position):
        return self.drv.call("scroll", hwnd=self.main["hwnd"], name="ScrollBar1", position=position)

    def scroll_info(self):
        return self.drv.call("scroll_info", hwnd=self.main["hwnd"], name="ScrollBar1")

    def grid_popup(self, n, caption):
        """Right-clicks cell n and chooses caption from its popup menu; returns whether it returned."""
        self.open_popup(f"Image{n}")
        return self.drv.call("popup_menu", hwnd=self.main["hwnd"], path=[caption])["returned"]

    def open_popup(self, control):
        """A right click on a control; popup_menu then waits for the menu it opens (the program stays
        responsive while a popup runs its loop, so the click's own return says nothing)."""
        self.drv.click_at(self.main, name=control, button="right")

    # --- the editing area -------------------------------------------------------------------------------------
    def image_popup(self, image, caption):
        """Right-clicks edit image (LARGE...TINY) and chooses caption; returns whether it returned."""
        self.open_popup(f"EImage{image + 1}")
        return self.drv.call("popup_menu", hwnd=self.main["hwnd"], path=[caption])["returned"]

    def drag_frame(self, points):
        """Drags over the large picture through client points [(x, y), ...]."""
        self.drv.call("drag", hwnd=self.main["hwnd"], name="EImage1", points=[list(p) for p in points])

    def apply(self):
        return self.drv.click(self.main, name="Button1")["returned"]

    def apply_enabled(self):
        return self.drv.info(self.main, name="Button1")["enabled"]

    def import_sxf(self, path):
        self.drv.click(self.main, name="Button4")
        self.answer_file_dialog(path)
        self.idle()

    def save_as(self, path):
        self.menu(self.menu_save_as, expect_dialog=True)
        self.answer_file_dialog(path)
        self.wait_loaded(path)

    # --- the historical panel ---------------------------------------------------------------------------------
    def panel(self):
        return self.drv.wait_window(cls="TfrmPanel", pid=self.pid)

    def panel_button(self, name):
        """Presses a panel button (btnLOpen, btnSaveAll...); returns whether it returned."""
        return self.drv.click(self.panel(), name=name)["returned"]

    def panel_open(self, row, path):
        """Opens path in a panel row ("L", "S" or "T")."""
        e2e.expect(not self.panel_button(f"btn{row}Open"), "the row's open button showed no dialog")
        self.answer_file_dialog(path)
        self.idle()
        e2e.expect_equal(self.drv.get_text(self.panel(), name=f"edt{row}FileName"), e2e.winpath(path),
                         f"row {row}'s file name")
