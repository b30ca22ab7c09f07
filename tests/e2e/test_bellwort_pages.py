"""Bellwort's seven pages under Wine on Save003.s10: each page shown (screenshots of all seven), then edited and
written: the friendship of the selected corps' force set to 55 with the track bar, an alliance, a policy with a
target, the corps' loyalty at its best
(its message's count, and a screenshot of it); a city held by a corps given 資金 70000, its garrisons the best 騎兵
with "最大兵隊", and every free officer with CoCity9 (its message's count); every unheld area a 砦 with CoArea4; the
ownerless items to one officer; a unit's 資金 and one of its troops led by "無" (gone when the unit is shown
again); a date before the start, spies in every city and the best intimacy. After "儲存檔案" exactly the bytes
those edits write differ from the old file. Then Save005.s10 with its references to nobody: every page shown
without a message."""

import os
import re

import e2e
from bellwort_app import Bellwort

FORCES, FORCE_STRIDE, ALLY, RELATION = 2489, 66, 8, 15
GROUPS, GROUP_STRIDE, POLICY, TARGET = 5789, 11, 0, 3  # 地方攻略 on 巴蜀
SPIES, CITIES = 275776, 50
FRIENDSHIP = 55
CITIES_AT, CITY_STRIDE, ARMIES, ARMY_STRIDE, FIELD_UNITS = 51183, 184, 19683, 14, 1000
FORTS, FORT_STRIDE, AREAS = 60383, 11, 69
ITEMS, ITEM_STRIDE = 271902, 12
UNITS, UNIT_STRIDE = 192042, 66
START, ELAPSED, INTIMACY = 842, 899, 274605
CITY_MONEY, CAVALRY, FORT_KIND, OWNER, UNIT_MONEY = 70000, 3, 1, 614, 12345
EARLIER = (199, 1, 1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def relation_at(offset):
    """(force, other) of a friendship byte, or None."""
    force, at = divmod(offset - FORCES, FORCE_STRIDE)
    if offset < FORCES or force >= 50 or not RELATION <= at < RELATION + 50:
        return None
    return force, at - RELATION


def officer(n):
    return 61142 + 87 * n if n < 650 else 117692 + 285 * (n - 650)


def is_free(image, n):
    """在野: position 4, not the 未發現 life state."""
    return image[officer(n) + 19] == 4 and image[officer(n) + 18] != 1


def corps_of_city(image, city):
    return image[CITIES_AT + CITY_STRIDE * city + 2]


def put(expected, at, value, width):
    for k in range(width):
        expected[at + k] = (value >> (8 * k)) & 0xFF


def expected_bytes(original, city, unit, troop):
    """offset -> value of every byte written apart from the officers' and the friendship."""
    expected = {}
    for i in range(CITIES):
        expected[SPIES + i], expected[SPIES + CITIES + i] = 3, 0xFF
    put(expected, CITIES_AT + CITY_STRIDE * city + 7, CITY_MONEY, 4)
    for k in range(20):
        army = ARMIES + ARMY_STRIDE * (20 * city + k)
        expected[army + 4] = CAVALRY
        put(expected, army + 5, 10000, 2)
        expected[army + 7], expected[army + 9], expected[army + 10] = 200, 200, 127
    for a in range(AREAS):
        if original[FORTS + FORT_STRIDE * a + 2] == 0xFF:
            expected[FORTS + FORT_STRIDE * a + 1] = FORT_KIND
    for i in range(200):
        at = ITEMS + ITEM_STRIDE * i + 4
        if original[at] | original[at + 1] << 8 == 0xFFFF:
            put(expected, at, OWNER, 2)
    put(expected, UNITS + UNIT_STRIDE * unit + 5, UNIT_MONEY, 4)
    put(expected, ARMIES + ARMY_STRIDE * troop + 2, 0xFFFF, 2)
    put(expected, START, EARLIER[0], 2)
    expected[START + 2], expected[START + 3] = EARLIER[1], EARLIER[2]
    put(expected, ELAPSED, 0, 4)
    for n in range(760):
        expected[INTIMACY + n] = 200
    return expected


def check_officers(original, stored, chosen, fields, count, what, exact):
    """Officers below 760 that `chosen` picks may change only `fields` (offset in the record -> value); `count`
    (the message's) of them are set, all of them changed when `exact`; returns the offsets checked."""
    checked, changed = set(), 0
    for n in range(760):
        if not chosen(n):
            continue
        at = [officer(n) + rel for rel in fields]
        checked |= set(at)
        if all(stored[a] == original[a] for a in at):
            continue
        changed += 1
        for rel, value in fields.items():
            e2e.expect_equal(stored[officer(n) + rel], value, f"{what}: officer {n} at +{rel}")
    e2e.expect(changed == count if exact else 0 < changed <= count, f"{what}: {changed} officers changed, the message said {count}")
    return checked


def count_in(text, pattern):
    match = re.search(pattern, text)
    e2e.expect(match is not None, f"message {text!r} has no count")
    return int(match.group(1))


def selected_row(b, name):
    rows = b.drv.lv_rows(b.main, name=name)
    selected = rows["selected"]
    e2e.expect(selected, f"{name} has no selected row")
    index = selected[0] if isinstance(selected, list) else selected
    return b.drv.lv_rows(b.main, first=index, limit=1, name=name)["rows"][0]


def write(b, page):
    b.drv.click(b.main, name="CoWrite")
    b.idle()
    e2e.expect(b.pending_message() is None, f"writing the {page} page showed {b.pending_message()}")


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

        # 勢力: the friendship with the first force of the list, then the selected corps' loyalty at its best.
        b.page(1)
        drv.call("trackbar", hwnd=b.control("TrackKing2")["hwnd"], position=FRIENDSHIP)
        drv.wait_text(b.main, str(FRIENDSHIP), name="EditKingFriend")
        drv.click(b.main, name="CheckKing1")
        ally = int(selected_row(b, "KingFriendList")[0])
        drv.select(b.main, index=POLICY, name="ComboAgency")
        drv.select(b.main, index=TARGET, name="ComboAgencyTarget")
        write(b, "forces")
        corps = int(selected_row(b, "AllKingList")[0])
        b.click_for_dialog("CoKing8")
        box = b.wait_message()
        e2e.screenshot("bellwort-bulk-message", box)
        loyal = count_in(box["text"], r"共有武將\((\d+)\)個忠誠最大")
        b.answer(box)

        # 城市: a city held by a corps gets 資金 70000, its garrisons the best 騎兵, and every free officer.
        b.page(2)
        rows = drv.lv_rows(b.main, name="AllCityList")["rows"]
        row = next(r for r, cells in enumerate(rows) if original[CITIES_AT + CITY_STRIDE * int(cells[0]) + 2] < 50)
        drv.lv_select(b.main, [row], name="AllCityList")
        city = int(rows[row][0])
        drv.wait_text(b.main, rows[row][1], name="EditCity10")
        drv.set_text(b.main, str(CITY_MONEY), name="EditCity2")
        write(b, "cities")
        drv.select(b.main, index=CAVALRY, name="ComboCitySoldierType")
        drv.click(b.main, name="CoCity6")
        b.click_for_dialog("CoCity9")
        moved = count_in(b.expect_message()["text"], r"所有在野武將\((\d+)\)個為一般")

        # 地域: every area held by no corps becomes a 砦.
        b.page(3)
        drv.select(b.main, index=FORT_KIND, name="ComboAreaItem")
        e2e.expect("砦" in b.text("CoArea4"), f"CoArea4 reads {b.text('CoArea4')!r}")
        b.click_for_dialog("CoArea4")
        b.expect_message()

        # 寶物: the items of nobody go to the player's officer.
        b.page(4)
        drv.select(b.main, index=OWNER, name="ComboItemSoldier")
        drv.click(b.main, name="CoItem2")
        b.idle()

        # 部隊: the first unit's 資金, and its first troop's leader set to "無".
        b.page(5)
        unit = int(selected_row(b, "AllTeamList")[0])
        drv.set_text(b.main, str(UNIT_MONEY), name="EditTeam1")
        write(b, "units")
        troops = drv.lv_rows(b.main, name="AllTeamSoldierList")
        troop = FIELD_UNITS + int(selected_row(b, "AllTeamSoldierList")[0])
        nobody = drv.items(b.main, name="ComboTeam1")["count"] - 1
        drv.select(b.main, index=nobody, name="ComboTeam1")
        drv.click(b.main, name="CoTeam3")
        b.idle()
        e2e.expect_equal(drv.lv_rows(b.main, first=0, limit=1, name="AllTeamSoldierList")["rows"][0][1], "------",
                         "the troop's leader in the list")
        # Shown again, the unit no longer lists a troop led by nobody.
        units = drv.lv_rows(b.main, name="AllTeamList")["selected"]
        drv.lv_select(b.main, [units[0] + 1], name="AllTeamList")
        drv.lv_select(b.main, units, name="AllTeamList")
        b.idle()
        e2e.expect_equal(drv.lv_rows(b.main, name="AllTeamSoldierList")["count"], troops["count"] - 1,
                         "troops listed once the leader is nobody")

        # 玩家: a date before the start, spies everywhere, the best intimacy.
        b.page(6)
        for name, value in zip(("EditPlayer1", "EditPlayer2", "EditPlayer3"), EARLIER):
            drv.set_text(b.main, str(value), name=name)
        write(b, "player")
        b.click_for_dialog("CoPlayer1")
        b.expect_message("天眼設定完成")
        b.click_for_dialog("CoPlayer3")
        b.expect_message("設定所有武將親密度最大完成")
        b.store_expecting_done()

        stored = read(save)
        expected = expected_bytes(original, city, unit, troop)
        force = original[GROUPS + GROUP_STRIDE * corps + 1]
        alliances = FORCES + FORCE_STRIDE * force + ALLY + ally // 8
        expected[alliances] = original[alliances] | 1 << ally % 8
        expected[GROUPS + GROUP_STRIDE * corps + 5], expected[GROUPS + GROUP_STRIDE * corps + 6] = POLICY, TARGET
        checked = set(expected)
        for at, value in expected.items():
            e2e.expect_equal(stored[at], value, f"byte {at}")
        checked |= check_officers(original, stored, lambda n: original[officer(n) + 2] == corps,
                                  {32: 250}, loyal, "loyalty of the corps", False)
        checked |= check_officers(original, stored, lambda n: is_free(original, n),
                                  {2: corps_of_city(original, city), 3: city, 4: 0, 5: city, 18: 2, 19: 3},
                                  moved, "free officers moved", True)
        pairs = set()
        for i in range(len(stored)):
            if stored[i] == original[i] or i in checked:
                continue
            pair = relation_at(i)
            e2e.expect(pair is not None, f"byte {i} changed ({original[i]} -> {stored[i]}), which nothing edited")
            e2e.expect_equal(stored[i], FRIENDSHIP, f"friendship at {i}")
            pairs.add(pair)
        e2e.expect(pairs and all((other, force) in pairs for force, other in pairs), f"friendship: {pairs}")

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
