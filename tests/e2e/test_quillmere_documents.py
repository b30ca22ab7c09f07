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
            e2e.expect_equal(q.caption(), q.start_caption + suffix + name, "caption")
            q.reload()
            q.store()
            e2e.expect_file_bytes(path + ".bak", before, name + ".bak")
            e2e.expect_file_bytes(path, before, name + " after an untouched store")
        q.screenshot("quillmere-player-page")

        # A name of neither kind: the message, then the open dialog again (cancelled here).
        other = os.path.join(demo, "data.s10")
        with open(other, "wb") as f:
            f.write(read(os.path.join(demo, "Save001.s10")))
        caption = q.caption()
        q.menu(q.menu_open, expect_dialog=True)
        q.answer_file_dialog(other)
        q.expect_message("请先打开一个存档文件或剧本文件！")
        q.answer_file_dialog(button="cancel")
        e2e.expect_equal(q.caption(), caption, "caption after a file of neither kind")

        # A read-only file: the store is refused with a message, the file and its .bak stay as they were.
        path = os.path.join(demo, "Save001.s10")
        q.open(path)
        before, bak = read(path), read(path + ".bak")
        os.chmod(path, 0o444)
        try:
            q.menu(q.menu_store, expect_dialog=True)
            box = q.expect_message()
            e2e.expect(box["text"] != "", "no message for a read-only file")
        finally:
            os.chmod(path, 0o644)
        e2e.expect_file_bytes(path, before, "read-only save")
        e2e.expect_file_bytes(path + ".bak", bak, "read-only save's .bak")
        q.close()


e2e.run(main)
