"""Rosterkin under Wine on the demo's registered officers: find officers by 武力, choose one, change 武力, a skill,
the type, the surname (typed in Chinese), the father and the face (through the picker), confirm, store; exactly those
fields change (and the registration mark, which follows the type), the file keeps its size and the .bak is the file
as it was. Screenshots of the welcome window, the main window with the officer and the picker."""

import json
import os
import shutil

import e2e
from rosterkin_app import Rosterkin

SKILL_BOX, SKILL_BYTE, SKILL_BIT = "CB_S12", 1, 0x20  # 隐密: byte 1, bit 0x80 >> 2
SURNAME = "赵"
SURNAME_BIG5 = "bbaf000000"  # 趙
FATHER = 500


def dump(path):
    return json.loads(e2e.s10("tperson", "dump", path).stdout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    demo = e2e.make_demo(e2e.scratch_dir("edits-demo"))
    path = os.path.join(demo, "TPrsn", "TPERSON.S10")
    original = read(path)
    records = dump(path)["Records"]
    strongest = [650 + i for i, r in enumerate(records) if r["PrsnWuli"] == 99]
    e2e.expect(len(strongest) >= 2, "the demo has fewer than two officers with 武力 99")

    with e2e.Driver() as drv:
        r = Rosterkin(drv, demo, "edits")
        r.about(screenshot="rosterkin-welcome")
        r.open(path)
        e2e.expect_equal(len(r.rows()), 110, "officers listed after the read")
        e2e.expect_equal(r.rows()[109][1], "新武将110", "an officer without names")

        # 武 = 99 lists exactly the officers with 武力 99.
        drv.set_text(r.main, "99", name="Edit_SWuli")
        drv.click(r.main, name="Btn_ReSearch")
        listed = [int(row[0]) for row in r.rows()]
        e2e.expect_equal(sorted(listed), strongest, "officers listed for 武 99")

        officer = r.choose(1)
        i = officer - 650
        before = records[i]
        e2e.expect_equal(r.text("Edit_Wuli"), "99", "武力 in the form")
        drv.set_text(r.main, "77", name="Edit_Wuli")
        skill_was = drv.get_check(r.main, name=SKILL_BOX)
        drv.set_check(r.main, 0 if skill_was else 1, name=SKILL_BOX)
        new_type = (before["TPrsnType"] + 1) % 6 if before["TPrsnType"] != 255 else 2
        drv.select(r.main, index=new_type, name="ComboBox_Type")
        drv.type(r.main, SURNAME, name="Edit_Xing")
        drv.select(r.main, index=FATHER, name="ComboBox_Father")

        # The face, through the picker: the fourth slot of the first page is face 3.
        drv.click_at(r.main, name="Image_Face" if drv.find(r.main, name="Image_Face")["visible"] else "Image_NoFace")
        picker = drv.wait_window(cls="TfrmPic", pid=r.pid)
        e2e.screenshot("rosterkin-face-picker", picker)
        drv.click_at(drv.find(picker, name="Image4"))
        drv.wait_gone(picker)
        e2e.expect_equal(r.text("Edit_Face"), "3", "the face chosen in the picker")

        drv.click(r.main, name="Btn_MConfirm")
        r.idle()
        e2e.expect(r.pending_message() is None, f"confirming showed {r.pending_message()}")
        e2e.expect_equal(r.text("Edit_Xing"), SURNAME, "the surname shown again after the confirmation")
        row = next(row for row in r.rows() if int(row[0]) == officer)
        e2e.expect_equal((row[1].startswith(SURNAME), row[3]), (True, "77"), "the list's row after the confirmation")
        r.screenshot("rosterkin-main")
        r.store()

        # 撤销修改 shows the record again; a confirmed change that is read over is gone, and nothing is left to ask about.
        drv.set_text(r.main, "12", name="Edit_Wuli")
        drv.click(r.main, name="Btn_MCancel")
        r.idle()
        e2e.expect_equal(r.text("Edit_Wuli"), "77", "武力 after 撤销修改")
        drv.set_text(r.main, "12", name="Edit_Wuli")
        drv.click(r.main, name="Btn_MConfirm")
        r.idle()
        r.reload()
        r.idle()
        e2e.expect_equal(len(r.rows()), 110, "officers listed after reading again")
        row = next(row for row in r.rows() if int(row[0]) == officer)
        e2e.expect_equal(row[3], "77", "武力 listed after reading again")
        r.close()

    e2e.expect_equal(os.path.getsize(path), 28604, "the file's size")
    e2e.expect_file_bytes(path + ".bak", original, "the .bak")
    after = dump(path)["Records"]
    for n, (old, new) in enumerate(zip(records, after)):
        if n != i:
            e2e.expect_equal(new, old, f"record {n}")
    changed = {key for key in before if after[i][key] != before[key]}
    expected = {"PrsnWuli", "PrsnSkills", "TPrsnType", "PrsnXing", "PrsnFather", "PrsnFace"}
    if before["TPrsnMark"] != 1:
        expected.add("TPrsnMark")
    e2e.expect_equal(changed, expected, "the fields changed")
    e2e.expect_equal(after[i]["PrsnWuli"], 77, "武力")
    e2e.expect_equal(after[i]["PrsnSkills"][SKILL_BYTE] ^ before["PrsnSkills"][SKILL_BYTE], SKILL_BIT, "the skill")
    e2e.expect_equal(after[i]["TPrsnType"], new_type, "the type")
    e2e.expect_equal(after[i]["TPrsnMark"], 1, "the registration mark")
    e2e.expect_equal(after[i]["PrsnXing"]["hex"], SURNAME_BIG5, "the surname in Big5")
    e2e.expect_equal(after[i]["PrsnFather"], FATHER, "the father")
    e2e.expect_equal(after[i]["PrsnFace"], 3, "the face")
    # Byte for byte: nothing outside this record's changed fields (the header and the game's bytes included).
    record = 4 + 260 * i
    allowed = {record + 24, record + 25, record + 47 + SKILL_BYTE, record + 71, record + 62, record + 81, record + 82,
               record + 2, record + 3, record + 0, record + 1}
    stored = read(path)
    stray = [n for n, (a, b) in enumerate(zip(original, stored)) if a != b and n not in allowed]
    e2e.expect_equal(stray, [], "bytes changed outside the edited fields")


e2e.run(main)
