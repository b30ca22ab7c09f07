"""Rosterkin under Wine on the Japanese edition's file: reading or storing before any file asks for one in its own
words; a file too short is refused and the open one stays; "此人日文-->中文" and "所有武将日文-->中文" turn the
Shift-JIS names and biographies into the Chinese file's Big5 text; closing with that unstored asks; the store changes
the texts and nothing else."""

import json
import os

import e2e
from rosterkin_app import Rosterkin

TEXTS = ("PrsnXing", "PrsnMing", "PrsnZi", "PrsnStoryText")


def dump(path, *options):
    return json.loads(e2e.s10("tperson", "dump", *options, path).stdout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    demo = e2e.make_demo(e2e.scratch_dir("japanese-demo"))
    chinese = dump(os.path.join(demo, "TPrsn", "TPERSON.S10"))["Records"]
    path = os.path.join(demo, "TPrsn-JP", "TPERSON.S10")
    original = read(path)
    japanese = dump(path)["Records"]
    short = os.path.join(demo, "short", "TPERSON.S10")
    os.makedirs(os.path.dirname(short))
    with open(short, "wb") as f:
        f.write(original[:28603])

    with e2e.Driver() as drv:
        r = Rosterkin(drv, demo, "japanese")
        # Without a file: each command asks in its own words, then offers the open dialog.
        r.menu(r.menu_reload, expect_dialog=True)
        r.expect_message("请先打开一个存档文件！")
        r.answer_file_dialog(button="cancel")
        r.menu(r.menu_store, expect_dialog=True)
        r.expect_message("请先打开新武将登陆文件！")
        r.answer_file_dialog(path)
        r.wait_loaded(path)

        # A file too short for 110 records is refused; the open file stays.
        r.menu(r.menu_open, expect_dialog=True)
        r.answer_file_dialog(short)
        box = r.expect_message()
        e2e.expect("28603" in box["text"] and "28604" in box["text"], f"the refusal: {box['text']!r}")
        e2e.expect(r.caption().endswith(e2e.winpath(path)), f"the caption after the refusal: {r.caption()!r}")

        r.choose(0)
        # The arrow keys in the list choose the officer the form shows.
        for key, officer in (("down", 651), ("up", 650)):
            drv.key(r.main, key, name="ListView_SelPrsn")
            e2e.wait_until(lambda: r.text("Label_Current").startswith(f"当前武将：{officer}."),
                           lambda: f"after {key} the form shows {r.text('Label_Current')!r}, not officer {officer}")
        drv.click(r.main, name="Button1")
        r.idle()
        e2e.expect_equal(r.text("Edit_Xing"), "李", "the first officer's surname after 此人日文-->中文")
        e2e.expect_equal(r.text("Label_Current"), "当前武将：650.李靖", "the officer the form names")
        e2e.expect_equal(r.rows()[0][1], "李靖 药师", "the list's first officer after 此人日文-->中文")
        drv.click(r.main, name="Button2")
        r.idle()
        e2e.expect_equal(r.rows()[2][1], "岳飞 鹏举", "the list's third officer after 所有武将日文-->中文")
        r.screenshot("rosterkin-japanese")
        r.close(answer="cancel")  # converted, not stored: closing asks
        r.store()
        r.close()

    e2e.expect_equal(os.path.getsize(path), 28604, "the file's size")
    e2e.expect_file_bytes(path + ".bak", original, "the .bak")
    after = dump(path)["Records"]
    for n, (old, new, wanted) in enumerate(zip(japanese, after, chinese)):
        for key in old:
            if key in TEXTS:
                e2e.expect_equal(new[key], wanted[key], f"record {n}'s {key}")
            else:
                e2e.expect_equal(new[key], old[key], f"record {n}'s {key}")  # the reading too


e2e.run(main)
