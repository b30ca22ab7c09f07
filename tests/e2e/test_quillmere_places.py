"""Quillmere's pages of forces, cities, items, units and forts under Wine, on the demo save and then on the demo
scenario in the same program start: a rename reaching the item list, a new force whose ruler is picked through
"君主", a refused colour, a raised relation with an alliance, two forces exchanging colours, a governor picked
through "太守", "内政全满", every item of one kind to one officer, a new unit joining a field army, "军势增强" and "最大".
After each store, `s10 save diff` must list exactly the fields meant. Screenshots of pages 3 to 7."""

import json
import os
import shutil

import e2e
from quillmere_app import Quillmere

ITEM_PAGE, CITY_PAGE, FORCE_PAGE, ARMY_PAGE, FORT_PAGE = 3, 4, 5, 6, 7
NEW_RULER = 100     # a free officer of the demo
NEW_COLOUR = "04"   # the free slot between used ones
GOVERNOR_CITY, GOVERNOR = 13, 403  # a city of 曹操's first corps, and an officer of that corps
BEST_CITY = 12
ITEM_TAKER = 5
RENAMED_OFFICER, RENAMED_ITEM = 650, 20


def dump(path):
    return json.loads(e2e.s10("save", "dump", path).stdout)


def changed_fields(before, after):
    """The diff's lines as {"Table[n].Field[e]": (old, new)}."""
    lines = e2e.s10("save", "diff", before, after).stdout.strip().splitlines()
    fields = {}
    for line in lines:
        name, values = line.split(": ", 1)
        old, new = values.split(" -> ")
        fields[name] = (old, new)
    return fields


def records_of(fields, table):
    return {name.split(".")[0] for name in fields if name.startswith(table + "[")}


def pick(q, label, officer):
    """Double-clicks a purple label, chooses officer on the search page, goes back with "返回选择-->"."""
    drv = q.drv
    drv.click_at(q.main, name=label, button="double")
    first = max(officer - 5, 0)
    rows = drv.lv_rows(q.main, first=first, limit=20, name="ListView_Prsn")["rows"]
    numbers = [int(r[0]) for r in rows]
    e2e.expect(officer in numbers, f"officer {officer} is not listed near row {first}: {numbers}")
    drv.lv_select(q.main, [first + numbers.index(officer)], name="ListView_Prsn")
    drv.click(q.main, name="Btn_Go")


def selected(q, name):
    return q.drv.items(q.main, limit=0, name=name)["selected"]


def select_last(q, name):
    count = q.drv.items(q.main, limit=0, name=name)["count"]
    q.drv.select(q.main, index=count - 1, name=name)


def forces_page(q, shots):
    drv = q.drv
    q.page(FORCE_PAGE)
    forces_before = drv.items(q.main, name="ListBox_Force")["items"]
    # "新建" with a ruler picked through "君主": the page is not refreshed on the way back.
    select_last(q, "ListBox_Force")
    pick(q, "Label_ForceKing", NEW_RULER)
    e2e.expect_equal(selected(q, "ComboBox_ForceKing"), NEW_RULER, "the ruler picked through 君主")
    e2e.expect_equal(selected(q, "ListBox_Force"), len(forces_before) - 1, "the force list stays on 新建")
    # A colour in use is refused, and nothing else happens.
    drv.select(q.main, item="00", name="ComboBox_ForceColor")
    drv.click(q.main, name="Btn_MConfirm6")
    box = q.wait_message()
    e2e.expect_equal((box["text"], box["caption"]), ("此颜色已经有人使用", "请换一种颜色"), "a colour in use")
    q.answer(box)
    e2e.expect_equal(drv.items(q.main, name="ListBox_Force")["items"], forces_before, "forces after a refusal")
    drv.select(q.main, item=NEW_COLOUR, name="ComboBox_ForceColor")
    drv.click(q.main, name="Btn_MConfirm6")
    e2e.expect(q.pending_message() is None, f"creating a force said {q.pending_message()}")
    # The new force sits in slot order, named after its ruler.
    ruler = drv.items(q.main, first=NEW_RULER, limit=1, name="ComboBox_ForceKing")["items"][0]
    forces = drv.items(q.main, name="ListBox_Force")["items"]
    e2e.expect(forces[4] in ruler, f"the new force {forces[4]!r} is not named after {ruler!r}")
    e2e.expect_equal(forces[:4] + forces[5:], forces_before, "the other forces after creating one")

    # Force 0's friendship towards the second force raised, the two allied.
    drv.select(q.main, index=0, name="ListBox_Force")
    drv.select(q.main, index=1, name="ListBox_ForceRelation")
    drv.set_text(q.main, "95", name="Edit_ForceRelation")
    drv.set_check(q.main, 1, name="CB_Ally")
    drv.click(q.main, name="Button_ForceRelation")

    # Forces 2 and 3 (list positions) exchange colours; the two boxes keep what they name.
    drv.select(q.main, index=2, name="ComboBox_Force1")
    drv.select(q.main, index=3, name="ComboBox_Force2")
    drv.click(q.main, name="Button1")
    e2e.expect(q.pending_message() is None, f"the exchange said {q.pending_message()}")
    shots.append(("quillmere-page5-forces", FORCE_PAGE))


