"""The player page and the Japanese-name button under Wine: money and the date confirmed and stored; a
Shift-JIS surname of a Japanese-edition save turned into Big5 by "所有 日文->中文" and stored; nothing else of
the file changes."""

import json
import os
import re
import shutil

import e2e
from quillmere_app import Quillmere


def dump(path):
    return json.loads(e2e.s10("save", "dump", path).stdout)


def main():
    demo = e2e.make_demo(e2e.scratch_dir("player-demo"))
    save = os.path.join(demo, "Save001.s10")
    e2e.s10("save", "set", save, "PrsnRecord[650].PrsnXing=hex:9da8")  # Shift-JIS 举
    os.remove(save + ".bak")
    original = os.path.join(demo, "Save001-original.s10")
    shutil.copy(save, original)
    start = dump(save)["SaveHeader"]

    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "player")
        q.open(save)
        q.page(0)
        drv.set_text(q.main, "4321", name="Edit_Money")
        drv.set_text(q.main, str(start["StartYear"] + 1), name="Edit_Year")
        drv.set_text(q.main, str(start["StartMonth"]), name="Edit_Month")
        drv.set_text(q.main, str(start["StartDay"]), name="Edit_Day")
        drv.click(q.main, name="Btn_Confirm")

        q.page(2)
        drv.click(q.main, name="Button_AllJisToBig5")
        q.store()
        q.close()

    after = dump(save)
    e2e.expect_equal(after["PlayerBlock"]["PlayerMoney"], 4321, "money")
    e2e.expect_equal(after["ElapsedTime"]["ElapsedTime"], 8 * 360, "a year later")
    e2e.expect_equal(after["PrsnRecord"][650]["PrsnXing"]["hex"][:4], "c17c", "the surname in Big5")
    e2e.expect_equal(after["PrsnRecord"][650]["PrsnXing"]["text"], "舉", "the surname's text")
    # Changed fields, as "Table[i].Field" paths: the three edits, and whatever the button did to the other new
    # officers' texts (it reads every one of them as Shift-JIS).
    changed = {line.split(":")[0] for line in e2e.s10("save", "diff", original, save).stdout.splitlines()}
    expected = {"PlayerBlock.PlayerMoney", "ElapsedTime.ElapsedTime", "PrsnRecord[650].PrsnXing"}
    e2e.expect(expected <= changed, f"missing changes: {sorted(expected - changed)}")
    others = changed - expected
    texts = re.compile(r"PrsnRecord\[(6[5-9]\d|7[0-5]\d)\]\.(PrsnXing|PrsnMing|PrsnZi|PrsnStoryText)$")
    e2e.expect(all(texts.match(path) for path in others), f"unexpected changes: {sorted(others)}")


e2e.run(main)
