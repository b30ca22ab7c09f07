"""The driver against its fixture window: every command, the way the program tests will use them.

The fixture (tools/e2e-driver/fixture_app.cpp) writes each action it receives into its status label, so each
step checks that the action arrived as a real one would: the notification the program listens to, in the
state a user would leave.
"""

import os

import e2e

(STATUS, BUTTON, EDIT, CHECK, COMBO, LIST, LISTVIEW, TABS, DISABLED, MSGBOX, OPEN, SAVE, FOLDER, PAD,
 SLOW) = range(100, 115)
IDYES, IDNO, IDCANCEL = 6, 7, 2
FIXTURE_EXIT_CODE = 7
SLOW_PAINT = 0x401  # sent to the pad: its next paint takes a second, then the caption changes
PAINTED_CAPTION = "驱动测试窗口 - 已画"


def fixture_exe():
    return os.path.join(e2e.win64_dir(), "tools", "e2e-driver", "e2e-fixture.exe")


# Actions in order (some depend on the ones before) and the status line each must produce.
ACTIONS = [
    ("button by caption", lambda d, w: d.click(w, caption="按钮(&B)"), "clicked 1"),
    ("button by id", lambda d, w: d.click(w, id=BUTTON), "clicked 2"),
    ("set_text notifies the parent", lambda d, w: d.set_text(w, "关羽 Guan", id=EDIT), "edit:关羽 Guan"),
    ("type replaces the text", lambda d, w: d.type(w, "张飞", id=EDIT), "edit:张飞"),
    ("type appends", lambda d, w: d.type(w, "翼德", id=EDIT, append=True), "edit:张飞翼德"),
    ("enter reaches the edit", lambda d, w: d.key(w, "enter", id=EDIT), "enter:张飞翼德"),
    ("combo by item text", lambda d, w: d.select(w, item="丙", id=COMBO), "combo:2:丙"),
    ("combo by index", lambda d, w: d.select(w, index=1, id=COMBO), "combo:1:乙"),
    ("list box by index", lambda d, w: d.select(w, index=2, id=LIST), "list:2"),
    ("tab by caption", lambda d, w: d.tab_select(w, tab="第三页", id=TABS), "tab:2"),
    ("tab by index", lambda d, w: d.tab_select(w, index=1, id=TABS), "tab:1"),
    ("click at a point", lambda d, w: d.click_at(w, 5, 7, id=PAD), "pad:5,7"),
    ("double click", lambda d, w: d.click_at(w, button="double", id=PAD), "pad-double"),
    ("right click", lambda d, w: d.click_at(w, button="right", id=PAD), "pad-right"),
    ("menu item", lambda d, w: d.menu(w, "选项(&P)", "启用(&E)"), "menu:off"),
    ("accelerator", lambda d, w: d.key(w, "e", ctrl=True), "menu:on"),
    ("nested menu item without mnemonics", lambda d, w: d.menu(w, "选项", "排序", "按名称"), "menu:sort-name"),
    ("list view selection", lambda d, w: d.lv_select(w, [1], id=LISTVIEW), "selected:1"),
    ("list view header click", lambda d, w: d.lv_header_click(w, 1, id=LISTVIEW), "sort:1"),
    ("list view double click", lambda d, w: d.lv_click(w, 0, button="double", id=LISTVIEW), "double:0:张飞"),
    ("list view right click", lambda d, w: d.lv_click(w, 2, column=1, button="right", id=LISTVIEW), "right:2"),
]

# What a user cannot do must fail with a reason, not happen.
REFUSALS = [
    ("disabled button", lambda d, w: d.click(w, id=DISABLED), "disabled"),
    ("greyed menu item", lambda d, w: d.menu(w, "选项", "不可用"), "greyed"),
    ("menu item that does not exist", lambda d, w: d.menu(w, "文件", "打印"), "no menu item"),
    ("submenu is not a command", lambda d, w: d.menu(w, "选项", "排序"), "submenu"),
    ("missing control", lambda d, w: d.click(w, id=999, timeout=200), "no control id 999"),
    ("window that never shows", lambda d, w: d.wait_window(cls="NoSuchClass", timeout=300), "after 300 ms"),
    ("missing combo item", lambda d, w: d.select(w, item="丁", id=COMBO), "no item"),
    ("list view row out of range", lambda d, w: d.lv_click(w, 3, id=LISTVIEW), "no row 3"),
    ("list view selection out of range", lambda d, w: d.lv_select(w, [0, 7], id=LISTVIEW), "no row 7"),
    ("tab out of range", lambda d, w: d.tab_select(w, index=3, id=TABS), "no tab 3"),
    ("list commands on a button", lambda d, w: d.items(w, id=BUTTON), "not a combo box"),
    ("closed window", lambda d, w: d.get_text(123456789), "no window"),
]