def city_page(q, shots):
    drv = q.drv
    q.page(CITY_PAGE)
    drv.lv_select(q.main, [GOVERNOR_CITY], name="ListView_City")
    pick(q, "Label_CityMayor", GOVERNOR)
    e2e.expect_equal(selected(q, "ComboBox_CityMayor"), GOVERNOR, "the governor picked through 太守")
    drv.set_text(q.main, "4321", name="Edit_CityMoney")
    drv.click(q.main, name="Btn_MConfirm4")
    drv.lv_select(q.main, [BEST_CITY], name="ListView_City")
    drv.click(q.main, name="Button_BestCity")
    drv.click(q.main, name="Btn_MConfirm4")
    e2e.expect(q.pending_message() is None, f"the city page said {q.pending_message()}")
    shots.append(("quillmere-page4-cities", CITY_PAGE))


def item_page(q, shots):
    drv = q.drv
    q.page(ITEM_PAGE)
    drv.lv_select(q.main, [0], name="ListView_Item")
    drv.select(q.main, index=ITEM_TAKER, name="ComboBox_ItemOwner")
    drv.click(q.main, name="Btn_AllThisItem")
    e2e.expect(q.pending_message() is None, f"the item page said {q.pending_message()}")
    shots.append(("quillmere-page3-items", ITEM_PAGE))


def army_page(q, shots):
    drv = q.drv
    q.page(ARMY_PAGE)
    drv.lv_select(q.main, [0], name="ListView_ArmyOutCast")
    units = drv.lv_rows(q.main, name="ListView_Army")
    drv.lv_select(q.main, [units["count"] - 1], name="ListView_Army")  # "新建"
    drv.set_text(q.main, "1000", name="Edit_ArmyBingshu")
    drv.click(q.main, name="Btn_MConfirm5")
    e2e.expect(q.pending_message() is None, f"a new unit said {q.pending_message()}")
    e2e.expect_equal(drv.lv_rows(q.main, name="ListView_Army")["count"], units["count"] + 1,
                     "the field army's rows after a new unit")
    drv.click(q.main, name="Btn_SuperOutCast")
    shots.append(("quillmere-page6-units", ARMY_PAGE))


def fort_page(q, shots):
    drv = q.drv
    q.page(FORT_PAGE)
    drv.lv_select(q.main, [0], name="ListView_Fort")
    drv.click(q.main, name="Btn_BestFort")
    drv.click(q.main, name="Btn_MConfirm7")
    e2e.expect(q.pending_message() is None, f"the fort page said {q.pending_message()}")
    shots.append(("quillmere-page7-forts", FORT_PAGE))


