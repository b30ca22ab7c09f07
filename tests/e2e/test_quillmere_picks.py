"""Picks on Quillmere's officer page under Wine: a relative through a purple label and the search page, a face
in the picker. Screenshot of the picker."""

import os

import e2e
from quillmere_app import Quillmere


def main():
    demo = e2e.make_demo(e2e.scratch_dir("picks-demo"))
    save = os.path.join(demo, "Save001.s10")
    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "picks")
        q.open(save)
        # A relative through the purple label: the search page, a row, back to the officer page.
        q.page(2)
        label = drv.find(q.main, name="Label_Father")
        drv.click_at(label, button="double")
        rows = drv.lv_rows(q.main, limit=5, name="ListView_Prsn")  # every officer is listed: read the first few
        e2e.expect_equal(drv.get_text(q.main, name="Btn_Go"), "返回选择-->", "the go button during a pick")
        father = int(rows["rows"][4][0])
        drv.lv_select(q.main, [4], name="ListView_Prsn")
        drv.click(q.main, name="Btn_Go")
        picked = drv.items(q.main, limit=0, name="ComboBox_Father")  # the selection, not every officer's name
        e2e.expect_equal(picked["selected"], father, "the picked father")

        # A face from the picker.
        drv.click_at(q.main, name="Image_Face")
        picker = drv.wait_window(cls="TfrmPic", pid=q.pid)
        e2e.screenshot("quillmere-face-picker", picker)
        slot = drv.find(picker, name="Image4")
        drv.click_at(slot)
        drv.wait_gone(picker)
        e2e.expect_equal(drv.get_text(q.main, name="Edit_MFace"), "3", "face chosen in the first page's fourth slot")
        q.close()



e2e.run(main)
