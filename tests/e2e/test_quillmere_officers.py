"""The officer pages under Wine: find officers by 武力, edit several at once (loyalty and a skill), store, and
find exactly those fields of exactly those officers changed. Screenshots of the three pages. (Picking a relative
and a face: test_quillmere_picks.py.)"""

import json
import os
import re
import shutil

import e2e
from quillmere_app import Quillmere

LOYALTY = 123
SKILL_BOX = "CB_S01"  # 训练: byte 0, bit 0x40


def dump(path):
    return json.loads(e2e.s10("save", "dump", path).stdout)


def main():
    demo = e2e.make_demo(e2e.scratch_dir("officers-demo"))
    save = os.path.join(demo, "Save001.s10")
    original = os.path.join(demo, "Save001-original.s10")
    shutil.copy(save, original)
    officers = dump(save)["PrsnRecord"]

    # A war value that several officers share.
    counts = {}
    for n, record in enumerate(officers):
        if record and "PrsnWuli" in record and record["PrsnWuli"] > 0:  # special persons keep no abilities
            counts.setdefault(record["PrsnWuli"], []).append(n)
    wuli, expected = max(counts.items(), key=lambda kv: len(kv[1]))
    e2e.expect(len(expected) >= 3, "the demo save has no war value shared by three officers")

    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "officers")
        q.open(save)
        q.screenshot("quillmere-page0-player")

        # Search page: 武力 = wuli lists exactly those officers.
        q.page(1)
        drv.set_text(q.main, str(wuli), name="Edit_SWuli")
        drv.click(q.main, name="Btn_ReSearch")
        rows = drv.lv_rows(q.main, name="ListView_Prsn")
        listed = sorted(int(r[0]) for r in rows["rows"])
        e2e.expect_equal(listed, expected, f"officers listed for 武力 {wuli}")
        drv.lv_select(q.main, [0, 1, 2], name="ListView_Prsn")
        chosen = sorted(int(r[0]) for r in drv.lv_rows(q.main, name="ListView_Prsn")["rows"][:3])
        q.screenshot("quillmere-page1-search")

        # Officer page: three officers at once.
        drv.click(q.main, name="Btn_Go")
        e2e.expect(drv.find(q.main, name="ComboBox_CurPrsn")["visible"], "the officer page is not shown")
        drv.set_text(q.main, str(LOYALTY), name="Edit_MZhongcheng")
        drv.set_check(q.main, 1, name=SKILL_BOX)
        drv.click(q.main, name="Btn_MConfirm")
        q.screenshot("quillmere-page2-officers")
        q.store()
        q.close()

    diff = e2e.s10("save", "diff", original, save).stdout.strip().splitlines()
    changed = {}
    for line in diff:
        m = re.match(r"PrsnRecord\[(\d+)\]\.(\w+)", line)
        e2e.expect(m is not None, f"a field outside the officers changed: {line}")
        changed.setdefault(int(m.group(1)), set()).add(m.group(2))
    e2e.expect(set(changed) <= set(chosen), f"officers changed {sorted(changed)}, chosen {chosen}")
    after = dump(save)["PrsnRecord"]
    for n in chosen:
        e2e.expect(changed.get(n, set()) <= {"PrsnZhongcheng", "PrsnSkills"}, f"officer {n}: {changed.get(n)}")
        e2e.expect_equal(after[n]["PrsnZhongcheng"], LOYALTY, f"officer {n}'s loyalty")
        e2e.expect(after[n]["PrsnSkills"][0] & 0x40, f"officer {n} lacks 训练")
        # Every other skill bit is as it was.
        e2e.expect_equal([b & ~0x40 if i == 0 else b for i, b in enumerate(after[n]["PrsnSkills"])],
                         [b & ~0x40 if i == 0 else b for i, b in enumerate(officers[n]["PrsnSkills"])],
                         f"officer {n}'s other skills")


e2e.run(main)