def check_actions(drv, win):
    for what, action, status in ACTIONS:
        reply = action(drv, win)
        e2e.expect(reply.get("returned", True), f"{what}: the fixture is stuck in a dialog")
        drv.wait_text(win, status, id=STATUS)
    for what, action, fragment in REFUSALS:
        e2e.expect_raises(lambda: action(drv, win), fragment, what)


def check_reads(drv, win):
    """What the read commands report after check_actions."""
    controls = {c["id"]: c for c in drv.children(win)}
    e2e.expect(set(range(STATUS, SLOW + 1)) <= set(controls), f"children misses controls: {sorted(controls)}")
    e2e.expect_equal(controls[DISABLED]["enabled"], False, "enabled flag of the disabled button")
    e2e.expect_equal(drv.find(win, cls="Button", nth=1)["id"], CHECK, "second Button")
    e2e.expect_equal(drv.items(win, id=COMBO), {"ok": True, "count": 3, "items": ["甲", "乙", "丙"], "selected": 1},
                     "combo")
    e2e.expect_equal(drv.items(win, first=1, limit=5, id=COMBO)["items"], ["乙", "丙"], "combo items from the second")
    e2e.expect_equal(drv.items(win, id=LIST)["selected"], 2, "list box selection")
    e2e.expect_equal(drv.tabs(win, id=TABS)["tabs"], ["第一页", "第二页", "第三页"], "tab captions")
    e2e.expect_equal(drv.get_text(win, id=EDIT), "张飞翼德", "edit text")

    rows = drv.lv_rows(win, id=LISTVIEW)
    e2e.expect_equal(rows["columns"], ["名称", "数值"], "list view columns")
    # Sorted by the value column by the header click.
    e2e.expect_equal(rows["rows"], [["张飞", "89"], ["赵云", "92"], ["关羽", "97"]], "list view rows")
    e2e.expect_equal(rows["count"], 3, "row count")
    e2e.expect_equal(drv.lv_rows(win, first=1, limit=1, id=LISTVIEW)["rows"], [["赵云", "92"]], "row window")
    # The right click selected its row; the refused selection with a bad row changed nothing.
    e2e.expect_equal(rows["selected"], [2], "list view selection")
    e2e.expect_equal(drv.lv_select(win, [0, 1], id=LISTVIEW)["selected"], [0, 1], "multiple selection")

    options = {item["text"]: item for item in drv.menu_items(win)}["选项(&P)"]["items"]
    states = {item["text"]: (item["checked"], item["grayed"]) for item in options}
    e2e.expect_equal(states["启用(&E)\tCtrl+E"], (True, False), "menu item toggled twice")
    e2e.expect_equal(states["不可用(&G)"], (False, True), "greyed menu item")


def check_tristate(drv, win):
    for state in (2, 1, 0, 1):
        e2e.expect_equal(drv.set_check(win, state, id=CHECK), state, "set_check")
        e2e.expect_equal(drv.get_check(win, id=CHECK), state, "get_check")
        drv.wait_text(win, f"check:{state}", id=STATUS)


def check_message_box(drv, win):
    e2e.expect_equal(drv.click(win, id=MSGBOX)["returned"], False, "click that opens a message box returned")
    box = drv.wait_msgbox(win["pid"])
    e2e.expect_equal((box["caption"], box["text"]), ("确认", "要保存修改吗？"), "message box")
    e2e.expect_equal(sorted(b["id"] for b in box["buttons"]), [IDCANCEL, IDYES, IDNO], "message box buttons")
    e2e.screenshot("driver-msgbox")
    drv.click(box, id=IDNO)
    drv.wait_gone(box)
    drv.wait_text(win, f"msgbox:{IDNO}", id=STATUS)


