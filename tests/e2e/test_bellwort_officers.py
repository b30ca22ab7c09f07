"""Bellwort under Wine, from its first start in an empty folder: the game folder chosen in TSelectDirectory and
kept in Tessaline.ini; a short save refused with the open document kept; officer 650 of Save003.s10 found by
number, edited (武力, status, a skill, 親密, a portrait from the picker) and written; two stores with backups on,
exactly those bytes changed, 000_ the file as it was and 001_ the first store; a read-only save refused and left as
it was; Save005.s10 with its bad references shown. Screenshots of the folder chooser, the officer page in both
sizes, the picker, the about box and a Save005 officer."""

import os
import shutil
import stat

import e2e
from bellwort_app import Bellwort

OFFICER = 650
RECORD = 117692  # officer 650's record in a long save
FRIENDSHIP = 275255  # 親密 of officer 650
WM_COMMAND, LBN_DBLCLK = 0x0111, 2
SKILL_BOX = "CheckBox9"  # 火矢: byte +61, bit 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


def differing(a, b):
    e2e.expect_equal(len(a), len(b), "the file's size")
    return {i for i in range(len(a)) if a[i] != b[i]}


def opened(items, level, entry):
    """Whether the folder list shows entry's folder: entry at its level, and only deeper entries after it."""
    return (len(items) > level and items[level] == entry
            and all(len(text) - len(text.lstrip(" ")) > 2 * level for text in items[level + 1:]))


def choose_folder(b, folder):
    """Walks TSelectDirectory to folder: the drive, then one double click per folder, then 選擇."""
    drv = b.drv
    box = drv.wait_window(cls="TSelectDirectory", pid=b.pid)
    path = e2e.winpath(folder).rstrip("\\")
    drive, *parts = path.split("\\")
    drv.select(box, item=drive, name="DriveComboBox1")
    listbox = drv.find(box, name="DirectoryListBox1")
    for level, part in enumerate(parts, start=1):
        # Each level is indented two spaces further than the one above.
        entry = "  " * level + part
        items = drv.items(listbox)["items"]
        e2e.expect(entry in items, f"{entry!r} is not listed in {items}")
        drv.select(listbox, index=items.index(entry))
        drv.send(box, WM_COMMAND, (LBN_DBLCLK << 16) | listbox["id"], listbox["hwnd"])
        e2e.wait_until(lambda: opened(drv.items(listbox)["items"], level, entry), f"{entry!r} did not open")
    e2e.screenshot("bellwort-select-directory", box)
    drv.click(box, name="Button1")
    drv.wait_gone(box)
    b.wake()


def ask(b, text):
    """Answers the input box the program shows now with text."""
    box = b.drv.wait_window(cls="VellumryInputBox", pid=b.pid)
    b.drv.set_text(box, text, cls="Edit")
    b.drv.click(box, caption="OK")
    b.drv.wait_gone(box)
    b.wake()


