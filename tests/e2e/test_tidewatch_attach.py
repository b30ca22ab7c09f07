"""Tidewatch under Wine against the stand-in game, in one start: with no game running, attaching and detaching
say so; an unknown build is refused; build 2's Shift-JIS names show in GBK with half-width katakana folded;
build 4's Big5 names show in GBK; SaveFixData writes what the game's tables hold, a damaged FixData.dat is
refused and changes nothing, the demo's file changes the troop kinds' attack in the game and on the page;
clicking a column header sorts by it. First, Tidewatch's folding of Japanese text against the system's own over
every Shift-JIS character."""

import json
import os

import e2e
from tidewatch_app import StandIn, Tidewatch

SKILL_TABLE = 0x8437C0  # the skill names' pointers, build 0
TROOP_ATTACK = 0x7DB940  # the troop kinds' attack (FixData.dat block 2), build 0
BLOCK2 = slice(304, 304 + 56)  # where block 2 lies in FixData.dat


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def address(build0, build):
    """Where a build-0 address lies in another build, as s10 says."""
    return int(json.loads(e2e.s10("tidewatch", "addr", hex(build0)).stdout)["slots"][build], 16)


def game_names(game, build, codec, count):
    """The strings a pointer table of the game points at, decoded by Python's own codec."""
    table = address(SKILL_TABLE, build)
    return [game.string(game.dword(table + 4 * i)).decode(codec) for i in range(count)]


def edit_menu_grayed(t):
    menus = t.drv.menu_items(t.main)
    return next(m for m in menus if m["text"] == "修改")["grayed"]


def message(t, text, shot):
    box = t.wait_message()
    e2e.expect_equal(box["text"], text, "Tidewatch's message")
    e2e.screenshot(shot, t.drv.info(box))
    t.answer(box)


def column(rows, caption):
    index = rows["columns"].index(caption)
    return [int(row[index]) for row in rows["rows"]]


def fold_differences():
    """Runs the fold check under Wine; returns its differences (character, system's, ours: hex)."""
    exe = os.path.join(e2e.win64_dir(), "tools", "standin-game", "standin-foldcheck.exe")
    app = e2e.start(exe)
    e2e.expect_equal(app.wait_exit(120), 0, "the fold check's exit code")
    with open(os.path.join(e2e.current_run().logs, "standin-foldcheck-1.log"), encoding="utf-8", errors="replace") as f:
        text = f.read()
    report = json.loads(text[text.index("{"):text.rindex("}") + 1])
    e2e.expect_equal(report["compared"], 95 + 63 + 60 * 188, "characters compared")
    # Left out: codes that are no character (the system gives "?" or "・"), codes whose answers are the same
    # character under two codes (the system writes NEC's and IBM's duplicates by one preferred code), and
    # characters the system cannot answer ("?": Wine has no folding for ﾞ, ﾟ, ゛ and ゜; ヵ and ヶ have no
    # hiragana in Shift-JIS, so ours keep their bytes).
    differ = []
    for code, system, ours in report["differences"]:
        try:
            character = bytes.fromhex(code).decode("cp932")
        except UnicodeDecodeError:
            continue
        if system != "3F" and bytes.fromhex(system).decode("cp932") != bytes.fromhex(ours).decode("cp932"):
            differ.append((code, character, system, ours))
    print(f"folding: {len(report['differences'])} codes answered differently, {len(differ)} characters differ:", differ)
    # The backslash: Windows folds it to ＼ (815F) like every other ASCII character; Wine keeps it.
    e2e.expect_equal(differ, [("5C", "\\", "5C", "815F")], "characters folded unlike the system")