def check_save(original, save):
    before, after = dump(original), dump(save)
    fields = changed_fields(original, save)
    print("\n".join(f"{k}: {v[0]} -> {v[1]}" for k, v in fields.items()))
    new_slot = int(NEW_COLOUR)
    # The new force, its corps and its ruler.
    e2e.expect_equal(after["ForceRecord"][new_slot]["ForceUsed"], 0, "the new force's slot is used")
    corps = [n for n, g in enumerate(after["GroupRecord"]) if g["GroupForce"] == new_slot]
    e2e.expect_equal(len(corps), 1, "corps of the new force")
    e2e.expect_equal((after["GroupRecord"][corps[0]]["GroupOrder"], after["GroupRecord"][corps[0]]["GroupLeader"]),
                     (1, NEW_RULER), "the new force's first corps")
    e2e.expect_equal(after["PrsnRecord"][NEW_RULER]["PrsnDegree"], 0, "the new ruler's rank")
    # Relation one way, alliance both ways.
    e2e.expect_equal(after["ForceRecord"][0]["ForceRelation"][1], 95, "force 0's friendship towards force 1")
    e2e.expect((after["ForceRecord"][0]["ForceAlly"][0] & 2) and (after["ForceRecord"][1]["ForceAlly"][0] & 1),
               "forces 0 and 1 allied both ways")
    e2e.expect_equal(records_of(fields, "ForceRecord"), {f"ForceRecord[{n}]" for n in (0, 1, 2, 3, new_slot)},
                     "forces changed")
    # The exchange: slots 2 and 3 swapped their records and corps.
    e2e.expect_equal({n for n, g in enumerate(after["GroupRecord"]) if g["GroupForce"] == 2},
                     {n for n, g in enumerate(before["GroupRecord"]) if g["GroupForce"] == 3}, "corps exchanged")
    for key in ("ForceDegree", "ForceName"):
        e2e.expect_equal((after["ForceRecord"][2][key], after["ForceRecord"][3][key]),
                         (before["ForceRecord"][3][key], before["ForceRecord"][2][key]), f"exchanged {key}")
    # Cities.
    e2e.expect_equal(after["CityRecord"][GOVERNOR_CITY]["CityMayor"], GOVERNOR, "the governor")
    e2e.expect_equal(after["CityRecord"][GOVERNOR_CITY]["CityMoney"], 4321, "the governor's city's gold")
    # Items: exactly those of item 0's kind went to the taker.
    kind = before["ItemRecord"][0]["ItemSort"]
    expected_items = {f"ItemRecord[{n}]" for n, item in enumerate(before["ItemRecord"])
                      if item["ItemSort"] == kind and item["ItemOwner"] != ITEM_TAKER}
    e2e.expect_equal(records_of(fields, "ItemRecord"), expected_items, "items that changed hands")
    e2e.expect(all(after["ItemRecord"][int(r[11:-1])]["ItemOwner"] == ITEM_TAKER for r in expected_items),
               "every item of the kind belongs to the taker")
    # Cities: the governor's and the one at its best, no other.
    e2e.expect_equal(records_of(fields, "CityRecord"), {f"CityRecord[{GOVERNOR_CITY}]", f"CityRecord[{BEST_CITY}]"},
                     "cities changed")
    # Units: the new one joined the first field army, whose units were all reinforced.
    leader = min(n for n, r in enumerate(before["OutCastRecord"]) if r["OutCastLeader"] == n)
    units = {n for n, u in enumerate(after["ArmyRecord"]) if u["ArmyOwner"] == leader}
    joined = units - {n for n, u in enumerate(before["ArmyRecord"]) if u["ArmyOwner"] == leader}
    e2e.expect_equal(len(joined), 1, "units that joined the field army")
    e2e.expect_equal(records_of(fields, "ArmyRecord"), {f"ArmyRecord[{n}]" for n in units}, "units changed")
    e2e.expect(all(after["ArmyRecord"][n]["ArmyCount"] >= 1000 for n in units), "a unit lost soldiers")
    e2e.expect_equal(records_of(fields, "OutCastRecord"), {f"OutCastRecord[{leader}]"}, "field armies changed")
    # Forts: the first one at its best, no other.
    e2e.expect_equal(records_of(fields, "FortRecord"), {"FortRecord[0]"}, "forts changed")
    return fields


