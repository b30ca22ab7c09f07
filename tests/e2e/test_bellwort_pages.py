"""Bellwort's seven pages under Wine on Save003.s10: each page shown (screenshots of all seven), the friendship of
the selected corps' force set to 55 with the track bar and written, spies sent to every city from the player page;
the store changes exactly the friendship both ways and the spy bytes. Then Save005.s10 with its references to
nobody: every page shown without a message."""

import os

import e2e
from bellwort_app import Bellwort

FORCES, FORCE_STRIDE, RELATION = 2489, 66, 15
SPIES, CITIES = 275776, 50
FRIENDSHIP = 55


def read(path):
    with open(path, "rb") as f:
        return f.read()


def relation_at(offset):
    """(force, other) of a friendship byte, or None."""
    force, at = divmod(offset - FORCES, FORCE_STRIDE)
    if offset < FORCES or force >= 50 or not RELATION <= at < RELATION + 50:
        return None
    return force, at - RELATION


def main():
    demo = e2e.make_demo(e2e.scratch_dir("bellwort-pages-game"))
    save = os.path.join(demo, "Save003.s10")
    original = read(save)

    with e2e.Driver() as drv:
        b = Bellwort(drv, demo, "bellwort-pages")
        b.open(save)
        for index, name in enumerate(Bellwort.pages):
            b.page(index)
            b.idle()
            e2e.expect(b.pending_message() is None, f"page {name} showed {b.pending_message()}")
            b.screenshot(f"bellwort-page{index}")

        # 勢力: the friendship with the first force of the list.
        b.page(1)
        drv.call("trackbar", hwnd=b.control("TrackKing2")["hwnd"], position=FRIENDSHIP)
        drv.wait_text(b.main, str(FRIENDSHIP), name="EditKingFriend")
        drv.click(b.main, name="CoWrite")
        b.idle()
        e2e.expect(b.pending_message() is None, f"writing the forces page showed {b.pending_message()}")

        # 玩家: spies everywhere.
        b.page(6)
        b.click_for_dialog("CoPlayer1")
        b.expect_message("天眼設定完成")
        b.store_expecting_done()

        stored = read(save)
        changed = [i for i in range(len(stored)) if stored[i] != original[i]]
        spies = set(range(SPIES, SPIES + 2 * CITIES))
        for i in range(SPIES, SPIES + 2 * CITIES):
            e2e.expect_equal(stored[i], 3 if i < SPIES + CITIES else 0xFF, f"spy byte {i}")
        pairs = set()
        for i in changed:
            if i in spies:
                continue
            pair = relation_at(i)
            e2e.expect(pair is not None, f"byte {i} changed, neither a spy nor a friendship byte")
            e2e.expect_equal(stored[i], FRIENDSHIP, f"friendship at {i}")
            pairs.add(pair)
        e2e.expect(all((other, force) in pairs for force, other in pairs), f"friendship one way only: {pairs}")

        # Save005: every page over references to nobody.
        b.open(os.path.join(demo, "Save005.s10"))
        for index, name in enumerate(Bellwort.pages):
            b.page(index)
            b.idle()
            e2e.expect(b.pending_message() is None, f"Save005, page {name} showed {b.pending_message()}")
        b.page(1)
        b.screenshot("bellwort-save005-forces")
        b.close()


e2e.run(main)