def main():
    demo = e2e.make_demo(e2e.scratch_dir("bellwort-officers-game"))
    save = os.path.join(demo, "Save003.s10")
    original = read(save)

    with e2e.Driver() as drv:
        b = Bellwort(drv, demo, "bellwort-officers", settings=False)
        choose_folder(b, demo)
        b.idle()

        # A short save is refused with the reason; then the long one opens.
        b.menu(b.menu_open, expect_dialog=True)
        b.answer_file_dialog(os.path.join(demo, "Save004.s10"))
        refused = b.wait_message()
        e2e.expect("Save004.s10" in refused["text"], f"the refusal names the file: {refused['text']}")
        b.answer(refused)
        b.open(save)
        e2e.expect_equal(b.status()[2].lower(), e2e.winpath(save).lower(), "the file in the status bar")

        # Officer 650 by number; his boxes.
        b.click_for_dialog("CoSearchSoldierNo")
        ask(b, str(OFFICER))
        drv.wait_text(b.main, str(OFFICER), name="EditID")
        drv.set_text(b.main, "300", name="EditM2")
        drv.select(b.main, item="未發現", name="ComboType")
        drv.set_check(b.main, 1 - drv.get_check(b.main, name=SKILL_BOX), name=SKILL_BOX)
        drv.set_text(b.main, "77", name="EditA5")

        # The picker, a page back from the officer's portrait, and a double click on its first cell.
        b.click_for_dialog("CoSoldier6")
        picker = drv.wait_window(cls="TSoldierImage", pid=b.pid)
        drv.click(picker, name="CoImage1")
        label = drv.get_text(picker, name="Label1")
        e2e.screenshot("bellwort-picker", picker)
        chosen = int(label.split()[1])
        drv.click_at(picker, button="double", name="Image1")
        drv.wait_gone(picker)
        b.wake()
        e2e.expect_equal(b.text("EditFace"), str(chosen), "the portrait taken from the picker")
        b.screenshot("bellwort-officer-page")
        drv.click(b.main, name="CoWrite")
        b.idle()
        e2e.expect(b.pending_message() is None, f"writing showed {b.pending_message()}")

        # Backups on; two stores.
        b.menu(("設定 (&S)", "備份儲存檔案"))
        b.store_expecting_done()
        first = read(save)
        b.store_expecting_done()
        e2e.expect_file_bytes(os.path.join(demo, "000_Save003.s10"), original, "000_Save003.s10")
        e2e.expect_file_bytes(os.path.join(demo, "001_Save003.s10"), first, "001_Save003.s10")
        e2e.expect_equal(read(save), first, "the second store of the same document")
        allowed = {RECORD + 38, RECORD + 18, RECORD + 19, RECORD + 61, RECORD + 8, RECORD + 9, FRIENDSHIP}  # 武力, status, 火矢, face
        changed = differing(original, first)
        e2e.expect(changed <= allowed and {RECORD + 38, RECORD + 61, FRIENDSHIP} <= changed,
                   f"bytes changed: {sorted(changed)}, allowed {sorted(allowed)}")
        e2e.expect_equal(first[RECORD + 38], 300 & 0xFF, "武力 300 in one byte")
        e2e.expect_equal(first[FRIENDSHIP], 77, "親密")

        # A read-only save: the store is refused and nothing changes.
        os.chmod(save, stat.S_IREAD)
        b.menu(b.menu_store, expect_dialog=True)
        refused = b.wait_message()
        e2e.expect(refused["text"] != "儲存完成", "a store into a read-only file said it was done")
        b.answer(refused)
        os.chmod(save, stat.S_IREAD | stat.S_IWRITE)
        e2e.expect_equal(read(save), first, "the read-only save")
        e2e.expect(not os.path.exists(os.path.join(demo, "002_Save003.s10")), "a backup of a refused store")

        # The big list, then back.
        drv.click(b.main, name="CoSoldier12")
        b.screenshot("bellwort-officer-list-big")
        drv.click(b.main, name="CoSoldier12")
        b.about(screenshot="bellwort-about")

        # Save005: every officer with a bad reference shows none and nothing breaks.
        b.open(os.path.join(demo, "Save005.s10"))
        b.click_for_dialog("CoSearchSoldierNo")
        ask(b, "614")  # face 900: no portrait
        drv.wait_text(b.main, "614", name="EditID")
        b.screenshot("bellwort-save005-officer")
        b.close()
    # Wine writes the settings file out when the program ends.
    ini = Bellwort.settings_of(b.folder)
    e2e.expect_equal(ini.get("sanpath", "").rstrip("\\").lower(), e2e.winpath(demo).rstrip("\\").lower(),
                     "SanPath chosen at the first start")
    e2e.expect(ini.get("lastopenfile", "").lower().endswith("save005.s10"), f"LastOpenFile: {ini}")
    e2e.expect_equal(ini.get("backup"), "1", "Backup after closing")


e2e.run(main)
