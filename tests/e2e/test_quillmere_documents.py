"""Quillmere opens, reloads and stores each demo file; a store keeps the old file as .bak and changes nothing
that was not edited; a file of neither kind asks again; a read-only file is reported and left as it was."""

import os

import e2e
from quillmere_app import Quillmere

SUFFIX = {"Save001.s10": "  当前存档：", "Save002.s10": "  当前存档：", "Sce001.s10": "  当前剧本："}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    demo = e2e.make_demo(e2e.scratch_dir("documents-demo"))
    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "documents")
        for name, suffix in SUFFIX.items():
            path = os.path.join(demo, name)
            before = read(path)
            q.open(path)
            e2e.expect_equal(q.caption(), "Quillmere V0.9.8f 三国志X存档修改器" + suffix + name, "caption")
            drv.menu(q.main, "文件(&F)", "重新载入(&R)")
            q.store()
            e2e.expect_file_bytes(path + ".bak", before, name + ".bak")
            e2e.expect_file_bytes(path, before, name + " after an untouched store")
        e2e.screenshot("quillmere-player-page", drv.info(q.main))

        # A name of neither kind: the message, then the open dialog again (cancelled here).
        other = os.path.join(demo, "data.s10")
        with open(other, "wb") as f:
            f.write(read(os.path.join(demo, "Save001.s10")))
        caption = q.caption()
        q.drv.menu(q.main, "文件(&F)", "打开存档或剧本(&O)")
        q.drv.file_dialog(q.drv.wait_dialog(q.pid), path=e2e.winpath(other))
        box = drv.wait_msgbox(q.pid)
        e2e.expect_equal(box["text"], "请先打开一个存档文件或剧本文件！", "message for a file of neither kind")
        drv.click(box, id=1)
        drv.file_dialog(drv.wait_dialog(q.pid), button="cancel")
        e2e.expect_equal(q.caption(), caption, "caption after a file of neither kind")

        # A read-only file: the store is refused with a message, the file and its .bak stay as they were.
        path = os.path.join(demo, "Save001.s10")
        q.open(path)
        before, bak = read(path), read(path + ".bak")
        os.chmod(path, 0o444)
        try:
            drv.menu(q.main, "文件(&F)", "保存修改(&S)")
            box = drv.wait_msgbox(q.pid)
            e2e.expect(box["text"] != "", "no message for a read-only file")
            drv.click(box, id=1)
        finally:
            os.chmod(path, 0o644)
        e2e.expect_file_bytes(path, before, "read-only save")
        e2e.expect_file_bytes(path + ".bak", bak, "read-only save's .bak")
        q.close()


e2e.run(main)