def main():
    fold_differences()
    demo = e2e.make_demo(e2e.scratch_dir("demo"))
    demo_fixdata = read(os.path.join(demo, "tidewatch", "FixData.dat"))
    standin_path = os.path.join(e2e.scratch_dir("standin-fixdata"), "FixData.dat")
    e2e.s10("tidewatch", "fixdata", "new", standin_path)
    standin_fixdata = read(standin_path)

    with e2e.Driver() as drv:
        t = Tidewatch(drv, demo, "attach")
        fixdata = t.fixdata_path()

        # No game: detaching and attaching say so; the pages stay greyed.
        t.menu(t.menu_detach, expect_dialog=True)
        message(t, "You haven't load San10 jet!", "tidewatch-not-attached")
        t.menu(t.menu_attach, expect_dialog=True)
        message(t, "Can't find the San10 app!", "tidewatch-no-game")
        e2e.expect(edit_menu_grayed(t), "修改 is enabled with no game attached")

        # A build that is none of the five.
        game = StandIn(drv, 5)
        t.menu(t.menu_attach, expect_dialog=True)
        message(t, "Unsupported Version.", "tidewatch-unsupported")
        e2e.expect(edit_menu_grayed(t), "修改 is enabled after an unknown build")
        game.stop()

        # Build 2: Shift-JIS, half-width katakana folded to hiragana.
        game = StandIn(drv, 2)
        t.attach()
        e2e.expect(not edit_menu_grayed(t), "修改 stays greyed after attaching build 2")
        t.page("地方信息")
        e2e.expect_equal([r[0] for r in t.rows()["rows"]], ["かほく", "ちゅうげん", "せいほく", "はしょく", "そ", "ごえつ"],
                         "build 2's regions")
        t.page("特技信息")
        rows = t.rows()
        e2e.expect_equal([r[0] for r in rows["rows"]], game_names(game, 2, "cp932", 42), "build 2's skills")
        t.screenshot("tidewatch-skills-build2")
        game.stop()

        # Build 4: Big5.
        game = StandIn(drv, 4)
        t.attach()
        t.page("特技信息")
        rows = t.rows()
        e2e.expect_equal(rows["count"], 42, "skills listed")
        e2e.expect_equal([r[0] for r in rows["rows"]], game_names(game, 4, "cp950", 42), "build 4's skills")
        t.screenshot("tidewatch-skills")
        t.page("历史武将")
        e2e.expect_equal(t.drv.lv_rows(t.main, name="ListView_Page", limit=1)["count"], 650, "historical officers")
        t.screenshot("tidewatch-officers")

        attack = address(TROOP_ATTACK, 4)
        e2e.expect_equal(attack, 0x7DBCF8, "build 4's troop attack table")
        protection = game.protection(attack)
        t.page("部队特性")
        e2e.expect_equal(column(t.rows(), "攻击力"), [90 + 3 * i for i in range(14)], "the stand-in's attack")

        # SaveFixData: the game's tables as they are.
        t.menu(t.menu_save_fixdata)
        e2e.expect_file_bytes(fixdata, standin_fixdata, "FixData.dat saved from the stand-in")

        # A file shorter than its count promises: refused, nothing written into the game.
        before = game.read(attack, 56)
        write(fixdata, demo_fixdata[:1539])
        t.menu(t.menu_load_fixdata, expect_dialog=True)
        message(t, "Error when load FixData.", "tidewatch-load-refused")
        e2e.expect_equal(game.read(attack, 56), before, "the game's attack after a refused load")

        # The demo's file: the game's attack is the file's block 2, and the page shows it.
        write(fixdata, demo_fixdata)
        t.menu(t.menu_load_fixdata)
        t.idle()
        e2e.expect_equal(game.read(attack, 56).hex(), demo_fixdata[BLOCK2].hex(), "the game's attack after loading")
        e2e.expect_equal(game.protection(attack), protection, "the table's protection after the write")
        e2e.expect_equal(column(t.rows(), "攻击力"), [150 + 10 * i for i in range(14)], "the page after loading")

        # Header clicks sort: descending first, then ascending.
        index = t.rows()["columns"].index("攻击力")
        t.drv.lv_header_click(t.main, index, name="ListView_Page")
        e2e.expect_equal(column(t.rows(), "攻击力"), [280 - 10 * i for i in range(14)], "sorted descending")
        t.screenshot("tidewatch-troops")
        t.drv.lv_header_click(t.main, index, name="ListView_Page")
        e2e.expect_equal(column(t.rows(), "攻击力"), [150 + 10 * i for i in range(14)], "sorted ascending")

        # SaveFixData again: exactly the loaded file.
        os.remove(fixdata)
        t.menu(t.menu_save_fixdata)
        e2e.expect_file_bytes(fixdata, demo_fixdata, "FixData.dat saved after loading")

        t.close()
        game.stop()


e2e.run(main)
