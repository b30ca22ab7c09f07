"""What a player repeats and what can go wrong between two stores, under Wine: storing twice refreshes the .bak;
a save the game rewrote meanwhile is not overwritten without an answer; closing with confirmed but unstored
changes asks, and each answer does what it says."""

import json
import os

import e2e
from quillmere_app import Quillmere


def read(path):
    with open(path, "rb") as f:
        return f.read()


def set_money(q, amount):
    q.page(0)
    q.drv.set_text(q.main, str(amount), name="Edit_Money")
    q.drv.click(q.main, name="Btn_Confirm")
    q.idle()


def money(path):
    return json.loads(e2e.s10("save", "dump", path).stdout)["PlayerBlock"]["PlayerMoney"]


def main():
    demo = e2e.make_demo(e2e.scratch_dir("stores-demo"))
    path = os.path.join(demo, "Save001.s10")
    original = read(path)
    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "stores")
        q.open(path)

        # Two stores: the backup is the file as the first store left it, not the file from before both.
        set_money(q, 1111)
        q.store()
        after_first = read(path)
        e2e.expect_file_bytes(path + ".bak", original, "the .bak after the first store")
        set_money(q, 2222)
        q.store()
        e2e.expect_file_bytes(path + ".bak", after_first, "the .bak after the second store")
        e2e.expect_equal(money(path), 2222, "money after the second store")

        # The game saves into the same slot: storing asks; "no" leaves the game's file alone.
        with open(path, "r+b") as f:
            f.seek(100)
            f.write(b"\x5a")
        by_game = read(path)
        set_money(q, 3333)
        q.menu(q.menu_store, expect_dialog=True)
        box = q.wait_message()
        e2e.expect("Save001.s10" in box["text"], f"the question names the file: {box['text']!r}")
        q.answer(box, "no")
        e2e.expect_file_bytes(path, by_game, "the game's file after answering no")
        # Asked again and answered yes: our bytes go in, the game's file becomes the backup.
        q.menu(q.menu_store, expect_dialog=True)
        q.answer(q.wait_message(), "yes")
        q.idle()
        e2e.expect_file_bytes(path + ".bak", by_game, "the .bak after overwriting the game's file")
        e2e.expect_equal(money(path), 3333, "money after overwriting")

        # Closing with a confirmed change: cancel keeps the window, no drops the change.
        set_money(q, 4444)
        q.close(answer="cancel")
        q.close(answer="no")
        e2e.expect_equal(money(path), 3333, "money after closing without storing")

        # And yes stores before the window goes.
        q = Quillmere(drv, demo, "stores-again")
        q.open(path)
        set_money(q, 5555)
        q.close(answer="yes")
        e2e.expect_equal(money(path), 5555, "money after closing with yes")

        # Nothing confirmed since the last store: closing asks nothing.
        q = Quillmere(drv, demo, "stores-clean")
        q.open(path)
        q.close()


e2e.run(main)