def renamed_in_step(q):
    """"所有 日文->中文" renames a new officer: the item list's owner column follows, while the item page keeps
    its selected row and a box typed but not confirmed."""
    drv = q.drv
    q.page(ITEM_PAGE)
    owner_before = drv.lv_rows(q.main, first=RENAMED_ITEM, limit=1, name="ListView_Item")["rows"][0][3]
    drv.lv_select(q.main, [3], name="ListView_Item")
    drv.set_text(q.main, "77", name="Edit_ItemValue")
    q.page(2)
    drv.click(q.main, name="Button_AllJisToBig5")
    q.page(ITEM_PAGE)
    owner = drv.lv_rows(q.main, first=RENAMED_ITEM, limit=1, name="ListView_Item")["rows"][0][3]
    entry = drv.items(q.main, first=RENAMED_OFFICER, limit=1, name="ComboBox_ItemOwner")["items"][0]
    e2e.expect(owner != owner_before and owner in entry,
               f"the owner column shows {owner!r} (before {owner_before!r}), the owner box {entry!r}")
    e2e.expect_equal(drv.lv_rows(q.main, limit=0, name="ListView_Item")["selected"], [3], "the item row kept")
    e2e.expect_equal(drv.get_text(q.main, name="Edit_ItemValue"), "77", "the unconfirmed box kept")


def main():
    demo = e2e.make_demo(e2e.scratch_dir("places-demo"))
    save = os.path.join(demo, "Save001.s10")
    # A new officer with a Shift-JIS surname owns an item of a kind nobody hands over below.
    e2e.s10("save", "set", save, f"PrsnRecord[{RENAMED_OFFICER}].PrsnXing=hex:9da8",
            f"ItemRecord[{RENAMED_ITEM}].ItemOwner={RENAMED_OFFICER}")
    os.remove(save + ".bak")
    original = os.path.join(demo, "Save001-original.s10")
    shutil.copy(save, original)
    scenario = os.path.join(demo, "Sce001.s10")
    scenario_original = os.path.join(demo, "Sce001-original.s10")
    shutil.copy(scenario, scenario_original)

    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "places")
        q.open(save)
        shots = []
        renamed_in_step(q)
        forces_page(q, shots)
        city_page(q, shots)
        item_page(q, shots)
        army_page(q, shots)
        fort_page(q, shots)
        for name, page in sorted(shots, key=lambda s: s[1]):
            q.page(page)
            q.screenshot(name)
        q.store()
        check_save(original, save)

        # The scenario: a governor's gold and a friendship, nothing else.
        q.open(scenario)
        q.page(CITY_PAGE)
        drv.lv_select(q.main, [GOVERNOR_CITY], name="ListView_City")
        drv.set_text(q.main, "1234", name="Edit_CityMoney")
        drv.click(q.main, name="Btn_MConfirm4")
        q.page(FORCE_PAGE)
        drv.select(q.main, index=1, name="ListBox_Force")
        drv.select(q.main, index=0, name="ListBox_ForceRelation")
        drv.set_text(q.main, "77", name="Edit_ForceRelation")
        drv.click(q.main, name="Button_ForceRelation")
        q.store()
        fields = changed_fields(scenario_original, scenario)
        e2e.expect_equal(set(fields), {f"CityRecord[{GOVERNOR_CITY}].CityMoney", "ForceRecord[1].ForceRelation[0]"},
                         "the scenario's changed fields")
        e2e.expect_equal(fields["ForceRecord[1].ForceRelation[0]"][1], "77", "the scenario's friendship")
        q.close()


e2e.run(main)