def answer_file_dialog(drv, win, button_id, **answer):
    e2e.expect_equal(drv.click(win, id=button_id)["returned"], False, "click that opens a dialog returned")
    dialog = drv.wait_dialog(win["pid"])
    result = drv.file_dialog(dialog, **answer) if button_id != FOLDER else drv.folder_dialog(dialog, **answer)
    e2e.expect(result["closed"], f"the dialog stayed open after {answer}")


def check_file_dialogs(drv, win):
    work = e2e.scratch_dir("driver")
    existing = os.path.join(work, "存档一.S10")
    with open(existing, "wb") as f:
        f.write(b"\0" * 16)
    cases = [
        (OPEN, {"path": e2e.winpath(existing)}, "open:" + e2e.winpath(existing)),
        (OPEN, {"button": "cancel"}, "open:cancel"),
        (SAVE, {"path": e2e.winpath(os.path.join(work, "新.S10"))}, "save:" + e2e.winpath(os.path.join(work, "新.S10"))),
        (FOLDER, {"path": e2e.winpath(work)}, "folder:" + e2e.winpath(work)),
        (FOLDER, {"button": "cancel"}, "folder:cancel"),
    ]
    for button_id, answer, status in cases:
        answer_file_dialog(drv, win, button_id, **answer)
        drv.wait_text(win, status, id=STATUS)


def check_timeout(drv, win):
    """A handler slower than the command's timeout gives an error, and the driver keeps serving."""
    e2e.expect_raises(lambda: drv.click(win, id=SLOW, timeout=300), "still handling", "click on a slow handler")
    drv.wait_text(win, "slow done", id=STATUS)


def check_painting(drv, win):
    """wait_painted gives up at its timeout while a paint is slow, and returns only once the paint has ended,
    also when the paint is already under way and no window has anything left to paint."""
    drv.send(win, SLOW_PAINT, id=PAD)
    e2e.expect_raises(lambda: drv.wait_painted(win, redraw=False, timeout=300), "paint",
                      "a paint slower than the timeout")
    drv.wait_painted(win, redraw=False)
    e2e.expect_equal(drv.info(win)["text"], PAINTED_CAPTION, "caption when wait_painted returned")


def check_malformed_requests(drv):
    for line in ["not json", '{"cmd": 5}', '{"cmd": "no_such_command"}', '{"cmd": "click"}', "[" * 100]:
        reply = drv.request_line(line)
        e2e.expect(reply["ok"] is False and reply["error"], f"request {line!r} was not refused: {reply}")
    e2e.expect(drv.call("ping")["ok"], "driver alive after malformed requests")


def check_close(drv, app, win):
    """With the box checked the fixture asks before closing: refuse once, then accept."""
    e2e.expect_equal(drv.get_check(win, id=CHECK), 1, "confirmation box state")
    closing = drv.close(win)
    e2e.expect_equal((closing["returned"], closing["exited"]), (False, False), "close that asks")
    box = drv.wait_msgbox(win["pid"])
    e2e.expect_equal(box["caption"], "退出", "confirmation caption")
    drv.click(box, id=IDNO)
    drv.wait_text(win, "close:refused", id=STATUS)
    e2e.expect(drv.info(win)["visible"], "the window closed although the user said no")

    e2e.expect_equal(drv.close(win)["returned"], False, "second close")
    drv.click(drv.wait_dialog(win["pid"]), id=IDYES)
    e2e.expect_equal(drv.wait_exit(win["pid"]), {"ok": True, "exited": True, "exit_code": FIXTURE_EXIT_CODE},
                     "exit seen by the driver")
    e2e.expect_equal(app.wait_exit(), FIXTURE_EXIT_CODE, "exit code of the Wine process")


def main():
    with e2e.Driver() as drv, e2e.start(fixture_exe()) as app:
        win = drv.wait_window(cls="VellumryE2EFixture", exe="e2e-fixture.exe")
        e2e.expect_equal(win["text"], "驱动测试窗口", "caption")
        check_malformed_requests(drv)
        check_actions(drv, win)
        check_reads(drv, win)
        check_tristate(drv, win)
        check_timeout(drv, win)
        check_painting(drv, win)
        print("screenshot:", e2e.screenshot("driver-fixture", drv.info(win)))
        check_message_box(drv, win)
        check_file_dialogs(drv, win)
        check_close(drv, app, win)


e2e.run(main)
